// Pixel rules of the canvas the oscilloscope screen is drawn on.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <climits>
#include <cstdint>
#include <random>

#include "widgets/canvas.h"
#include "widgets/fonts.h"

using widgets::TCanvas;

namespace {

constexpr QRgb kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;

int CountColour(const QImage& image, QRgb colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == colour;
  return count;
}

// A 40 x 30 canvas cleared to black, with a white pen.
struct BlackCanvas : TCanvas {
  BlackCanvas() : TCanvas(40, 30) { Clear(*this); }
  static void Clear(TCanvas& canvas) {
    canvas.SetBrushColor(Qt::black);
    canvas.SetPenColor(Qt::black);
    canvas.Rectangle(0, 0, 40, 30);
    canvas.SetPenColor(Qt::white);
  }
};

TEST(Canvas, SegmentsPaintTheirStartPixelAndNotTheirEndPixelInEveryDirection) {
  struct Case {
    const char* name;
    QPoint from, to;
    int pixels;
  };
  const Case cases[] = {
      {"right", {5, 10}, {15, 10}, 10},     {"left", {15, 10}, {5, 10}, 10},
      {"down", {5, 5}, {5, 25}, 20},        {"up", {5, 25}, {5, 5}, 20},
      {"down right", {2, 2}, {12, 12}, 10}, {"up left", {12, 12}, {2, 2}, 10},
      {"steep up", {20, 28}, {22, 3}, 25},  {"shallow left", {38, 4}, {3, 9}, 35},
  };
  for (const Case& c : cases) {
    BlackCanvas canvas;
    canvas.MoveTo(c.from.x(), c.from.y());
    canvas.LineTo(c.to.x(), c.to.y());
    const QImage& image = canvas.Image();
    EXPECT_EQ(image.pixel(c.from), kWhite) << c.name;
    EXPECT_EQ(image.pixel(c.to), kBlack) << c.name;
    EXPECT_EQ(CountColour(image, kWhite), c.pixels) << c.name;
    EXPECT_EQ(canvas.PenPos(), c.to) << c.name;
  }
}

TEST(Canvas, RectangleCoversItsAreaWithoutItsRightAndBottomEdges) {
  BlackCanvas canvas;
  canvas.SetBrushColor(Qt::red);
  canvas.SetPenColor(Qt::white);
  canvas.Rectangle(10, 5, 20, 12);
  const QImage& image = canvas.Image();
  EXPECT_EQ(image.pixel(10, 5), kWhite);
  EXPECT_EQ(image.pixel(19, 11), kWhite);
  EXPECT_EQ(image.pixel(15, 8), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(20, 8), kBlack);
  EXPECT_EQ(image.pixel(15, 12), kBlack);
  EXPECT_EQ(CountColour(image, kWhite), 2 * 10 + 2 * 5);
}

TEST(Canvas, FarCoordinatesAreClippedExactlyWithoutWrapping) {
  // A line from the middle row to a row 2^30 above: only the column of its
  // start shows, from the start row up to the top edge.
  BlackCanvas canvas;
  canvas.MoveTo(7, 15);
  canvas.LineTo(8, -(1 << 30));
  const QImage& image = canvas.Image();
  for (int y = 0; y <= 15; ++y) EXPECT_EQ(image.pixel(7, y), kWhite) << y;
  EXPECT_EQ(CountColour(image, kWhite), 16);

  // The extreme 32-bit coordinates draw nothing on the surface when the
  // whole segment lies off it, and the exact visible part when it crosses.
  BlackCanvas other;
  other.MoveTo(INT_MIN, INT_MIN);
  other.LineTo(INT_MAX, INT_MIN);
  EXPECT_EQ(CountColour(other.Image(), kWhite), 0);
  other.MoveTo(-1000000, 10);
  other.LineTo(1000000, 10);
  EXPECT_EQ(CountColour(other.Image(), kWhite), 40);
}

TEST(Canvas, WidePenStampsASquareOnEveryPixel) {
  BlackCanvas canvas;
  canvas.SetPenWidth(3);
  canvas.MoveTo(10, 10);
  canvas.LineTo(20, 10);
  const QImage& image = canvas.Image();
  EXPECT_EQ(CountColour(image, kWhite), 10 * 3 + 2 * 3);  // ten stamps overlapping
  EXPECT_EQ(image.pixel(9, 9), kWhite);
  EXPECT_EQ(image.pixel(9, 12), kBlack);
}

TEST(Canvas, APictureHandedOutKeepsItsPixelsWhileTheCanvasDrawsOn) {
  BlackCanvas canvas;
  const QImage before = canvas.Image();
  canvas.MoveTo(0, 0);
  canvas.LineTo(30, 0);
  EXPECT_EQ(CountColour(before, kWhite), 0);
  EXPECT_EQ(CountColour(canvas.Image(), kWhite), 30);
}

// The line rule written out plainly, one division per step: step k of
// the main axis has the other coordinate minor0 + floor((2·k·delta + steps) /
// (2·steps)), a half rounding up; a pen of width w stamps the w × w square
// whose top-left corner lies w div 2 up and left of each such pixel.
QImage ReferenceLine(QImage image, QPoint from, QPoint to, int width, QRgb colour) {
  const std::int64_t dx = to.x() - from.x(), dy = to.y() - from.y();
  const std::int64_t steps = std::max(std::abs(dx), std::abs(dy));
  const bool alongX = std::abs(dx) >= std::abs(dy);
  for (std::int64_t k = 0; k < steps; ++k) {
    const std::int64_t majorDelta = alongX ? dx : dy, minorDelta = alongX ? dy : dx;
    const std::int64_t major = (alongX ? from.x() : from.y()) + (majorDelta < 0 ? -k : k);
    const std::int64_t twice = 2 * k * minorDelta + steps;
    std::int64_t offset = twice / (2 * steps);
    if (twice % (2 * steps) != 0 && twice < 0) --offset;
    const std::int64_t minor = (alongX ? from.y() : from.x()) + offset;
    const std::int64_t x = alongX ? major : minor, y = alongX ? minor : major;
    for (std::int64_t row = y - width / 2; row < y - width / 2 + width; ++row)
      for (std::int64_t column = x - width / 2; column < x - width / 2 + width; ++column)
        if (column >= 0 && column < image.width() && row >= 0 && row < image.height())
          image.setPixel(int(column), int(row), colour);
  }
  return image;
}

TEST(Canvas, LinesOfEveryPenWidthCoverExactlyThePixelsOfThePlainRule) {
  // Random segments from well off the surface to well off it, and wholly
  // on it, every direction and slope, straight ones included, drawn one
  // after another.
  std::mt19937 random(14);
  std::uniform_int_distribution<int> coordinate(-70, 110);
  std::uniform_int_distribution<int> straight(0, 3);
  std::uniform_int_distribution<int> column(0, 39), row(0, 29);
  for (int width = 1; width <= 5; ++width) {
    BlackCanvas canvas;
    canvas.SetPenWidth(width);
    QImage expected = canvas.Image().copy();
    for (int i = 0; i < 400; ++i) {
      // Every other segment lies wholly on the surface, ends included.
      const bool inside = i % 2 == 0;
      QPoint from(inside ? column(random) : coordinate(random),
                  inside ? row(random) : coordinate(random));
      QPoint to(inside ? column(random) : coordinate(random),
                inside ? row(random) : coordinate(random));
      if (straight(random) == 0) to.setY(from.y());
      if (straight(random) == 0) to.setX(from.x());
      canvas.MoveTo(from.x(), from.y());
      canvas.LineTo(to.x(), to.y());
      expected = ReferenceLine(expected, from, to, width, kWhite);
      ASSERT_EQ(canvas.Image(), expected) << "width " << width << " segment " << i;
    }
  }
}

TEST(Canvas, APolylineEqualsItsSegmentsDrawnOneByOne) {
  const int rows[] = {5, 5, 6, 29, -40, 12, 12, 13, 70, 0};
  for (int width : {1, 2, 4}) {
    BlackCanvas byPolyline, bySegments;
    byPolyline.SetPenWidth(width);
    bySegments.SetPenWidth(width);
    byPolyline.MoveTo(-3, 8);
    bySegments.MoveTo(-3, 8);
    byPolyline.PolylineTo(10, [&](int i) { return QPoint(4 * i, rows[i]); });
    for (int i = 0; i < 10; ++i) bySegments.LineTo(4 * i, rows[i]);
    EXPECT_EQ(byPolyline.Image(), bySegments.Image()) << width;
    EXPECT_EQ(byPolyline.PenPos(), QPoint(36, 0)) << width;
  }
}

}  // namespace

namespace {

TEST(Canvas, DashedColumnDrawsItsDashesAndLeavesItsGaps) {
  struct Case {
    const char* name;
    int x, y1, y2, dash, gap;
  };
  const Case cases[] = {
      {"whole height", 5, 0, 30, 4, 3},
      {"from above the top", 0, -5, 30, 2, 2},
      {"short, past the bottom", 39, 20, 60, 3, 1},
      {"off the surface", 40, 0, 30, 4, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BlackCanvas canvas;
    canvas.DashedColumn(c.x, c.y1, c.y2, c.dash, c.gap);
    const QImage& image = canvas.Image();
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) {
        const int k = y - c.y1;
        const bool drawn = x == c.x && y >= c.y1 && y < c.y2 && k % (c.dash + c.gap) < c.dash;
        EXPECT_EQ(image.pixel(x, y), drawn ? kWhite : kBlack) << x << "," << y;
      }
  }
}

TEST(Canvas, TextWidthAndHeightAreTheBoxTextOutWrites) {
  // The cursors' read-out is placed from these sizes before it is written.
  for (const QString& text :
       {QStringLiteral("A"), QStringLiteral("Δt = 4,000 ms"), QStringLiteral("1/Δt = 250,0 Hz")}) {
    TCanvas canvas(200, 40);
    BlackCanvas::Clear(canvas);
    canvas.SetBrushColor(Qt::blue);
    canvas.SetFontColor(Qt::yellow);
    canvas.TextOut(3, 2, text);
    int left = 200, right = -1, top = 40, bottom = -1;
    const QImage& image = canvas.Image();
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 200; ++x)
        if (image.pixel(x, y) != kBlack) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
    EXPECT_EQ(left, 3) << text.toStdString();
    EXPECT_EQ(top, 2) << text.toStdString();
    EXPECT_EQ(right - left + 1, canvas.TextWidth(text)) << text.toStdString();
    EXPECT_EQ(bottom - top + 1, canvas.TextHeight()) << text.toStdString();
  }
}

TEST(Canvas, TextOutWritesWhatQtDrawsOnItsBox) {
  // The box is as wide as Qt measures the text and holds what
  // QPainter::drawText writes there, baseline on the font's ascent.
  const QString texts[] = {
      QStringLiteral("5ms/Div"),          QStringLiteral("Tracking :(12,5ms;35,1234V)"),
      QStringLiteral("uc(A) = 6,321 V"),  QStringLiteral("1/Δt = 250,0 Hz"),
      QStringLiteral("Li'(B) = -1,5 µV"), QStringLiteral("R = 50 Ω ")};
  for (const QString& text : texts) {
    SCOPED_TRACE(text.toStdString());
    TCanvas canvas(240, 30);
    const QFont font = widgets::InterfaceFont(widgets::kDefaultFontHeight);
    canvas.SetFont(font);
    canvas.SetBrushColor(Qt::black);
    canvas.SetPenColor(Qt::black);
    canvas.Rectangle(0, 0, 240, 30);
    canvas.SetFontColor(Qt::yellow);
    canvas.TextOut(0, 0, text);
    const QFontMetrics metrics(font);
    const int width = std::max(1, metrics.horizontalAdvance(text));
    EXPECT_EQ(canvas.TextWidth(text), width);
    QImage drawn(240, 30, QImage::Format_RGB32);
    drawn.fill(Qt::black);
    QPainter painter(&drawn);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(font);
    painter.setPen(Qt::yellow);
    painter.drawText(0, metrics.ascent(), text);
    painter.end();
    const QImage written = canvas.Image().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < metrics.height(); ++y)
      for (int x = 0; x < width; ++x)
        ASSERT_EQ(written.pixel(x, y), drawn.pixel(x, y)) << x << "," << y;
  }
}

}  // namespace
