/*
 * Serves an icon from square pictures whose pixels stay in the resources. The constructor records
 * the side and data pointer of each usable file and sorts them by side. Nearest relies on that
 * order, and both pixmap and actualSize start from its choice. The engine does not own the pixels,
 * so a clone copies only the pointers.
 */
#include "widgets/resource_icon_engine.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QResource>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

namespace widgets {

ResourceIconEngine::ResourceIconEngine(const QString& folder) {
  const QDir dir(folder);
  for (const QString& name : dir.entryList(QDir::Files)) {
    const int side = QFileInfo(name).baseName().toInt();
    const QResource bytes(dir.filePath(name));
    // pixmap reads side * side * 4 bytes with no check of its own, so the size must match here:
    // side 16 needs exactly 1024 bytes. A name that is not a number gives side 0 and is dropped.
    if (side < 1 || bytes.compressionAlgorithm() != QResource::NoCompression ||
        bytes.size() != qint64(side) * side * 4)
      continue;
    pictures_.append({side, bytes.data()});
  }
  std::sort(pictures_.begin(), pictures_.end(),
            [](const Picture& a, const Picture& b) { return a.side < b.side; });
}

const ResourceIconEngine::Picture* ResourceIconEngine::Nearest(const QSize& size) const {
  if (pictures_.isEmpty()) return nullptr;
  const int wanted = std::max(size.width(), size.height());
  // With sides 16, 32 and 48, a request for 24 gets 32, and one for 64 falls through to 48.
  for (const Picture& picture : pictures_)
    if (picture.side >= wanted) return &picture;
  return &pictures_.constLast();
}

QPixmap ResourceIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) {
  const Picture* picture = Nearest(size);
  if (!picture) return {};
  // The image reads the resource in place; the pixmap is the one copy.
  const QImage image(picture->pixels, picture->side, picture->side, picture->side * 4,
                     QImage::Format_RGBA8888_Premultiplied);
  QPixmap shown = QPixmap::fromImage(image);
  // Pictures are only ever shrunk here; one smaller than asked keeps its own size.
  if (picture->side > size.width() || picture->side > size.height())
    shown = shown.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  if (mode != QIcon::Normal && QApplication::style()) {
    QStyleOption option;
    option.palette = QApplication::palette();
    shown = QApplication::style()->generatedIconPixmap(mode, shown, &option);
  }
  return shown;
}

QSize ResourceIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State) {
  const Picture* picture = Nearest(size);
  if (!picture) return {};
  return QSize(picture->side, picture->side).boundedTo(size);
}

void ResourceIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                               QIcon::State state) {
  const qreal ratio = painter->device()->devicePixelRatioF();
  // A 16 by 16 rectangle at ratio 2 asks for 32 by 32 pixels. drawPixmap then fits the result to
  // the rectangle, stretching a picture that came back smaller.
  QPixmap shown = pixmap(rect.size() * ratio, mode, state);
  shown.setDevicePixelRatio(ratio);
  painter->drawPixmap(rect, shown);
}

QList<QSize> ResourceIconEngine::availableSizes(QIcon::Mode, QIcon::State) {
  QList<QSize> sizes;
  for (const Picture& picture : pictures_) sizes.append(QSize(picture.side, picture.side));
  return sizes;
}

QIconEngine* ResourceIconEngine::clone() const { return new ResourceIconEngine(*this); }

QString ResourceIconEngine::key() const { return QStringLiteral("ResourceIconEngine"); }

bool ResourceIconEngine::isNull() { return pictures_.isEmpty(); }

}  // namespace widgets
