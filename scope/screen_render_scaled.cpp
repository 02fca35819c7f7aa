#include "scope/screen_render_scaled.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "scope/screen_geometry.h"

namespace scope {

namespace {

// A pen of width w stamps w × w pixels starting w div 2 before the point, so
// its centre line runs through the pixel's middle for odd widths and along
// its top-left edge for even ones.
qreal PenCentre(int penWidth) { return penWidth % 2 ? 0.5 : 0.0; }

// Rows held far off the screen are brought within what the rasteriser takes
// at any scale; the slope this changes is below a millionth of a pixel on
// the screen.
constexpr qreal kFar = 1 << 20;
qreal Coordinate(std::int64_t value) { return std::clamp(static_cast<qreal>(value), -kFar, kFar); }

void PaintGraticule(QPainter& painter, int width, int height, const QColor& colour) {
  // Each line and tick is the run of squares the screen's one-pixel pen
  // paints: its start pixel up to, not including, its end point.
  constexpr int kCount =
      kHorizontalLineCount + kVerticalAxisTickCount + kVerticalLineCount + kHorizontalAxisTickCount;
  std::array<QRect, kCount> rects;
  int n = 0;
  for (int i = 0; i < kHorizontalLineCount; ++i)
    rects[n++] = QRect(0, GridRow(i, height), width, 1);
  const TickSpan tickColumns = VerticalAxisTickColumns(width);
  for (int i = 0; i < kVerticalAxisTickCount; ++i)
    rects[n++] =
        QRect(tickColumns.from, AxisTickRow(i, height), tickColumns.to - tickColumns.from, 1);
  for (int i = 0; i < kVerticalLineCount; ++i)
    rects[n++] = QRect(GridColumn(i, width), 0, 1, height);
  const TickSpan tickRows = HorizontalAxisTickRows(height);
  for (int i = 0; i < kHorizontalAxisTickCount; ++i)
    rects[n++] = QRect(AxisTickColumn(i, width), tickRows.from, 1, tickRows.to - tickRows.from);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawRects(rects.data(), n);
}

// The points of one trace, in the order the screen's pen visits them.
using TracePoints = QVarLengthArray<QPointF, model::kCurveEntries + 2>;

void TraceOutline(TracePoints& points, const model::CurveTable& rows, TraceStart start,
                  bool shiftApplied, std::int64_t shift, std::int64_t zeroRow, int last,
                  qreal centre) {
  const bool shifted = shiftApplied && start != TraceStart::Fixed;
  const std::int64_t s = shifted ? shift : 0;
  const auto at = [centre](std::int64_t x, std::int64_t y) {
    return QPointF(Coordinate(x) + centre, Coordinate(y) + centre);
  };
  points.clear();
  if (shifted && start == TraceStart::LeadIn) {
    points.append(at(0, zeroRow));
    points.append(at(s, zeroRow));
  } else if (shifted) {
    points.append(at(s, zeroRow));
  } else {
    points.append(at(0, rows[1]));
  }
  for (int x = 0; x <= last; ++x) points.append(at(x + s, rows[x]));
}

QPen TracePen(const QColor& colour, int width) {
  QPen pen(colour, width);
  pen.setCapStyle(Qt::SquareCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

void PaintTraces(QPainter& painter, const ScreenScene& scene, const ScreenLook& look) {
  const TraceSettings& settings = scene.settings;
  const int last = std::clamp(scene.width, 1, model::kCurveEntries - 1);
  const std::int64_t zeroRow = ZeroRow(scene.height, scene.state->Decalage_Vertical);
  const std::int64_t shift =
      settings.shiftApplied ? std::int64_t{scene.state->Decalage_Horizontal} : 0;
  const int penWidth = std::max(1, settings.penWidth);
  const qreal centre = PenCentre(penWidth);

  painter.setBrush(Qt::NoBrush);
  TracePoints points;
  for (const ChannelTrace& trace : kChannelTraces) {
    const int channel = static_cast<int>(trace.channel);
    if (!settings.checked[channel]) continue;
    TraceOutline(points, scene.tables->*trace.table, trace.start, settings.shiftApplied, shift,
                 zeroRow, last, centre);
    painter.setPen(TracePen(look.traces[channel], penWidth));
    painter.drawPolyline(points.data(), static_cast<int>(points.size()));
  }
}

void PaintCursor(QPainter& painter, const ScreenScene& scene, const ScreenLook& look) {
  const TraceSettings& settings = scene.settings;
  if (!settings.trackingOn) return;
  const int last = std::clamp(scene.width, 1, model::kCurveEntries - 1);
  const std::int64_t shift =
      settings.shiftApplied ? std::int64_t{scene.state->Decalage_Horizontal} : 0;
  const int penWidth = std::max(1, settings.penWidth);
  // The cursor's lines are straight: the run of the screen's pen squares,
  // from w div 2 before the line, across the whole screen.
  const int p = std::clamp(settings.trackingColumn, 0, last);
  const int before = penWidth / 2;
  painter.setPen(Qt::NoPen);
  painter.setBrush(look.cursor);
  painter.drawRect(
      QRectF(Coordinate(p + shift) - before, -before, penWidth, scene.height + penWidth));
  if (const model::CurveTable* followed = FollowedTable(*scene.tables, settings.followed))
    painter.drawRect(
        QRectF(-before, Coordinate((*followed)[p]) - before, scene.width + penWidth, penWidth));
}

void PaintLegend(QPainter& painter, QPoint at, const QString& text, const QFontMetrics& metrics,
                 const ScreenLook& look) {
  if (text.isEmpty()) return;
  // The box of the screen's text layout, in logical pixels, whatever the
  // device's own text metrics are.
  painter.fillRect(QRect(at, QSize(std::max(1, metrics.horizontalAdvance(text)), metrics.height())),
                   look.legendBox);
  painter.drawText(QPoint(at.x(), at.y() + metrics.ascent()), text);
}

void PaintLegends(QPainter& painter, const ScreenScene& scene, const ScreenLook& look) {
  const OscilloState& state = *scene.state;
  const QFontMetrics metrics(scene.font);
  painter.setFont(scene.font);
  painter.setPen(look.legendText);
  PaintLegend(painter, state.Position_TexteTemps, state.Texte_TempsDiv, metrics, look);
  PaintLegend(painter, state.Position_TexteVolts, state.Texte_VoltsDiv, metrics, look);
  if (scene.settings.trackingOn)
    PaintLegend(painter, TrackingTextPosition(state.Position_TexteTemps), state.Texte_Tracking,
                metrics, look);
}

}  // namespace

void PaintScreen(QPainter& painter, const ScreenScene& scene, const ScreenLook& look) {
  painter.save();
  const QRect screen(0, 0, scene.width, scene.height);
  painter.setClipRect(screen, Qt::IntersectClip);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.fillRect(screen, look.background);
  PaintGraticule(painter, scene.width, scene.height, look.graticule);
  // Smooth traces wherever a screen pixel spans several device pixels; at
  // one device pixel per screen pixel they stay on the screen's pixels.
  const qreal deviceScale =
      painter.device()->devicePixelRatioF() * std::abs(painter.worldTransform().m11());
  painter.setRenderHint(QPainter::Antialiasing, deviceScale > 1);
  PaintTraces(painter, scene, look);
  painter.setRenderHint(QPainter::Antialiasing, false);
  PaintCursor(painter, scene, look);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  PaintLegends(painter, scene, look);
  painter.restore();
}

QImage RenderScreen(const ScreenScene& scene, qreal scale, const ScreenLook& look) {
  scale = std::max<qreal>(1, scale);
  QImage image(static_cast<int>(std::ceil(scene.width * scale)),
               static_cast<int>(std::ceil(scene.height * scale)), QImage::Format_RGB32);
  image.setDevicePixelRatio(scale);
  // 96 dots per inch on the screen, so every scale prints at the same size.
  constexpr qreal kScreenDotsPerMetre = 3780;
  image.setDotsPerMeterX(static_cast<int>(std::lround(kScreenDotsPerMetre * scale)));
  image.setDotsPerMeterY(static_cast<int>(std::lround(kScreenDotsPerMetre * scale)));
  QPainter painter(&image);
  PaintScreen(painter, scene, look);
  return image;
}

}  // namespace scope
