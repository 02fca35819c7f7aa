#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>

class QPainter;

namespace widgets {

/// A picture in the compact form the build bakes it in, read in place from
/// its bytes: a palette of its colours and, row by row, runs of one colour.
/// The bytes hold a 16-byte head (the four letters "VPX2", width and height
/// as 32-bit little-endian numbers, the number of colours as a 16-bit one,
/// two bytes kept zero), the colours as 32-bit RGB values, for each row the
/// number of runs up to its end as a 32-bit number, then the runs, each a
/// 16-bit number: the colour's index in its low bits (as few as the palette
/// needs, at least one), the run's length less one above them. Any band of
/// rows can be unpacked alone.
class PackedPicture {
 public:
  /// The most colours a packed picture holds.
  static constexpr int kMaxColours = 4096;
  /// The widest and highest packed picture.
  static constexpr int kMaxSide = 8192;

  /// The null picture.
  PackedPicture() = default;

  /// The picture's RGB pixels packed; empty when it holds more colours than
  /// kMaxColours or is larger than kMaxSide.
  static QByteArray Pack(const QImage& picture);
  /// Reads packed bytes in place: they must outlive the result. Null unless
  /// the bytes are one whole, consistent picture (head, sizes, every row's
  /// runs and colours checked), so that unpacking never reads or writes
  /// beyond them.
  static PackedPicture Read(const uchar* bytes, qsizetype size);

  bool IsNull() const { return runs_ == nullptr; }
  QSize Size() const { return size_; }

  /// Writes the pixels of the rows first to first + count - 1 (inside the
  /// picture) to `rows`, one row every `stride` pixels.
  void UnpackRows(int first, int count, QRgb* rows, qsizetype stride) const;
  /// The whole picture, unpacked into a new image; null for the null picture.
  QImage Unpacked() const;
  /// Draws the part of the picture inside `area` (picture coordinates) at
  /// the painter's origin, a band of rows at a time through one small shared
  /// buffer, so that no unpacked copy of the picture is kept.
  void Draw(QPainter& painter, const QRect& area) const;

 private:
  QRgb Colour(int index) const;
  // Index of the first run after row y.
  quint32 RowEnd(int y) const;

  QSize size_;
  int indexBits_ = 0;
  const uchar* colours_ = nullptr;
  const uchar* rowEnds_ = nullptr;
  const uchar* runs_ = nullptr;
};

}  // namespace widgets
