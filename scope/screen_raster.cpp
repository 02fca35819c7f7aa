#include "scope/screen_raster.h"

#include <QPainter>
#include <QVarLengthArray>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "scope/screen_render_scaled.h"

namespace scope {

namespace {

// First device pixel whose centre lies at or after a logical coordinate.
// Coordinates stay within a few million device pixels (rows far off the
// screen are held at 2^20 logical pixels), so the ceiling fits an int; it is
// taken by hand, std::ceil being a library call on the baseline x86-64.
int FirstPixel(qreal logical, qreal scale) {
  const qreal device = logical * scale - 0.5;
  const int whole = static_cast<int>(device);
  return whole < device ? whole + 1 : whole;
}

}  // namespace

void ScreenRaster::PrepareGraticule(const ScreenScene& scene, qreal scale, const ScreenLook& look) {
  const QSize logical(scene.width, scene.height);
  if (scale == scale_ && logical == logicalSize_ && look.background.rgb() == background_ &&
      look.graticule.rgb() == graticuleColour_ && !graticule_.isNull())
    return;
  scale_ = scale;
  logicalSize_ = logical;
  background_ = look.background.rgb();
  graticuleColour_ = look.graticule.rgb();
  graticule_ = QImage(static_cast<int>(std::ceil(scene.width * scale)),
                      static_cast<int>(std::ceil(scene.height * scale)), QImage::Format_RGB32);
  graticule_.setDevicePixelRatio(scale);
  graticule_.fill(look.background);
  QPainter painter(&graticule_);
  const auto rects = GraticuleRects(scene.width, scene.height);
  painter.setPen(Qt::NoPen);
  painter.setBrush(look.graticule);
  painter.drawRects(rects.data(), static_cast<int>(rects.size()));
  painter.end();
  frame_ = QImage(graticule_.size(), QImage::Format_RGB32);
  frame_.setDevicePixelRatio(scale);
  drawn_.clear();
  // At most 64 blocks across, one bit each.
  blockShift_ = 5;
  while ((graticule_.width() + (1 << blockShift_) - 1) >> blockShift_ > 64) ++blockShift_;
  rowBlocks_.assign(graticule_.height(), 0);
  whole_ = true;
}

void ScreenRaster::Restore() {
  if (whole_) {
    std::copy_n(graticule_.constBits(), graticule_.sizeInBytes(), frame_.bits());
    whole_ = false;
  } else {
    uchar* const bits = frame_.bits();
    const uchar* const source = graticule_.constBits();
    const qsizetype stride = frame_.bytesPerLine();
    const auto copy = [&](int row, int left, int right) {
      const auto* from = reinterpret_cast<const QRgb*>(source + row * stride);
      std::copy(from + left, from + right, reinterpret_cast<QRgb*>(bits + row * stride) + left);
    };
    for (const Drawn& d : drawn_)
      for (int row = d.from; row < d.to; ++row) copy(row, d.left, d.right);
    const int block = 1 << blockShift_;
    for (int row = 0; row < frame_.height(); ++row)
      for (std::uint64_t blocks = rowBlocks_[row]; blocks != 0; blocks &= blocks - 1) {
        const int left = std::countr_zero(blocks) * block;
        copy(row, left, std::min(left + block, frame_.width()));
      }
  }
  drawn_.clear();
  std::fill(rowBlocks_.begin(), rowBlocks_.end(), 0);
}

void ScreenRaster::FillRect(const QRectF& shape, QRgb colour) {
  const int left = std::max(FirstPixel(shape.left(), scale_), 0);
  const int right = std::min(FirstPixel(shape.right(), scale_), frame_.width());
  const int top = std::max(FirstPixel(shape.top(), scale_), 0);
  const int bottom = std::min(FirstPixel(shape.bottom(), scale_), frame_.height());
  if (left >= right || top >= bottom) return;
  for (int y = top; y < bottom; ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(frame_.scanLine(y));
    std::fill(line + left, line + right, colour);
  }
  drawn_.push_back({left, right, top, bottom});
}

// The trace covers, in each device column, every pixel whose centre lies
// within half a pen width of the centre line both across and down (the
// screen's square pen): the rows from the highest to the lowest point of
// the centre line within half a pen width of the column's centre, widened
// by half a pen width. The centre line never goes back to the left, so one
// pass over the columns walks its points once.
void ScreenRaster::FillTrace(const TracePoints& points, int penWidth, QRgb colour) {
  const qsizetype n = points.size();
  if (n == 0) return;
  const qreal half = penWidth / 2.0;
  const qreal perPixel = 1 / scale_;
  const int first = std::max(FirstPixel(points[0].x() - half, scale_), 0);
  const int last = std::min(FirstPixel(points[n - 1].x() + half, scale_), frame_.width());
  uchar* const bits = frame_.bits();
  const qsizetype stride = frame_.bytesPerLine();
  const int rows = frame_.height();
  // One division per segment, not one per column end.
  QVarLengthArray<qreal, model::kCurveEntries + 2> slopes(n);
  for (qsizetype i = 1; i < n; ++i) {
    const qreal dx = points[i].x() - points[i - 1].x();
    slopes[i] = dx > 0 ? (points[i].y() - points[i - 1].y()) / dx : 0;
  }
  const auto yAt = [&points, &slopes](qsizetype to, qreal x) {
    return points[to - 1].y() + slopes[to] * (x - points[to - 1].x());
  };
  qsizetype k = 0;  // the first point right of the window's left end
  for (int column = first; column < last; ++column) {
    const qreal centre = (column + 0.5) * perPixel;
    const qreal from = centre - half, to = centre + half;
    while (k < n && points[k].x() <= from) ++k;
    if (k == n) break;
    qreal top = std::numeric_limits<qreal>::infinity();
    qreal bottom = -top;
    const auto take = [&](qreal y) {
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    };
    if (k > 0) take(yAt(k, from));
    qsizetype j = k;
    for (; j < n && points[j].x() <= to; ++j) take(points[j].y());
    if (j < n && j > 0) take(yAt(j, to));
    if (top > bottom) continue;
    const int firstRow = std::max(FirstPixel(top - half, scale_), 0);
    const int endRow = std::min(FirstPixel(bottom + half, scale_), rows);
    const std::uint64_t block = std::uint64_t{1} << (column >> blockShift_);
    for (int row = firstRow; row < endRow; ++row) {
      reinterpret_cast<QRgb*>(bits + row * stride)[column] = colour;
      rowBlocks_[row] |= block;
    }
  }
}

const QImage& ScreenRaster::Draw(const ScreenScene& scene, qreal scale, const ScreenLook& look) {
  PrepareGraticule(scene, scale, look);
  Restore();
  TracePoints points;
  const int penWidth = TracePenWidth(scene);
  for (const ChannelTrace& trace : kChannelTraces) {
    const int channel = static_cast<int>(trace.channel);
    if (!scene.settings.checked[channel]) continue;
    TraceOutline(points, scene, trace);
    FillTrace(points, penWidth, look.traces[channel].rgb());
  }
  if (const std::optional<CursorShape> cursor = Cursor(scene)) {
    FillRect(cursor->vertical, look.cursor.rgb());
    if (cursor->horizontal) FillRect(*cursor->horizontal, look.cursor.rgb());
  }
  QPainter painter(&frame_);
  for (const QRect& box : PaintLegends(painter, scene, look)) {
    // The box in device pixels, with a pixel of margin for the glyphs'
    // smoothing.
    const QRect device(FirstPixel(box.left(), scale_) - 1, FirstPixel(box.top(), scale_) - 1,
                       static_cast<int>(std::ceil(box.width() * scale_)) + 3,
                       static_cast<int>(std::ceil(box.height() * scale_)) + 3);
    const QRect kept = device.intersected(frame_.rect());
    if (!kept.isEmpty())
      drawn_.push_back({kept.left(), kept.right() + 1, kept.top(), kept.bottom() + 1});
  }
  return frame_;
}

}  // namespace scope
