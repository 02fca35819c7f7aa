/*
 * Turns an SVG path into pixels, either by rendering it afresh or by looking up the packed pixels
 * stored beside it in the resources. The baked lookups share FindBakedPicture, whose null picture
 * becomes a null image or an empty size.
 */
#include "widgets/picture_render.h"

#include <QPainter>
#include <QResource>
#include <QSvgRenderer>

namespace widgets {

namespace {

QString BakedPath(const QString& svgPath) { return svgPath + QStringLiteral(".pixels"); }

}  // namespace

QImage RenderSvgPicture(const QString& svgPath, qreal devicePixelRatio) {
  QSvgRenderer renderer(svgPath);
  const QSize size = renderer.defaultSize();
  // At ratio 2 a 100 by 50 SVG gets 200 by 100 pixels, yet is still rendered into a 100 by 50
  // rectangle, since the painter scales by the ratio.
  QImage picture(size * devicePixelRatio, QImage::Format_RGB32);
  picture.setDevicePixelRatio(devicePixelRatio);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
  painter.end();
  return picture;
}

PackedPicture FindBakedPicture(const QString& svgPath) {
  if (!svgPath.startsWith(u':')) return {};
  // Only an uncompressed resource is read in place from the program's memory.
  const QResource resource(BakedPath(svgPath));
  if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression) return {};
  return PackedPicture::Read(resource.data(), resource.size());
}

QImage BakedPicture(const QString& svgPath) { return FindBakedPicture(svgPath).Unpacked(); }

QSize BakedPictureSize(const QString& svgPath) { return FindBakedPicture(svgPath).Size(); }

}  // namespace widgets
