#include "widgets/picture_render.h"

#include <QPainter>
#include <QResource>
#include <QSvgRenderer>
#include <QtEndian>
#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace widgets {

namespace {

constexpr char kMagic[4] = {'V', 'P', 'X', '1'};
constexpr qsizetype kHeadSize = 16;

QString BakedPath(const QString& svgPath) { return svgPath + QStringLiteral(".pixels"); }

// The resource's bytes, in place, when it holds a whole baked picture.
struct BakedData {
  const uchar* pixels = nullptr;
  QSize size;
};

BakedData FindBaked(const QString& svgPath) {
  if (!svgPath.startsWith(u':')) return {};
  const QResource resource(BakedPath(svgPath));
  if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression ||
      resource.size() < kHeadSize)
    return {};
  const uchar* data = resource.data();
  if (std::memcmp(data, kMagic, sizeof kMagic) != 0) return {};
  const QSize size(int(qFromLittleEndian<quint32>(data + 4)),
                   int(qFromLittleEndian<quint32>(data + 8)));
  if (size.isEmpty() || resource.size() != kHeadSize + qsizetype(size.width()) * size.height() * 4)
    return {};
  return {data + kHeadSize, size};
}

}  // namespace

QImage RenderSvgPicture(const QString& svgPath, qreal devicePixelRatio) {
  QSvgRenderer renderer(svgPath);
  const QSize size = renderer.defaultSize();
  QImage picture(size * devicePixelRatio, QImage::Format_RGB32);
  picture.setDevicePixelRatio(devicePixelRatio);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
  painter.end();
  return picture;
}

QByteArray EncodeBakedPicture(const QImage& picture) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  QByteArray bytes(kHeadSize, '\0');
  std::memcpy(bytes.data(), kMagic, sizeof kMagic);
  qToLittleEndian<quint32>(quint32(rgb.width()), bytes.data() + 4);
  qToLittleEndian<quint32>(quint32(rgb.height()), bytes.data() + 8);
  for (int y = 0; y < rgb.height(); ++y)
    bytes.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), qsizetype(rgb.width()) * 4);
  return bytes;
}

QImage BakedPicture(const QString& svgPath) {
  const BakedData baked = FindBaked(svgPath);
  if (!baked.pixels) return {};
  const int bytesPerLine = baked.size.width() * 4;
  if (reinterpret_cast<quintptr>(baked.pixels) % 4 == 0)
    return QImage(baked.pixels, baked.size.width(), baked.size.height(), bytesPerLine,
                  QImage::Format_RGB32);
  // QImage reads 32-bit pixels in place only from 4-byte aligned rows.
  QImage copy(baked.size, QImage::Format_RGB32);
  for (int y = 0; y < copy.height(); ++y)
    std::memcpy(copy.scanLine(y), baked.pixels + qsizetype(y) * bytesPerLine, bytesPerLine);
  return copy;
}

QSize BakedPictureSize(const QString& svgPath) { return FindBaked(svgPath).size; }

void ReleaseBakedPicture(const QString& svgPath) {
#if defined(__linux__)
  const BakedData baked = FindBaked(svgPath);
  if (!baked.pixels) return;
  // Only the pages wholly inside the pixels, which hold nothing else.
  const auto page = static_cast<quintptr>(sysconf(_SC_PAGESIZE));
  const auto begin = reinterpret_cast<quintptr>(baked.pixels);
  const quintptr end = begin + quintptr(baked.size.width()) * quintptr(baked.size.height()) * 4;
  const quintptr first = (begin + page - 1) / page * page, last = end / page * page;
  if (first < last) madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
#else
  Q_UNUSED(svgPath);
#endif
}

}  // namespace widgets
