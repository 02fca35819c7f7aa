#include "widgets/image.h"

#include <QPainter>
#include <QSvgRenderer>

#include "widgets/click_area.h"
#include "widgets/picture_render.h"

namespace widgets {

TImage::TImage(QWidget* parent) : QWidget(parent) {}

void TImage::LoadPicture(const QString& path) {
  path_ = path;
  pictureSize_ = QSize();
  picture_ = QImage();
  rendered_ = QImage();
  if (isVisible()) Show();
}

QSize TImage::PictureSize() const {
  if (pictureSize_.isEmpty() && !path_.isEmpty()) {
    pictureSize_ = BakedPictureSize(path_);
    if (pictureSize_.isEmpty()) pictureSize_ = QSvgRenderer(path_).defaultSize();
  }
  return pictureSize_;
}

// The baked picture costs no rendering and no memory of its own; a picture
// rendered for another ratio is kept, so that switching circuits renders
// each picture once only.
void TImage::Show() {
  if (path_.isEmpty()) return;
  const qreal ratio = devicePixelRatioF();
  if (ratio == 1) picture_ = BakedPicture(path_);
  if (picture_.isNull()) {
    if (rendered_.isNull() || rendered_.devicePixelRatio() != ratio)
      rendered_ = RenderSvgPicture(path_, ratio);
    picture_ = rendered_;
  }
  pictureSize_ = picture_.deviceIndependentSize().toSize();
  update();
}

void TImage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Show();
}

void TImage::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // A hidden picture holds no pixels, neither rendered nor resident.
  if (!picture_.isNull() && picture_.constBits() != rendered_.constBits())
    ReleaseBakedPicture(path_);
  picture_ = QImage();
}

void TImage::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  painter.drawImage(0, 0, picture_);
}

void TImage::mousePressEvent(QMouseEvent* event) { event->accept(); }

void TImage::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (IsClickRelease(this, event)) RunClick(OnClick, this);
}

}  // namespace widgets
