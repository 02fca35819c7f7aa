/*
 * Sets up a bevelled frame and accepts mouse presses and releases, which QWidget's default
 * handlers would let through to the parent.
 */
#include "widgets/panel.h"

#include <QMouseEvent>

namespace widgets {

TPanel::TPanel(Bevel bevel, QWidget* parent) : QFrame(parent) {
  setFrameShape(QFrame::Panel);
  setFrameShadow(bevel == Bevel::Lowered ? QFrame::Sunken : QFrame::Raised);
  setLineWidth(1);
}

void TPanel::mousePressEvent(QMouseEvent* event) { event->accept(); }

void TPanel::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

}  // namespace widgets
