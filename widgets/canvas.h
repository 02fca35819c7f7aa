#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QPolygon>
#include <QStringView>

namespace widgets {

/// Drawing surface of a paint box: an off-screen image drawn with a pen, a
/// brush and a font, with the pixel rules of the desktop class library:
/// - MoveTo/LineTo paints a segment's start pixel and not its end pixel;
/// - Rectangle(x1, y1, x2, y2) covers columns x1..x2-1 and rows y1..y2-1,
///   outlined with the pen and filled with the brush;
/// - TextOut places the text's top-left corner and paints it over an opaque
///   box in the brush colour.
/// Segments joined by LineTo are gathered into one polyline per pen, which
/// paints the same pixels as separate segments at a fraction of the cost.
/// Coordinates far off the surface are clipped before drawing, so they never
/// wrap.
class TCanvas {
 public:
  TCanvas(int width, int height);

  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }
  const QImage& Image() const { return image_; }

  int PenWidth() const { return penWidth_; }
  void SetPenWidth(int width);
  QColor PenColor() const { return penColor_; }
  void SetPenColor(const QColor& color);
  void SetBrushColor(const QColor& color) { brushColor_ = color; }
  QColor BrushColor() const { return brushColor_; }
  void SetFont(const QFont& font);
  void SetFontColor(const QColor& color) { fontColor_ = color; }

  void Rectangle(int x1, int y1, int x2, int y2);
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  void TextOut(int x, int y, QStringView text);
  QPoint PenPos() const { return penPos_; }

  /// Keeps one painter open over several drawing operations; sessions may
  /// nest, the outermost one opens and closes the painter.
  class Session {
   public:
    explicit Session(TCanvas& canvas) : canvas_(canvas) { canvas_.Begin(); }
    ~Session() { canvas_.End(); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

   private:
    TCanvas& canvas_;
  };

 private:
  void Begin();
  void End();
  void Flush();
  void ApplyPen();
  bool Inside(const QPoint& p) const;
  void DrawClipped(QPoint from, QPoint to);
  /// One segment drawn on its own, start pixel painted and end pixel not.
  void DrawSegment(QPoint from, QPoint to);

  QImage image_;
  QPainter painter_;
  int sessions_ = 0;
  int penWidth_ = 1;
  QColor penColor_ = Qt::black;
  QColor brushColor_ = Qt::white;
  QColor fontColor_ = Qt::black;
  QFont font_;
  QPoint penPos_;
  QPolygon pending_;
};

}  // namespace widgets
