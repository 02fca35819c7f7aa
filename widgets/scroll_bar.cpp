#include "widgets/scroll_bar.h"

#include <QKeyEvent>

namespace widgets {

TScrollBar::TScrollBar(Qt::Orientation orientation, QWidget* parent)
    : PositionedSlider<QScrollBar>(orientation, parent) {}

// Qt's scroll bar inverts its keys so that Up and Down move a vertical bar
// the way its thumb goes; that turns Left and Right backwards. The desktop
// maps the four arrows to the two arrow steps on every bar.
void TScrollBar::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
      triggerAction(SliderSingleStepSub);
      break;
    case Qt::Key_Right:
    case Qt::Key_Down:
      triggerAction(SliderSingleStepAdd);
      break;
    default:
      QScrollBar::keyPressEvent(event);
      return;
  }
  event->accept();
}

}  // namespace widgets
