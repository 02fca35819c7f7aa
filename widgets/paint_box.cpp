#include "widgets/paint_box.h"

#include <QMouseEvent>
#include <QPainter>

#include "widgets/application.h"

namespace widgets {

TPaintBox::TPaintBox(int width, int height, QWidget* parent)
    : QWidget(parent), canvas_(width, height) {
  setFixedSize(width, height);
  setAttribute(Qt::WA_OpaquePaintEvent);
  canvas_.SetBrushColor(color_);
}

void TPaintBox::SetColor(const QColor& color) {
  color_ = color;
  canvas_.SetBrushColor(color);
}

void TPaintBox::SetCanvasFont(const QFont& font) {
  font_ = font;
  canvas_.SetFont(font);
}

void TPaintBox::Invalidate() {
  if (painting_) return;
  showOnly_ = true;
  update();
}

void TPaintBox::paintEvent(QPaintEvent*) {
  canvas_.SetBrushColor(color_);
  canvas_.SetFont(font_);
  // A picture drawn by a direct repaint is only shown: the desktop library
  // would have drawn it straight to the screen, with no paint request.
  const bool showOnly = showOnly_;
  showOnly_ = false;
  if (OnPaint && !showOnly) {
    painting_ = true;
    Application().Guard([&] { OnPaint(this); });
    painting_ = false;
  }
  QPainter painter(this);
  if (scaledPaint_ && devicePixelRatioF() > 1)
    scaledPaint_(painter);
  else
    painter.drawImage(0, 0, canvas_.Image());
}

void TPaintBox::mousePressEvent(QMouseEvent* event) { event->accept(); }

void TPaintBox::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

}  // namespace widgets
