#include "widgets/packed_picture.h"

#include <QPainter>
#include <QtEndian>
#include <algorithm>
#include <bit>
#include <cstring>
#include <unordered_map>
#include <vector>

// Hand-written rather than zlib: the pictures are flat artwork (a few
// hundred colours at most, long runs of one colour), so runs of palette
// indices pack them nearly as small as zlib does, and any band of rows
// unpacks alone at the speed of a fill, where inflating would have to start
// at the top of the picture at every circuit switch. The pictures are then
// drawn from the program's resources a band at a time, with no unpacked copy
// kept in memory.

namespace widgets {

namespace {

constexpr char kMagic[4] = {'V', 'P', 'X', '2'};
constexpr qsizetype kHeadSize = 16;
constexpr int kRunBits = 16;

// Bits of a run that hold the colour's index.
int IndexBits(int colours) { return std::max(1, int(std::bit_width(unsigned(colours - 1)))); }

template <typename T>
void Append(QByteArray& bytes, T value) {
  char little[sizeof(T)];
  qToLittleEndian<T>(value, little);
  bytes.append(little, sizeof(T));
}

// Bytes of the band the pictures are drawn through: a few rows of the widest
// picture, small enough to stay in the processor's cache.
constexpr qsizetype kBandBytes = 32 * 1024;

// The band's pixels, shared by every picture: they are drawn one at a time,
// on the interface's thread, and the buffer only ever grows to one band.
QRgb* BandBuffer(qsizetype pixels) {
  static std::vector<QRgb> buffer;
  if (qsizetype(buffer.size()) < pixels) buffer.resize(pixels);
  return buffer.data();
}

}  // namespace

QByteArray PackedPicture::Pack(const QImage& picture) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  const int width = rgb.width(), height = rgb.height();
  if (rgb.isNull() || width > kMaxSide || height > kMaxSide) return {};
  std::unordered_map<QRgb, int> indexOf;
  std::vector<QRgb> colours;
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < width; ++x)
      if (indexOf.try_emplace(row[x], int(colours.size())).second) colours.push_back(row[x]);
  }
  if (colours.size() > std::size_t(kMaxColours)) return {};

  const int bits = IndexBits(int(colours.size()));
  const int longest = 1 << (kRunBits - bits);
  std::vector<quint16> runs;
  std::vector<quint32> rowEnds;
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < width;) {
      int end = x + 1;
      while (end < width && end - x < longest && row[end] == row[x]) ++end;
      runs.push_back(quint16(indexOf[row[x]] | (end - x - 1) << bits));
      x = end;
    }
    rowEnds.push_back(quint32(runs.size()));
  }

  QByteArray bytes(kMagic, sizeof kMagic);
  Append<quint32>(bytes, width);
  Append<quint32>(bytes, height);
  Append<quint16>(bytes, quint16(colours.size()));
  Append<quint16>(bytes, 0);
  for (QRgb colour : colours) Append<quint32>(bytes, colour);
  for (quint32 end : rowEnds) Append<quint32>(bytes, end);
  for (quint16 run : runs) Append<quint16>(bytes, run);
  return bytes;
}

PackedPicture PackedPicture::Read(const uchar* bytes, qsizetype size) {
  if (!bytes || size < kHeadSize || std::memcmp(bytes, kMagic, sizeof kMagic) != 0) return {};
  const quint32 width = qFromLittleEndian<quint32>(bytes + 4);
  const quint32 height = qFromLittleEndian<quint32>(bytes + 8);
  const int colours = qFromLittleEndian<quint16>(bytes + 12);
  if (width < 1 || width > quint32(kMaxSide) || height < 1 || height > quint32(kMaxSide) ||
      colours < 1 || colours > kMaxColours)
    return {};
  const qsizetype tables = kHeadSize + 4 * qsizetype(colours) + 4 * qsizetype(height);
  if (size < tables || (size - tables) % 2 != 0) return {};
  const quint64 runCount = quint64(size - tables) / 2;

  PackedPicture picture;
  picture.size_ = QSize(int(width), int(height));
  picture.indexBits_ = IndexBits(colours);
  picture.colours_ = bytes + kHeadSize;
  picture.rowEnds_ = picture.colours_ + 4 * colours;
  picture.runs_ = picture.rowEnds_ + 4 * qsizetype(height);
  // Every row's runs must lie inside the bytes, name a colour of the palette
  // and cover the row exactly: unpacking then needs no check of its own.
  const quint32 mask = (1u << picture.indexBits_) - 1;
  quint64 run = 0;
  for (int y = 0; y < int(height); ++y) {
    const quint64 end = picture.RowEnd(y);
    if (end < run || end > runCount) return {};
    quint32 x = 0;
    for (; run < end; ++run) {
      const quint16 code = qFromLittleEndian<quint16>(picture.runs_ + 2 * run);
      x += (code >> picture.indexBits_) + 1u;
      if (int(code & mask) >= colours || x > width) return {};
    }
    if (x != width) return {};
  }
  if (run != runCount) return {};
  return picture;
}

QRgb PackedPicture::Colour(int index) const {
  return qFromLittleEndian<quint32>(colours_ + 4 * index);
}

quint32 PackedPicture::RowEnd(int y) const { return qFromLittleEndian<quint32>(rowEnds_ + 4 * y); }

// Most runs are a pixel or two of smoothed text edges: a run that fits is
// written as eight pixels at once, the next runs writing over the extra ones,
// so that the loop's branches do not depend on the lengths (bench_pictures
// weighs it).
void PackedPicture::UnpackRows(int first, int count, QRgb* rows, qsizetype stride) const {
  Q_ASSERT(first >= 0 && count >= 0 && first + count <= size_.height());
  constexpr int kBurst = 8;
  const int bits = indexBits_, width = size_.width();
  const quint32 mask = (1u << bits) - 1;
  const uchar* const colours = colours_;
  const uchar* const runs = runs_;
  quint32 run = first == 0 ? 0 : RowEnd(first - 1);
  for (int y = first; y < first + count; ++y, rows += stride) {
    int x = 0;
    for (const quint32 end = RowEnd(y); run < end; ++run) {
      const quint16 code = qFromLittleEndian<quint16>(runs + 2 * run);
      const QRgb colour = qFromLittleEndian<quint32>(colours + 4 * (code & mask));
      const int length = (code >> bits) + 1;
      if (length <= kBurst && x + kBurst <= width)
        std::fill_n(rows + x, kBurst, colour);
      else
        std::fill_n(rows + x, length, colour);
      x += length;
    }
  }
}

QImage PackedPicture::Unpacked() const {
  if (IsNull()) return {};
  QImage picture(size_, QImage::Format_RGB32);
  if (picture.isNull()) return {};
  UnpackRows(0, size_.height(), reinterpret_cast<QRgb*>(picture.bits()),
             picture.bytesPerLine() / 4);
  return picture;
}

void PackedPicture::Draw(QPainter& painter, const QRect& area) const {
  const QRect part = area & QRect(QPoint(0, 0), size_);
  if (IsNull() || part.isEmpty()) return;
  const int width = size_.width();
  const int bandRows = std::clamp(int(kBandBytes / (4 * width)), 1, part.height());
  QRgb* buffer = BandBuffer(qsizetype(bandRows) * width);
  const QImage band(reinterpret_cast<const uchar*>(buffer), width, bandRows, width * 4,
                    QImage::Format_RGB32);
  for (int y = part.top(); y <= part.bottom(); y += bandRows) {
    const int rows = std::min(bandRows, part.bottom() + 1 - y);
    UnpackRows(y, rows, buffer, width);
    painter.drawImage(QPoint(part.left(), y), band, QRect(part.left(), 0, part.width(), rows));
  }
}

}  // namespace widgets
