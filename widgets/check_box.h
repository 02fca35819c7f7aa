#pragma once

#include <QCheckBox>

#include "widgets/notify_event.h"

namespace widgets {

/// Check box whose OnClick runs exactly when its state changes, whether by a
/// user click (or the space key) or by SetChecked from code. A click anywhere
/// in its rectangle acts on it, as on the desktop.
class TCheckBox : public QCheckBox {
  Q_OBJECT

 public:
  TCheckBox(const QString& caption, QWidget* parent);

  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  /// Sets the state without running OnClick (layout only).
  void SetInitialChecked(bool checked);

  TNotifyEvent OnClick;

 protected:
  // The state changes through SetChecked only.
  void nextCheckState() override {}
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

 private:
  bool checked_ = false;
};

}  // namespace widgets
