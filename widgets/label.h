#pragma once

#include <QLabel>
#include <QPointer>
#include <vector>

#include "widgets/notify_event.h"

namespace widgets {

/// Static text. It takes the clicks on it (they never reach the form under
/// it) and runs OnClick when one is set.
class TLabel : public QLabel {
  Q_OBJECT

 public:
  TLabel(const QString& caption, QWidget* parent);

  /// Widens the label to its text when the text needs more room than its
  /// width, as labels that size themselves do; never narrows it.
  void GrowToFitText();

  TNotifyEvent OnClick;

  /// The controls or group this label captions, for assistive technologies:
  /// the label is then read with them, not as loose text of its window.
  std::vector<QPointer<QWidget>> CaptionOf;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace widgets
