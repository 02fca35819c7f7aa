#pragma once

#include <QSlider>

#include "widgets/slider_position.h"

namespace widgets {

/// Horizontal track bar with a tick at every value, below the bar, and the
/// position rules of PositionedSlider.
class TTrackBar : public PositionedSlider<QSlider> {
 public:
  explicit TTrackBar(QWidget* parent) : PositionedSlider<QSlider>(Qt::Horizontal, parent) {
    setTickPosition(QSlider::TicksBelow);
    setTickInterval(1);
    SetSteps(1, 1);
  }
};

}  // namespace widgets
