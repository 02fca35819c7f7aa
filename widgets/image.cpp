#include "widgets/image.h"

#include <QPainter>
#include <QSvgRenderer>

#include "widgets/click_area.h"

namespace widgets {

TImage::TImage(QWidget* parent) : QWidget(parent) {}

// The picture is read when it is first shown, once for its size and its
// pixels: a picture that stays hidden is never read.
void TImage::LoadPicture(const QString& path) {
  path_ = path;
  pictureSize_ = QSize();
  picture_ = QPixmap();
  if (isVisible()) Render();
}

QSize TImage::PictureSize() const {
  if (pictureSize_.isEmpty() && !path_.isEmpty()) pictureSize_ = QSvgRenderer(path_).defaultSize();
  return pictureSize_;
}

void TImage::Render() {
  if (path_.isEmpty() || !picture_.isNull()) return;
  QSvgRenderer renderer(path_);
  pictureSize_ = renderer.defaultSize();
  const qreal ratio = devicePixelRatioF();
  QPixmap pixmap(pictureSize_ * ratio);
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::white);
  QPainter painter(&pixmap);
  renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pictureSize_)));
  painter.end();
  picture_ = pixmap;
  update();
}

void TImage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Render();
}

void TImage::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  picture_ = QPixmap();
}

void TImage::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  painter.drawPixmap(0, 0, picture_);
}

void TImage::mousePressEvent(QMouseEvent* event) { event->accept(); }

void TImage::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (IsClickRelease(this, event)) RunClick(OnClick, this);
}

}  // namespace widgets
