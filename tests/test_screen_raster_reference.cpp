// The traces of the screen drawn at a device's resolution, against a
// brute-force reference written here. The screen's pen is a square: at each
// point p of the trace's centre line (TraceOutline) it covers the points q
// with p - w/2 <= q < p + w/2 across and down, and a device pixel is painted
// when its centre lies in what the pen covers along the line. The reference
// measures, for every pixel near every segment, the distance (the larger of
// across and down) from the pixel's centre to the centre line: below w/2 the
// pixel is painted. A centre exactly on the edge belongs to the shape on the
// side where the pen's square is closed; the reference settles it by taking
// the centre a hair down and to the right, where the open squares give the
// same answer. Only a pixel whose distance still rounds to w/2 may go either
// way.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "scope/screen/screen_raster.h"
#include "scope/screen/screen_shapes.h"
#include "test_oscillo_fixture.h"

namespace {

using scope::Channel;

// Chebyshev distance from c to the segment from a to b:
// max(|x(t) - cx|, |y(t) - cy|) is convex in t, so its least value over
// [0, 1] lies at an end, where one term vanishes or where both are equal.
long double Distance(QPointF a, QPointF b, long double cx, long double cy) {
  const long double ax = a.x() - cx, ay = a.y() - cy;
  const long double dx = b.x() - a.x(), dy = b.y() - a.y();
  long double best = std::numeric_limits<long double>::infinity();
  const auto at = [&](long double t) {
    if (t < 0 || t > 1) return;
    best = std::min(best, std::max(std::fabs(ax + t * dx), std::fabs(ay + t * dy)));
  };
  at(0);
  at(1);
  if (dx != 0) at(-ax / dx);
  if (dy != 0) at(-ay / dy);
  if (dx != dy) at((ay - ax) / (dx - dy));
  if (dx != -dy) at(-(ax + ay) / (dx + dy));
  return best;
}

enum class Cover { Out, In, Edge };

// The reference picture of one trace: for each device pixel, whether its
// centre lies inside, outside or on the edge of the trace's shape.
std::vector<Cover> Reference(const scope::TracePoints& points, int penWidth, qreal scale,
                             QSize device) {
  const long double half = penWidth / 2.0L;
  // The hair, unequal across and down so that no edge of the shape runs
  // along it; far below a device pixel, far above the rounding of a
  // coordinate, which stays within kEdge.
  constexpr long double kAcross = 1e-7L, kDown = 0.618e-7L;
  constexpr long double kEdge = 1e-11L;
  std::vector<long double> nearest(std::size_t(device.width()) * device.height(),
                                   std::numeric_limits<long double>::infinity());
  const auto pixel = [scale](qreal logical) { return int(std::floor(logical * scale)); };
  for (qsizetype i = 0; i < points.size(); ++i) {
    const QPointF a = points[i], b = points[std::min(i + 1, points.size() - 1)];
    // Every pixel within reach of the segment, and one more on each side.
    const int left = std::max(pixel(std::min(a.x(), b.x()) - half) - 1, 0);
    const int right = std::min(pixel(std::max(a.x(), b.x()) + half) + 1, device.width() - 1);
    const int top = std::max(pixel(std::min(a.y(), b.y()) - half) - 1, 0);
    const int bottom = std::min(pixel(std::max(a.y(), b.y()) + half) + 1, device.height() - 1);
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) {
        long double& d = nearest[std::size_t(y) * device.width() + x];
        d = std::min(d, Distance(a, b, (x + 0.5L) / scale + kAcross, (y + 0.5L) / scale + kDown));
      }
  }
  std::vector<Cover> cover(nearest.size());
  for (std::size_t i = 0; i < nearest.size(); ++i)
    cover[i] = nearest[i] < half - kEdge   ? Cover::In
               : nearest[i] > half + kEdge ? Cover::Out
                                           : Cover::Edge;
  return cover;
}

enum class Shape { Flat, Sloped, Steep };

struct RasterCase {
  Shape shape;
  qreal scale;
  int penWidth;
};

std::ostream& operator<<(std::ostream& out, const RasterCase& c) {
  const char* shape = c.shape == Shape::Flat ? "flat" : c.shape == Shape::Sloped ? "sloped" : "steep";
  return out << shape << " trace, ratio " << c.scale << ", pen " << c.penWidth;
}

class RasterReference : public oscillo_test::OscilloTest,
                        public ::testing::WithParamInterface<RasterCase> {
 protected:
  // The channel whose trace has the shape: E is constant; uc of the RC
  // circuit rises gently at 50 V/div, steeply at 2 V/div.
  Channel Arrange(Shape shape) {
    if (shape == Shape::Flat) return Channel::E;
    Click(Find<QAbstractButton>(shape == Shape::Sloped ? "Button_50V" : "Button_2V"));
    return Channel::Uc;
  }

  // Steepest slope of the centre line between columns, in rows per column
  // (the step at column 0 is a vertical segment, left out).
  static qreal Steepest(const scope::TracePoints& points) {
    qreal steepest = 0;
    for (qsizetype i = 1; i < points.size(); ++i) {
      const qreal dx = points[i].x() - points[i - 1].x();
      if (dx > 0) steepest = std::max(steepest, std::abs(points[i].y() - points[i - 1].y()) / dx);
    }
    return steepest;
  }
};

TEST_P(RasterReference, EveryDevicePixelAsTheShapeSays) {
  const RasterCase& c = GetParam();
  const Channel channel = Arrange(c.shape);
  scope::ScreenScene scene = scope::SceneOf(*form);
  scene.settings.checked.fill(false);
  scene.settings.checked[int(channel)] = true;
  scene.settings.penWidth = c.penWidth;
  scene.settings.trackingOn = false;
  // No legends over the trace.
  scope::OscilloState state = *scene.state;
  state.Texte_TempsDiv.clear();
  state.Texte_VoltsDiv.clear();
  scene.state = &state;

  scope::TracePoints points;
  const auto trace = std::find_if(scope::kChannelTraces.begin(), scope::kChannelTraces.end(),
                                  [channel](const auto& t) { return t.channel == channel; });
  ASSERT_NE(trace, scope::kChannelTraces.end());
  scope::TraceOutline(points, scene, *trace);
  ASSERT_GT(points.size(), 2);
  const qreal steepest = Steepest(points);
  switch (c.shape) {
    case Shape::Flat: ASSERT_EQ(steepest, 0); break;
    case Shape::Sloped: ASSERT_GT(steepest, 0.05); ASSERT_LE(steepest, 1); break;
    case Shape::Steep: ASSERT_GT(steepest, 4); break;
  }

  const scope::ScreenLook look = scope::ScreenColours();
  const QRgb colour = look.traces[int(channel)].rgb();
  ASSERT_NE(colour, look.background.rgb());
  ASSERT_NE(colour, look.graticule.rgb());
  scope::ScreenRaster raster;
  const QImage drawn = raster.Draw(scene, c.scale, look).convertToFormat(QImage::Format_RGB32);
  const QSize device(int(std::ceil(scene.width * c.scale)), int(std::ceil(scene.height * c.scale)));
  ASSERT_EQ(drawn.size(), device);
  const std::vector<Cover> reference = Reference(points, c.penWidth, c.scale, device);

  int missing = 0, extra = 0, inside = 0;
  std::string first;
  for (int y = 0; y < device.height(); ++y)
    for (int x = 0; x < device.width(); ++x) {
      const Cover want = reference[std::size_t(y) * device.width() + x];
      const bool filled = drawn.pixel(x, y) == colour;
      inside += want == Cover::In;
      const bool wrong = (want == Cover::In && !filled) || (want == Cover::Out && filled);
      if (!wrong) continue;
      (filled ? extra : missing) += 1;
      if (first.empty())
        first = "first at (" + std::to_string(x) + ", " + std::to_string(y) + ")" +
                (filled ? " filled outside" : " left empty inside");
    }
  EXPECT_GT(inside, 200) << "the trace lies on the screen";
  EXPECT_EQ(missing, 0) << first;
  EXPECT_EQ(extra, 0) << first;
}

std::vector<RasterCase> AllCases() {
  std::vector<RasterCase> cases;
  for (Shape shape : {Shape::Flat, Shape::Sloped, Shape::Steep})
    for (qreal scale : {1.25, 1.5, 2.0, 4.0})
      for (int pen : {1, 2, 3}) cases.push_back({shape, scale, pen});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(ShapesAndRatios, RasterReference, ::testing::ValuesIn(AllCases()));

}  // namespace
