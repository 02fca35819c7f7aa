/*
 * Paints a ScreenScene as vector shapes, from the back to the front: PaintScreen lays down
 * background and graticule, then references, capture, fit, traces, aids and cursors, and the
 * legends and keys last. Curves come from one of two sources, the analytic solution when
 * scene.analyticCurves is set or else the tabulated rows and the overlay's pixels. Either way they
 * are clipped to Bounds before they reach the painter. The helpers set the pen, brush, font and
 * hints they need and leave them set, so PaintScreen wraps the whole in save and restore.
 */
#include "scope/screen/screen_render_scaled.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

#include "scope/screen/screen_clip.h"
#include "scope/screen/screen_shapes.h"
#include "scope/screen/screen_vector_curves.h"
#include "scope/teaching/reference_curves.h"

namespace scope {

namespace {

// The screen's rectangle a pen of this width draws in, as the painter maps it.
QRectF Bounds(const QPainter& painter, const ScreenScene& scene, qreal penWidth) {
  // The result depends on the painter's transform at the moment of the call, so bounds taken
  // before a change of transform must not be used after it.
  return ClipBounds(QRectF(0, 0, scene.width, scene.height), painter.deviceTransform(), penWidth);
}

void PaintTraces(QPainter& painter, const ScreenScene& scene, const ScreenLook& look,
                 qreal tolerance) {
  QPen pen(Qt::black, TracePenWidth(scene));
  // Taken once for all channels, since the loop changes only the colour and dashes of the pen, not
  // its width.
  const QRectF bounds = Bounds(painter, scene, pen.widthF());
  pen.setCapStyle(Qt::SquareCap);
  pen.setJoinStyle(Qt::RoundJoin);
  painter.setBrush(Qt::NoBrush);
  TracePoints points;
  std::vector<QPointF> analytic;
  std::optional<CurveFrame> frame;
  if (scene.analyticCurves) frame = FrameOf(scene);
  // The same rule as the tabulated outlines follow: a pen 3 wide runs through 0.5, a pen 2 wide
  // through 0, so both sources put a trace in the same place.
  const qreal centre = TracePenWidth(scene) % 2 ? 0.5 : 0.0;
  ClippedLine held;
  for (const ChannelTrace& trace : kChannelTraces) {
    const int channel = static_cast<int>(trace.channel);
    if (!scene.settings.checked[channel]) continue;
    if (frame) {
      AnalyticTraceOutline(analytic, *frame, trace, centre, tolerance);
      ClipPolyline(analytic.data(), static_cast<qsizetype>(analytic.size()), bounds, held);
    } else {
      TraceOutline(points, scene, trace);
      ClipPolyline(points.data(), points.size(), bounds, held);
    }
    pen.setColor(look.traces[channel]);
    // The pen is shared by the channels, so the solid style must be set again, or a channel after
    // a dashed one would be dashed too. QPen counts the pattern in pen widths, so the dashes grow
    // with the pen.
    if (look.dashed[channel])
      pen.setDashPattern({kDashOn, kDashOff});
    else
      pen.setStyle(Qt::SolidLine);
    painter.setPen(pen);
    // One polyline a channel, even when it is held off the screen: the SVG
    // names them in this order.
    painter.drawPolyline(held.data(), static_cast<int>(held.size()));
  }
}

// The references from their kept circuits' solutions, as the screen dashes
// them: a run of columns on, then off, each reference its own.
void PaintAnalyticReferences(QPainter& painter, const ScreenScene& scene, const ScreenLook& look,
                             qreal tolerance) {
  QPen pen(Qt::black, 1);
  pen.setCapStyle(Qt::SquareCap);
  pen.setJoinStyle(Qt::RoundJoin);
  painter.setBrush(Qt::NoBrush);
  const QRectF bounds = Bounds(painter, scene, pen.widthF());
  std::vector<QPointF> points;
  ClippedLine held;
  const std::span<const KeptCircuit> kept = scene.references->KeptCircuits();
  // The index picks the dash as well as the circuit, so a reference's dashes follow from its place
  // in the kept list.
  for (int r = 0; r < static_cast<int>(kept.size()); ++r) {
    const CurveFrame frame = FrameOf(scene, kept[r].circuit, kept[r].kind);
    const ReferenceDash dash = DashOf(r);
    for (const ChannelTrace& trace : kChannelTraces) {
      if (!scene.settings.checked[static_cast<int>(trace.channel)]) continue;
      // A trace with a Fixed start stays in place while the others move by the frame's shift.
      const bool shifted = scene.settings.shiftApplied && trace.start != TraceStart::Fixed;
      const double shift = shifted ? static_cast<double>(frame.shift) : 0;
      pen.setColor(InkColour(Ink{Ink::Kind::Reference, trace.channel}, look));
      painter.setPen(pen);
      // One path of dashes a reference's channel: an SVG's polylines are
      // the live traces alone, which it names in their order.
      QPainterPath dashes;
      // Both ends of a run are included, and the last run is cut at lastColumn. Were a dash 4 on
      // and 3 off with lastColumn 9, the runs would be columns 0 to 3 and 7 to 9. The sum of on
      // and off must be above zero for the loop to end.
      for (int start = 0; start <= frame.lastColumn; start += dash.on + dash.off) {
        const int end = std::min(start + dash.on, frame.lastColumn + 1) - 1;
        points.clear();
        AnalyticRun(points, frame, trace.channel, start, end, shift, tolerance);
        ClipPolyline(points.data(), static_cast<qsizetype>(points.size()), bounds, held);
        // A run clipped to nothing has no held[0] to move to, and a single point makes no line.
        if (held.size() < 2) continue;
        dashes.moveTo(held[0]);
        for (qsizetype k = 1; k < held.size(); ++k) dashes.lineTo(held[k]);
      }
      painter.drawPath(dashes);
    }
  }
}

// The box is filled over the dashed lines before its frame and texts are drawn, so the lines do
// not run through the readout.
void PaintMeasureCursors(QPainter& painter, const ScreenScene& scene, const ScreenLook& look) {
  const std::optional<MeasureShapes> shapes = MeasureCursors(scene);
  if (!shapes) return;
  for (const QRectF& dash : shapes->dashes) painter.fillRect(dash, look.measure);
  painter.fillRect(shapes->box, look.background);
  for (const QRectF& side : shapes->frame) painter.fillRect(side, look.measure);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setFont(scene.font);
  for (qsizetype i = 0; i < shapes->texts.size(); ++i) {
    const Legend& text = shapes->texts[i];
    // activeLabel is 0 or 1, the places of the two cursor labels, so the readout lines after them
    // are not reversed.
    const bool reversed = i == shapes->activeLabel;
    painter.fillRect(text.box, reversed ? look.measure : look.background);
    painter.setPen(reversed ? look.background : look.measure);
    // drawText takes the baseline, not the top: a box at row 10 with an ascent of 12 puts it at
    // row 22.
    painter.drawText(QPoint(text.box.left(), text.box.top() + text.ascent), *text.text);
  }
}

// The capture's fitted curve from its function, dashed as the screen's
// fit layer is (the same runs, so that the SVG names each dash).
void PaintAnalyticFit(QPainter& painter, const ScreenScene& scene, const ScreenLook& look,
                      qreal tolerance) {
  // The caller must have checked that scene.fit is not null, as PaintScreen does.
  const model::CaptureFit& fit = *scene.fit;
  const CaptureFrame& frame = scene.captureFrame;
  // Written as a negated comparison so that a NaN is turned away along with zero and negative
  // values.
  if (!fit.converged || !(frame.secondsPerColumn > 0)) return;
  QPen pen(InkColour(Ink{Ink::Kind::Capture}, look), 1);
  pen.setCapStyle(Qt::SquareCap);
  pen.setJoinStyle(Qt::RoundJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  const QRectF bounds = Bounds(painter, scene, pen.widthF());
  std::vector<QPointF> points;
  ClippedLine held;
  // Dashes are counted from the shifted origin, or from column 0 when the shift is negative: a
  // shift of 40 starts at 40, one of -12 at 0.
  const std::int64_t start = std::max<std::int64_t>(0, frame.shift);
  for (std::int64_t x = start; x <= frame.width; x += kFitDashOn + kFitDashOff) {
    const std::int64_t end = std::min<std::int64_t>(x + kFitDashOn - 1, frame.width);
    points.clear();
    AnalyticFitRun(points, fit, frame, static_cast<double>(x), static_cast<double>(end), tolerance);
    ClipPolyline(points.data(), static_cast<qsizetype>(points.size()), bounds, held);
    // A run of one column, as when x lands on frame.width, has no length to stroke and is drawn as
    // a point, unless clipping has removed it.
    if (end == x) {
      if (!held.isEmpty()) painter.drawPoint(held[0]);
    } else {
      painter.drawPolyline(held.data(), static_cast<int>(held.size()));
    }
  }
}

// A layer's lines through the centres of their pixels, one pixel wide (or
// the look's width) with square ends, so that the first and last pixels are
// covered; its texts on their boxes.
void PaintOverlayLayer(QPainter& painter, const ScreenScene& scene, const OverlayLayer& layer,
                       const ScreenLook& look, int lineWidth = 1) {
  QPen pen(Qt::black, lineWidth);
  pen.setCapStyle(Qt::SquareCap);
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setBrush(Qt::NoBrush);
  const QRectF bounds = Bounds(painter, scene, pen.widthF());
  // The vector drawings of files and paper put each point where it truly
  // lies; the projector view and the window keep the screen's pixels.
  const bool exact = scene.analyticCurves && layer.exact.size() == layer.points.size();
  QVarLengthArray<QPointF, model::kCurveEntries + 2> points;
  ClippedLine held;
  for (const OverlayLayer::Line& line : layer.lines) {
    if (line.count == 0) continue;
    points.clear();
    for (int i = 0; i < line.count; ++i)
      points.append((exact ? layer.exact[line.first + i] : QPointF(layer.points[line.first + i])) +
                    QPointF(0.5, 0.5));
    pen.setColor(InkColour(line.ink, look));
    painter.setPen(pen);
    ClipPolyline(points.data(), points.size(), bounds, held);
    // One held point can also be what clipping left of a longer line, so a dot is drawn only for a
    // line that had a single point, inside the bounds. An empty result goes to drawPolyline, which
    // draws nothing for fewer than two points.
    if (held.size() == 1) {
      if (bounds.contains(points[0]) && points.size() == 1) painter.drawPoint(held[0]);
    } else {
      painter.drawPolyline(held.data(), static_cast<int>(held.size()));
    }
  }
  if (layer.textCount == 0) return;
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setFont(scene.font);
  for (int i = 0; i < layer.textCount; ++i) {
    const OverlayLayer::Text& text = layer.texts[i];
    painter.fillRect(text.box, look.background);
    painter.setPen(InkColour(text.ink, look));
    painter.drawText(QPoint(text.box.left(), text.box.top() + text.ascent), text.text);
  }
}

}  // namespace

// Changes the painter's text hint, font and pen without restoring them, so a caller that needs the
// old ones must save them. scene.withLegends is not looked at here: PaintScreen tests it, and a
// direct call draws the legends regardless.
void PaintLegends(QPainter& painter, const ScreenScene& scene, const ScreenLook& look) {
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setFont(scene.font);
  painter.setPen(look.legendText);
  for (const Legend& legend : Legends(scene)) {
    painter.fillRect(legend.box, look.legendBox);
    painter.drawText(QPoint(legend.box.left(), legend.box.top() + legend.ascent), *legend.text);
  }
}

void PaintScreen(QPainter& painter, const ScreenScene& scene, const ScreenLook& look) {
  painter.save();
  const QRect screen(0, 0, scene.width, scene.height);
  // Intersecting keeps a clip the caller has already set, which a plain replacement would drop.
  painter.setClipRect(screen, Qt::IntersectClip);
  // Smooth shapes wherever a screen pixel does not span a whole number of
  // device pixels (paper, preview), crisp ones where it does.
  const qreal deviceScale =
      painter.device()->devicePixelRatioF() * std::abs(painter.worldTransform().m11());
  // A ratio of 2 under a transform of 1 gives 2, and edges fall on device pixels; 1.5 does not,
  // and the rectangles are smoothed.
  const bool wholeScale = deviceScale == std::round(deviceScale);
  painter.setRenderHint(QPainter::Antialiasing, !wholeScale);
  painter.fillRect(screen, look.background);
  const auto graticule = GraticuleRects(scene.width, scene.height);
  // Without this the rectangles would also be outlined by the current pen and come out wider than
  // their one pixel.
  painter.setPen(Qt::NoPen);
  painter.setBrush(look.graticule);
  painter.drawRects(graticule.data(), static_cast<int>(graticule.size()));
  // Curves are smoothed at any scale; the upright cursor rectangles further down go back to the
  // rule of the whole scale.
  painter.setRenderHint(QPainter::Antialiasing, true);
  // The argument is a device pixel's size in logical pixels, 0.5 at a scale of 2. The floor avoids
  // a division by zero when m11 is 0, as under a quarter turn.
  const qreal tolerance = CurveTolerance(1 / std::max<qreal>(deviceScale, 1E-6));
  if (scene.analyticCurves && scene.references)
    PaintAnalyticReferences(painter, scene, look, tolerance);
  else if (scene.teaching)
    PaintOverlayLayer(painter, scene, scene.teaching->references, look, look.referenceWidth);
  if (scene.teaching) {
    PaintOverlayLayer(painter, scene, scene.teaching->capture, look);
    // The fit is drawn from one source only; drawing both would lay two sets of dashes over each
    // other.
    if (scene.analyticCurves && scene.fit)
      PaintAnalyticFit(painter, scene, look, tolerance);
    else
      PaintOverlayLayer(painter, scene, scene.teaching->fit, look);
  }
  PaintTraces(painter, scene, look, tolerance);
  if (scene.teaching) PaintOverlayLayer(painter, scene, scene.teaching->aids, look);
  painter.setRenderHint(QPainter::Antialiasing, !wholeScale);
  // The cursor can lie far off the screen after a shift, so its rectangles are cut to the bounds
  // before they are filled.
  if (const std::optional<CursorShape> cursor = Cursor(scene)) {
    const QRectF bounds = Bounds(painter, scene, TracePenWidth(scene));
    painter.fillRect(ClipRect(cursor->vertical, bounds), look.cursor);
    if (cursor->horizontal) painter.fillRect(ClipRect(*cursor->horizontal, bounds), look.cursor);
  }
  PaintMeasureCursors(painter, scene, look);
  if (scene.withLegends) PaintLegends(painter, scene, look);
  if (scene.teaching) {
    PaintOverlayLayer(painter, scene, scene.teaching->key, look);
    PaintOverlayLayer(painter, scene, scene.teaching->captureKey, look);
  }
  painter.restore();
}

}  // namespace scope
