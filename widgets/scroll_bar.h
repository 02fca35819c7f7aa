#pragma once

#include <QScrollBar>

#include "widgets/slider_position.h"

namespace widgets {

/// Scroll bar with the position rules of PositionedSlider.
class TScrollBar : public PositionedSlider<QScrollBar> {
 public:
  TScrollBar(Qt::Orientation orientation, QWidget* parent)
      : PositionedSlider<QScrollBar>(orientation, parent) {}
};

}  // namespace widgets
