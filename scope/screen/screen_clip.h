#pragma once

#include <QPointF>
#include <QRectF>
#include <QTransform>
#include <QVarLengthArray>

#include "model/curve_tables.h"

namespace scope {

/// Qt strokes a path over its whole extent before its clip applies: a
/// ringing trace whose rows swing tens of thousands of pixels off the
/// screen takes it minutes, or for ever, to stroke. Every path a painter
/// draws of the screen is therefore brought inside the screen first.

/// The rectangle a drawing's paths are held to, in the logical pixels the
/// painter draws in: the screen's rectangle in device pixels (through
/// toDevice, a scale and a translation), widened on each side by three
/// widths of the pen and two pixels, so that no cap, round join or mitre of
/// a path held on its edge reaches the screen, then mapped back.
QRectF ClipBounds(const QRectF& screen, const QTransform& toDevice, qreal penWidth);

/// A polyline held inside bounds, in the same order: each segment is cut
/// where it crosses one of the bounds' four lines, and every point is then
/// brought to the nearest point of the bounds. Inside the bounds the line
/// is the same, point for point; outside, it runs along their edge, where
/// the pen reaches nothing shown. Runs of points on one edge are merged and
/// points that are not finite are left out. (A dash pattern's phase after
/// such a run follows the held line's length, not the original's.)
using ClippedLine = QVarLengthArray<QPointF, model::kCurveEntries + 8>;
void ClipPolyline(const QPointF* points, qsizetype count, const QRectF& bounds, ClippedLine& out);

/// A rectangle held inside bounds (empty when it lies outside them).
QRectF ClipRect(const QRectF& rect, const QRectF& bounds);

}  // namespace scope
