// Pixel rules of the canvas the oscilloscope screen is drawn on.
#include <gtest/gtest.h>

#include <QImage>
#include <climits>

#include "widgets/canvas.h"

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

}  // namespace
