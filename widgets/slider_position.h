#pragma once

#include <QAbstractSlider>
#include <QSignalBlocker>
#include <algorithm>

#include "widgets/accessibility.h"
#include "widgets/application.h"
#include "widgets/live_description.h"
#include "widgets/notify_event.h"

namespace widgets {

/// Position rules shared by scroll bars and track bars, as the desktop class
/// library has them: an assigned position is clamped to the range; assigning
/// the current position does nothing; assigning another one stores it, moves
/// the thumb and runs OnChange before returning. User actions (arrows, track,
/// drag, wheel, keys) go through the same assignment, inside the event guard.
/// Its accessible description (Describe) is announced at each new position.
template <typename QtSlider>
class PositionedSlider : public QtSlider, public LiveDescription {
 public:
  template <typename... Args>
  explicit PositionedSlider(Args&&... args) : QtSlider(std::forward<Args>(args)...) {
    this->setFocusPolicy(Qt::StrongFocus);
    // Qt has moved its own value already; the assignment compares it with the
    // stored position.
    QObject::connect(this, &QAbstractSlider::valueChanged, this,
                     [this](int value) { Application().Guard([&] { SetPosition(value); }); });
  }

  int Position() const { return position_; }

  void SetPosition(int position) {
    position = std::clamp(position, this->minimum(), this->maximum());
    if (position == position_) return;
    position_ = position;
    {
      const QSignalBlocker blocker(this);
      this->setValue(position);
    }
    // Told after the handler, whose repaint may change what the bar says.
    Fire(OnChange, this);
    AnnounceDescriptionChange(this);
    // A value that is only words is spoken at each step taken from the
    // keyboard: Orca reads a bar's number, never its description, then.
    if (this->ValueInWords && this->SpeakSteps && this->Describe && this->hasFocus())
      SpeakNotice(this, this->Describe());
  }

  /// Sets range and position without running OnChange (layout only).
  void SetParams(int position, int min, int max) {
    const QSignalBlocker blocker(this);
    this->setRange(min, max);
    position_ = std::clamp(position, min, max);
    this->setValue(position_);
  }

  /// Arrow step and page step.
  void SetSteps(int smallChange, int largeChange) {
    this->setSingleStep(smallChange);
    this->setPageStep(largeChange);
  }
  int SmallChange() const { return this->singleStep(); }
  int LargeChange() const { return this->pageStep(); }

  TNotifyEvent OnChange;

 private:
  int position_ = 0;
};

}  // namespace widgets
