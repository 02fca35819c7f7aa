#include "widgets/group_box.h"

#include <QMouseEvent>

namespace widgets {

TGroupBox::TGroupBox(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

void TGroupBox::mousePressEvent(QMouseEvent* event) { event->accept(); }

void TGroupBox::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

}  // namespace widgets
