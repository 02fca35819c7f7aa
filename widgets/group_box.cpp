#include "widgets/group_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

namespace widgets {

TGroupBox::TGroupBox(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

void TGroupBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QFontMetrics metrics(font());
  const int middle = metrics.height() / 2;
  QStyleOptionFrame frame;
  frame.initFrom(this);
  frame.rect = QRect(0, middle, width(), height() - middle);
  style()->drawPrimitive(QStyle::PE_FrameGroupBox, &frame, &painter, this);
  const QString caption = title();
  if (caption.isEmpty()) return;
  const QRect captionBox(8, 0, metrics.horizontalAdvance(caption) + 2, metrics.height());
  // The caption's rows only, so that the raster engine lays out that band of
  // the clip and not the whole box's (see bevel::ClippedFill).
  painter.setClipRect(QRect(0, 0, width(), metrics.height()), Qt::IntersectClip);
  painter.fillRect(captionBox, palette().color(QPalette::Window));
  painter.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  painter.drawText(captionBox.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, caption);
}

void TGroupBox::mousePressEvent(QMouseEvent* event) { event->accept(); }

void TGroupBox::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

}  // namespace widgets
