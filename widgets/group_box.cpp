#include "widgets/group_box.h"

#include <QMouseEvent>
#include <QPainter>

namespace widgets {

TGroupBox::TGroupBox(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

void TGroupBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QFontMetrics metrics(font());
  const int middle = metrics.height() / 2;
  const QRect frame(0, middle, width() - 1, height() - middle - 1);
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawRect(frame.adjusted(0, 0, -1, -1));
  painter.setPen(palette().color(QPalette::Light));
  painter.drawRect(frame.adjusted(1, 1, 0, 0));
  const QString caption = title();
  if (caption.isEmpty()) return;
  const QRect captionBox(8, 0, metrics.horizontalAdvance(caption) + 2, metrics.height());
  painter.fillRect(captionBox, palette().color(QPalette::Window));
  painter.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  painter.drawText(captionBox.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, caption);
}

void TGroupBox::mousePressEvent(QMouseEvent* event) { event->accept(); }

void TGroupBox::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

}  // namespace widgets
