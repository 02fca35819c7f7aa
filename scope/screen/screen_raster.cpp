#include "scope/screen/screen_raster.h"

#include <QPainter>
#include <QVarLengthArray>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "scope/screen/screen_render_scaled.h"

namespace scope {

namespace {

// First device pixel whose centre lies at or after a device coordinate: the
// one bound of every run of pixels, across and down. Coordinates stay within
// a few million device pixels (rows far off the screen are held at 2^20
// logical pixels), so the ceiling fits an int; it is taken by hand,
// std::ceil being a library call on the baseline x86-64.
int FirstPixel(qreal device) {
  const qreal centred = device - 0.5;
  const int whole = static_cast<int>(centred);
  return whole < centred ? whole + 1 : whole;
}

int FirstPixel(qreal logical, qreal scale) { return FirstPixel(logical * scale); }

// A trace's centre line in device pixels, where the pixel centres lie at
// whole numbers and a half: computed there, a pen's edge that meets a centre
// meets it exactly, at fractional ratios too, and the pixel falls on the side
// the pen's square closes.
class DeviceLine {
 public:
  DeviceLine(const TracePoints& logical, qreal scale) : points_(logical.size()) {
    const qsizetype n = logical.size();
    for (qsizetype i = 0; i < n; ++i) points_[i] = logical[i] * scale;
    // One division per segment, not one per column end.
    slopes_.resize(n);
    for (qsizetype i = 1; i < n; ++i) {
      const qreal dx = x(i) - x(i - 1);
      slopes_[i] = dx > 0 ? (y(i) - y(i - 1)) / dx : 0;
    }
    // flatEnd_[i]: the last point of the stretch of equal rows through i.
    flatEnd_.resize(n);
    flatEnd_[n - 1] = n - 1;
    for (qsizetype i = n - 1; i-- > 0;) flatEnd_[i] = y(i) == y(i + 1) ? flatEnd_[i + 1] : i;
  }

  qsizetype size() const { return points_.size(); }
  qreal x(qsizetype i) const { return points_[i].x(); }
  qreal y(qsizetype i) const { return points_[i].y(); }
  qsizetype FlatEnd(qsizetype i) const { return flatEnd_[i]; }
  /// The height of the segment ending at point to, at x.
  qreal YAt(qsizetype to, qreal x) const { return y(to - 1) + slopes_[to] * (x - this->x(to - 1)); }

 private:
  TracePoints points_;
  QVarLengthArray<qreal, model::kCurveEntries + 2> slopes_;
  QVarLengthArray<qsizetype, model::kCurveEntries + 2> flatEnd_;
};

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
// pass over the columns walks its points once; a stretch on one row covers
// the same rows in every column whose reach lies on it, and is filled at once.
void ScreenRaster::FillTrace(const TracePoints& logical, int penWidth, QRgb colour) {
  if (logical.isEmpty()) return;
  const DeviceLine line(logical, scale_);
  const qsizetype n = line.size();
  const qreal half = penWidth * scale_ / 2;
  const int first = std::max(FirstPixel(line.x(0) - half), 0);
  const int last = std::min(FirstPixel(line.x(n - 1) + half), frame_.width());
  const int rows = frame_.height();
  // Neighbouring columns mostly cover the same rows: they are kept as one
  // run and filled row by row.
  Drawn run{0, 0, 0, 0};
  const auto cover = [&](int left, int right, qreal top, qreal bottom) {
    const int from = std::max(FirstPixel(top - half), 0);
    const int to = std::min(FirstPixel(bottom + half), rows);
    if (from >= to) return;
    if (run.from == from && run.to == to && run.right == left) {
      run.right = right;
      return;
    }
    FillRun(run, colour);
    run = {left, right, from, to};
  };
  qsizetype k = 0;  // the first point right of the reach's left end
  for (int column = first; column < last; ++column) {
    // The pen reaches the column's centre from the points in (from, to].
    const qreal from = column + 0.5 - half, to = column + 0.5 + half;
    while (k < n && line.x(k) <= from) ++k;
    if (k == n) break;
    if (k > 0 && line.x(line.FlatEnd(k - 1)) > to) {
      // Up to the first column whose reach gets to the stretch's end.
      const qreal end = line.x(line.FlatEnd(k - 1));
      const int through = std::clamp(FirstPixel(end - half), column + 1, last);
      cover(column, through, line.y(k - 1), line.y(k - 1));
      column = through - 1;
      continue;
    }
    qreal top = k > 0 ? line.YAt(k, from) : std::numeric_limits<qreal>::infinity();
    qreal bottom = k > 0 ? top : -top;
    qsizetype j = k;
    for (; j < n && line.x(j) <= to; ++j) {
      top = std::min(top, line.y(j));
      bottom = std::max(bottom, line.y(j));
    }
    if (j < n && j > 0) {
      top = std::min(top, line.YAt(j, to));
      bottom = std::max(bottom, line.YAt(j, to));
    }
    if (top <= bottom) cover(column, column + 1, top, bottom);
  }
  FillRun(run, colour);
}

// Laying out text costs Qt more than the rest of a picture, while the
// legends rarely change: each is laid out once on its box at this scale and
// copied while its text, font and colours stay.
void ScreenRaster::DrawLegend(const Legend& legend, const QFont& font, QRgb text, QRgb box) {
  LegendImage* kept = nullptr;
  for (LegendImage& candidate : legends_)
    if (candidate.text == *legend.text && candidate.textColour == text &&
        candidate.boxColour == box && candidate.font == font && candidate.scale == scale_ &&
        candidate.size == legend.box.size())
      kept = &candidate;
  if (!kept) {
    kept = &legends_[nextLegend_];
    nextLegend_ = (nextLegend_ + 1) % legends_.size();
    *kept = {*legend.text, text, box, font, scale_, legend.box.size(), QImage()};
    kept->image =
        QImage(static_cast<int>(std::ceil(legend.box.width() * scale_)),
               static_cast<int>(std::ceil(legend.box.height() * scale_)), QImage::Format_RGB32);
    kept->image.setDevicePixelRatio(scale_);
    kept->image.fill(box);
    QPainter painter(&kept->image);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(text));
    painter.drawText(QPoint(0, legend.ascent), *legend.text);
  }
  const QRect place(FirstPixel(legend.box.left(), scale_), FirstPixel(legend.box.top(), scale_),
                    kept->image.width(), kept->image.height());
  const QRect shown = place.intersected(frame_.rect());
  if (shown.isEmpty()) return;
  uchar* const bits = frame_.bits();
  const qsizetype stride = frame_.bytesPerLine();
  for (int row = shown.top(); row <= shown.bottom(); ++row) {
    const auto* from = reinterpret_cast<const QRgb*>(kept->image.constScanLine(row - place.top()));
    std::copy(from + (shown.left() - place.left()), from + (shown.right() + 1 - place.left()),
              reinterpret_cast<QRgb*>(bits + row * stride) + shown.left());
  }
  drawn_.push_back({shown.left(), shown.right() + 1, shown.top(), shown.bottom() + 1});
}

void ScreenRaster::FillRun(const Drawn& run, QRgb colour) {
  if (run.left >= run.right) return;
  uchar* const bits = frame_.bits();
  const qsizetype stride = frame_.bytesPerLine();
  std::uint64_t blocks = 0;
  for (int b = run.left >> blockShift_; b <= (run.right - 1) >> blockShift_; ++b)
    blocks |= std::uint64_t{1} << b;
  for (int row = run.from; row < run.to; ++row) {
    QRgb* line = reinterpret_cast<QRgb*>(bits + row * stride);
    std::fill(line + run.left, line + run.right, colour);
    rowBlocks_[row] |= blocks;
  }
}

// A layer's lines as one-pixel traces through the centres of their pixels,
// its texts as legends in their inks.
void ScreenRaster::FillOverlay(const OverlayLayer& layer, const QFont& font, const ScreenLook& look,
                               int lineWidth) {
  TracePoints points;
  for (const OverlayLayer::Line& line : layer.lines) {
    points.clear();
    for (int i = 0; i < line.count; ++i)
      points.append(QPointF(layer.points[line.first + i]) + QPointF(0.5, 0.5));
    FillTrace(points, lineWidth, InkColour(line.ink, look).rgb());
  }
  for (int i = 0; i < layer.textCount; ++i) {
    const OverlayLayer::Text& text = layer.texts[i];
    DrawLegend({&text.text, text.box, text.ascent}, font, InkColour(text.ink, look).rgb(),
               look.background.rgb());
  }
}

const QImage& ScreenRaster::Draw(const ScreenScene& scene, qreal scale, const ScreenLook& look) {
  PrepareGraticule(scene, scale, look);
  Restore();
  if (scene.teaching) {
    FillOverlay(scene.teaching->references, scene.font, look, look.referenceWidth);
    FillOverlay(scene.teaching->capture, scene.font, look);
    FillOverlay(scene.teaching->fit, scene.font, look);
  }
  TracePoints points;
  const int penWidth = TracePenWidth(scene);
  for (const ChannelTrace& trace : kChannelTraces) {
    const int channel = static_cast<int>(trace.channel);
    if (!scene.settings.checked[channel]) continue;
    TraceOutline(points, scene, trace);
    const QRgb colour = look.traces[channel].rgb();
    if (look.dashed[channel])
      DashPieces(points, penWidth,
                 [&](const TracePoints& dash) { FillTrace(dash, penWidth, colour); });
    else
      FillTrace(points, penWidth, colour);
  }
  if (scene.teaching) FillOverlay(scene.teaching->aids, scene.font, look);
  if (const std::optional<CursorShape> cursor = Cursor(scene)) {
    FillRect(cursor->vertical, look.cursor.rgb());
    if (cursor->horizontal) FillRect(*cursor->horizontal, look.cursor.rgb());
  }
  DrawMeasureCursors(scene, look);
  if (scene.withLegends)
    for (const Legend& legend : Legends(scene))
      DrawLegend(legend, scene.font, look.legendText.rgb(), look.legendBox.rgb());
  if (scene.teaching) {
    FillOverlay(scene.teaching->key, scene.font, look);
    FillOverlay(scene.teaching->captureKey, scene.font, look);
  }
  return frame_;
}

void ScreenRaster::DrawMeasureCursors(const ScreenScene& scene, const ScreenLook& look) {
  const std::optional<MeasureShapes> shapes = MeasureCursors(scene);
  if (!shapes) return;
  const QRgb colour = look.measure.rgb(), background = look.background.rgb();
  for (const QRectF& dash : shapes->dashes) FillRect(dash, colour);
  FillRect(shapes->box, background);
  for (const QRectF& side : shapes->frame) FillRect(side, colour);
  for (qsizetype i = 0; i < shapes->texts.size(); ++i) {
    const bool reversed = i == shapes->activeLabel;
    DrawLegend(shapes->texts[i], scene.font, reversed ? background : colour,
               reversed ? colour : background);
  }
}

QImage RenderScreen(const ScreenScene& scene, qreal scale, const ScreenLook& look) {
  ScreenRaster raster;
  QImage image = raster.Draw(scene, std::max<qreal>(1, scale), look);
  // 96 dots per inch on the screen, so every scale prints at the same size.
  constexpr qreal kScreenDotsPerMetre = 3780;
  const int dots = static_cast<int>(std::lround(kScreenDotsPerMetre * image.devicePixelRatio()));
  image.setDotsPerMeterX(dots);
  image.setDotsPerMeterY(dots);
  return image;
}

}  // namespace scope
