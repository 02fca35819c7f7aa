#pragma once

#include <QScrollBar>

#include "widgets/slider_position.h"

namespace widgets {

/// Scroll bar with the position rules of PositionedSlider and the desktop's
/// arrow keys: Left and Up lower the position by the arrow step, Right and
/// Down raise it, whatever the bar's orientation.
class TScrollBar : public PositionedSlider<QScrollBar> {
 public:
  TScrollBar(Qt::Orientation orientation, QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace widgets
