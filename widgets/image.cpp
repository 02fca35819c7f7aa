/*
 * Shows one picture from either of two sources, chosen anew at each show by the device pixel
 * ratio. LoadPicture only records the path and clears what was cached; Show picks the source, and
 * paintEvent draws from it. Hiding ends the choice but keeps the caches for the next show.
 */
#include "widgets/image.h"

#include <QPaintEvent>
#include <QPainter>
#include <QSvgRenderer>

#include "widgets/click_area.h"
#include "widgets/picture_render.h"

namespace widgets {

TImage::TImage(QWidget* parent) : QWidget(parent) {}

void TImage::LoadPicture(const QString& path) {
  path_ = path;
  baked_.reset();
  showsBaked_ = false;
  pictureSize_ = QSize();
  picture_ = QImage();
  rendered_ = QImage();
  if (isVisible()) Show();
}

const PackedPicture& TImage::Baked() const {
  // A null result is stored too, so a path without a baked picture is looked up once only.
  if (!baked_) baked_ = FindBakedPicture(path_);
  return *baked_;
}

QSize TImage::PictureSize() const {
  if (pictureSize_.isEmpty() && !path_.isEmpty()) {
    pictureSize_ = Baked().Size();
    // Lets the size be known before the first show, by reading the SVG's default size without
    // rendering it.
    if (pictureSize_.isEmpty()) pictureSize_ = QSvgRenderer(path_).defaultSize();
  }
  return pictureSize_;
}

QImage TImage::Picture() const { return showsBaked_ ? Baked().Unpacked() : picture_; }

// The baked picture costs no rendering and no memory of its own; a picture
// rendered for another ratio is kept, so that switching circuits renders
// each picture once only.
void TImage::Show() {
  if (path_.isEmpty()) return;
  const qreal ratio = devicePixelRatioF();
  // Without a baked picture, ratio 1 is rendered from the SVG like any other.
  showsBaked_ = ratio == 1 && !Baked().IsNull();
  if (showsBaked_) {
    pictureSize_ = Baked().Size();
  } else {
    if (rendered_.isNull() || rendered_.devicePixelRatio() != ratio)
      rendered_ = RenderSvgPicture(path_, ratio);
    picture_ = rendered_;
    // In logical pixels: an image 300 pixels wide at ratio 1.5 gives 200.
    pictureSize_ = picture_.deviceIndependentSize().toSize();
  }
  update();
}

void TImage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Show();
}

void TImage::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  showsBaked_ = false;
  // Pixels shared with rendered_ stay alive there.
  picture_ = QImage();
}

void TImage::paintEvent(QPaintEvent* event) {
  if (!showsBaked_ && picture_.isNull()) return;
  QPainter painter(this);
  if (showsBaked_)
    Baked().Draw(painter, event->rect());
  else
    painter.drawImage(0, 0, picture_);
}

void TImage::mousePressEvent(QMouseEvent* event) { event->accept(); }

void TImage::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (IsClickRelease(this, event)) RunClick(OnClick, this);
}

}  // namespace widgets
