#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringView>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace widgets {

/// Drawing surface of a paint box: an off-screen image drawn with a pen, a
/// brush and a font, with the pixel rules of the desktop class library:
/// - MoveTo/LineTo paints a segment's start pixel and not its end pixel;
/// - Rectangle(x1, y1, x2, y2) covers columns x1..x2-1 and rows y1..y2-1,
///   outlined with the pen and filled with the brush;
/// - TextOut places the text's top-left corner and paints it over an opaque
///   box in the brush colour.
/// Lines and rectangles are rasterised straight into the image: a pen of
/// width w stamps a w × w square on every pixel of the one-pixel line. Any
/// coordinate in the 32-bit range is accepted; what lies off the surface is
/// clipped exactly, so nothing wraps and far segments cost no more than near
/// ones. A text is laid out by Qt once, on its opaque box, and the box is
/// kept: the same text drawn again is copied from it, so a repaint that
/// writes the texts of the previous one allocates nothing. The boxes least
/// recently written make room for new ones.
class TCanvas {
 public:
  TCanvas(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  /// The picture drawn so far.
  const QImage& Image() const { return image_; }

  int PenWidth() const { return penWidth_; }
  void SetPenWidth(int width);
  QColor PenColor() const { return QColor::fromRgb(penColor_); }
  void SetPenColor(const QColor& color) { penColor_ = color.rgb(); }
  QColor BrushColor() const { return QColor::fromRgb(brushColor_); }
  void SetBrushColor(const QColor& color) { brushColor_ = color.rgb(); }
  void SetFont(const QFont& font);
  void SetFontColor(const QColor& color) { fontColor_ = color.rgb(); }

  void Rectangle(int x1, int y1, int x2, int y2);
  /// A one-pixel dashed line down column x in the pen colour, from row y1 up
  /// to, not including, row y2: dash rows drawn, then gap rows left, and so
  /// on; the pen position is not moved.
  void DashedColumn(int x, int y1, int y2, int dash, int gap);
  void MoveTo(int x, int y) { penPos_ = QPoint(x, y); }
  void LineTo(int x, int y);
  /// LineTo through count points in turn, point(i) giving the i-th; the
  /// same pixels as count calls of LineTo, with the picture made writable
  /// once for the whole line instead of once per segment.
  template <typename PointAt>
  void PolylineTo(int count, PointAt point);
  void TextOut(int x, int y, QStringView text);
  /// The width of the box TextOut writes for a text in the current font.
  int TextWidth(QStringView text) const;
  /// Lays a text out on its box in the current font and colours, as TextOut
  /// writes it, and gives the box's width: TextWidth then TextOut for the
  /// price of one layout.
  int LayOutText(QStringView text);
  /// How many texts have been laid out so far: those written or laid out
  /// while no box of theirs was kept.
  std::uint64_t TextLayouts() const { return textLayouts_; }
  /// The height of a text's box: the font's line height.
  int TextHeight() const;
  QPoint PenPos() const { return penPos_; }

  /// Keeps the picture drawn so far as a background under a caller's key,
  /// stored as its distinct rows (a graticule has a handful), so that
  /// putting it back writes each row once from a few cached rows.
  void KeepAsBackground(std::uint64_t key);
  /// Puts back, pixel for pixel, the background kept under this key; false,
  /// and nothing drawn, when none is kept under it.
  bool RestoreBackground(std::uint64_t key);

 private:
  /// A text laid out on its opaque box, kept for the next repaints.
  struct TextBox {
    QString text;
    QRgb color = 0;
    QRgb background = 0;
    QImage image;
    std::uint64_t lastUse = 0;  ///< when it was last written
  };

  QRgb* Pixels();
  void FillRect(int x1, int y1, int x2, int y2, QRgb color, QRgb* pixels);
  void Stamp(QRgb* pixels, int x, int y);
  void DrawSegment(QPoint from, QPoint to);
  void DrawSegment(QRgb* pixels, QPoint from, QPoint to);
  /// A segment seen along its main axis (canvas.cpp).
  struct Walk;
  void DrawStraight(QRgb* pixels, const Walk& walk, std::int64_t first, std::int64_t last);
  void StampSteps(QRgb* pixels, const Walk& walk, std::int64_t first, std::int64_t last);
  void DrawThinSegment(QRgb* pixels, QPoint from, QPoint to);
  bool OnSurface(QPoint p) const {
    return unsigned(p.x()) < unsigned(width_) && unsigned(p.y()) < unsigned(height_);
  }
  const QImage& TextImage(QStringView text);
  void Blit(const QImage& box, int x, int y);

  QImage image_;
  QRgb* pixels_;
  int width_;
  int height_;
  int penWidth_ = 1;
  QRgb penColor_ = qRgb(0, 0, 0);
  QRgb brushColor_ = qRgb(255, 255, 255);
  QRgb fontColor_ = qRgb(0, 0, 0);
  QFont font_;
  QPoint penPos_;
  // The screen writes up to 18 texts at once (legends, tracking, the
  // measuring cursors' labels and read-out, the references' key, the aids'
  // marks): room for them and for a step's new ones beside them.
  std::array<TextBox, 32> textBoxes_;
  std::uint64_t textUses_ = 0;
  std::uint64_t textLayouts_ = 0;
  // The kept background: its distinct rows one after another, and for each
  // row of the surface the index of its pattern.
  std::vector<QRgb> backgroundRows_;
  std::vector<std::uint32_t> backgroundRowIndex_;
  std::uint64_t backgroundKey_ = 0;
  bool hasBackground_ = false;
};

template <typename PointAt>
void TCanvas::PolylineTo(int count, PointAt point) {
  QRgb* pixels = Pixels();
  for (int i = 0; i < count; ++i) {
    const QPoint to = point(i);
    DrawSegment(pixels, penPos_, to);
    penPos_ = to;
  }
}

}  // namespace widgets
