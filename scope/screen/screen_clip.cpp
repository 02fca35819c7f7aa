#include "scope/screen/screen_clip.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace scope {

namespace {

// Far enough out that clamping to it changes nothing drawn, near enough
// that products of coordinates stay exact to far below a pixel.
constexpr qreal kFar = 1e9;

qreal Held(qreal v) { return std::clamp(v, -kFar, kFar); }

bool Finite(const QPointF& p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

QPointF Nearest(const QPointF& p, const QRectF& bounds) {
  return {std::clamp(p.x(), bounds.left(), bounds.right()),
          std::clamp(p.y(), bounds.top(), bounds.bottom())};
}

bool OnEdge(const QPointF& p, const QRectF& bounds) {
  return p.x() == bounds.left() || p.x() == bounds.right() || p.y() == bounds.top() ||
         p.y() == bounds.bottom();
}

// Whether b lies on the same edge of the bounds as a and c, so that it can
// be left out of a run along that edge.
bool OnOneEdge(const QPointF& a, const QPointF& b, const QPointF& c, const QRectF& bounds) {
  const auto same = [&](qreal (QPointF::*coordinate)() const, qreal edge) {
    return (a.*coordinate)() == edge && (b.*coordinate)() == edge && (c.*coordinate)() == edge;
  };
  return same(&QPointF::x, bounds.left()) || same(&QPointF::x, bounds.right()) ||
         same(&QPointF::y, bounds.top()) || same(&QPointF::y, bounds.bottom());
}

// Only points on the edges, where the pen shows nothing, are merged: the
// line inside keeps every point, repeated ones too.
void Append(ClippedLine& out, const QPointF& p, const QRectF& bounds) {
  const QPointF q = Nearest(p, bounds);
  if (!out.isEmpty() && out.back() == q && OnEdge(q, bounds)) return;
  if (out.size() >= 2 && OnOneEdge(out[out.size() - 2], out.back(), q, bounds)) {
    out.back() = q;
    return;
  }
  out.append(q);
}

}  // namespace

QRectF ClipBounds(const QRectF& screen, const QTransform& toDevice, qreal penWidth) {
  const qreal scale = std::max(std::abs(toDevice.m11()), std::abs(toDevice.m22()));
  const qreal margin = 3 * penWidth * scale + 2;
  const QRectF device = toDevice.mapRect(screen).adjusted(-margin, -margin, margin, margin);
  bool invertible = false;
  const QTransform toLogical = toDevice.inverted(&invertible);
  if (!invertible)
    return screen.adjusted(-3 * penWidth - 2, -3 * penWidth - 2, 3 * penWidth + 2,
                           3 * penWidth + 2);
  return toLogical.mapRect(device);
}

// Projecting onto the bounds is affine within each of the nine regions that
// their four lines make, so once a segment is cut at those lines, its held
// form is the segment between its held ends.
void ClipPolyline(const QPointF* points, qsizetype count, const QRectF& bounds, ClippedLine& out) {
  out.clear();
  bool started = false;
  QPointF previous;
  for (qsizetype i = 0; i < count; ++i) {
    if (!Finite(points[i])) continue;
    const QPointF p(Held(points[i].x()), Held(points[i].y()));
    if (started) {
      // The crossings of the segment previous → p with the four lines.
      std::array<qreal, 4> cuts{};
      int n = 0;
      const QPointF d = p - previous;
      const auto cross = [&](qreal from, qreal delta, qreal line) {
        if (delta == 0) return;
        const qreal t = (line - from) / delta;
        if (t > 0 && t < 1) cuts[n++] = t;
      };
      cross(previous.x(), d.x(), bounds.left());
      cross(previous.x(), d.x(), bounds.right());
      cross(previous.y(), d.y(), bounds.top());
      cross(previous.y(), d.y(), bounds.bottom());
      for (int k = 1; k < n; ++k)  // at most four: in order by insertion
        for (int j = k; j > 0 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);
      for (int k = 0; k < n; ++k) Append(out, previous + d * cuts[k], bounds);
    }
    Append(out, p, bounds);
    previous = p;
    started = true;
  }
}

QRectF ClipRect(const QRectF& rect, const QRectF& bounds) {
  if (!std::isfinite(rect.left()) || !std::isfinite(rect.top()) || !std::isfinite(rect.width()) ||
      !std::isfinite(rect.height()))
    return {};
  return rect.intersected(bounds);
}

}  // namespace scope
