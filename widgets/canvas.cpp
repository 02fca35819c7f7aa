#include "widgets/canvas.h"

#include <QFontMetrics>
#include <QLineF>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace widgets {

namespace {

// Points beyond this distance from the surface are clipped by hand; the
// raster engine keeps coordinates in fixed point and must not see them.
constexpr int kSafeMargin = 4096;

// The raster engine paints a one-pixel line along its main axis from the
// lower coordinate up to, not including, the higher one, whatever the
// direction. A line running towards lower coordinates would then lose its
// start pixel and paint its end pixel.
bool RunsBackwards(QPoint from, QPoint to) {
  const int dx = to.x() - from.x(), dy = to.y() - from.y();
  return std::abs(dy) > std::abs(dx) ? dy < 0 : dx < 0;
}

// The same line moved one step back along itself: the engine then paints the
// start pixel down to the end's neighbour.
QLineF SteppedBack(QPoint from, QPoint to) {
  const int steps = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
  const QPointF step = QPointF(from - to) / steps;
  return QLineF(QPointF(from) + step, QPointF(to) + step);
}

}  // namespace

TCanvas::TCanvas(int width, int height) : image_(width, height, QImage::Format_RGB32) {
  image_.fill(Qt::black);
  pending_.reserve(1024);
}

void TCanvas::Begin() {
  if (sessions_++ > 0) return;
  painter_.begin(&image_);
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::TextAntialiasing, true);
  painter_.setFont(font_);
  ApplyPen();
}

void TCanvas::End() {
  if (--sessions_ > 0) return;
  Flush();
  painter_.end();
}

void TCanvas::ApplyPen() {
  if (!painter_.isActive()) return;
  QPen pen(penColor_, penWidth_ <= 1 ? 1 : penWidth_, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
  pen.setCosmetic(true);
  painter_.setPen(pen);
}

void TCanvas::SetPenWidth(int width) {
  if (width == penWidth_) return;
  Flush();
  penWidth_ = width;
  ApplyPen();
}

void TCanvas::SetPenColor(const QColor& color) {
  if (color == penColor_) return;
  Flush();
  penColor_ = color;
  ApplyPen();
}

void TCanvas::SetFont(const QFont& font) {
  font_ = font;
  if (painter_.isActive()) painter_.setFont(font_);
}

void TCanvas::Flush() {
  if (pending_.size() >= 2 && painter_.isActive()) painter_.drawPolyline(pending_);
  pending_.resize(0);
}

bool TCanvas::Inside(const QPoint& p) const {
  return p.x() > -kSafeMargin && p.y() > -kSafeMargin && p.x() < Width() + kSafeMargin &&
         p.y() < Height() + kSafeMargin;
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  const Session session(*this);
  Flush();
  const QRect area(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
  painter_.fillRect(area, brushColor_);
  painter_.setBrush(Qt::NoBrush);
  painter_.drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

void TCanvas::MoveTo(int x, int y) {
  Flush();
  penPos_ = QPoint(x, y);
}

void TCanvas::LineTo(int x, int y) {
  const Session session(*this);
  const QPoint to(x, y);
  if (!Inside(penPos_) || !Inside(to)) {
    Flush();
    DrawClipped(penPos_, to);
  } else if (penWidth_ <= 1 && RunsBackwards(penPos_, to)) {
    Flush();
    DrawSegment(penPos_, to);
  } else {
    if (pending_.isEmpty()) pending_.append(penPos_);
    pending_.append(to);
  }
  penPos_ = to;
}

// Liang-Barsky clipping against the surface grown by a margin; what remains
// lies within the safe range and is drawn as one segment.
void TCanvas::DrawClipped(QPoint from, QPoint to) {
  const double margin = 64;
  const double xmin = -margin, ymin = -margin;
  const double xmax = Width() + margin, ymax = Height() + margin;
  const double x0 = from.x(), y0 = from.y();
  const double dx = double(to.x()) - x0, dy = double(to.y()) - y0;
  double t0 = 0, t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 - xmin, xmax - x0, y0 - ymin, ymax - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      if (t > t1) return;
      if (t > t0) t0 = t;
    } else {
      if (t < t0) return;
      if (t < t1) t1 = t;
    }
  }
  const QPoint a(int(std::lround(x0 + t0 * dx)), int(std::lround(y0 + t0 * dy)));
  const QPoint b(int(std::lround(x0 + t1 * dx)), int(std::lround(y0 + t1 * dy)));
  DrawSegment(a, b);
}

void TCanvas::DrawSegment(QPoint from, QPoint to) {
  if (from == to) return;
  if (penWidth_ <= 1 && RunsBackwards(from, to)) {
    painter_.drawLine(SteppedBack(from, to));
  } else {
    painter_.drawLine(from, to);
  }
}

void TCanvas::TextOut(int x, int y, QStringView text) {
  const Session session(*this);
  Flush();
  const QFontMetrics metrics(font_);
  const QString string = text.toString();
  painter_.fillRect(QRect(x, y, metrics.horizontalAdvance(string), metrics.height()), brushColor_);
  painter_.setPen(fontColor_);
  painter_.drawText(x, y + metrics.ascent(), string);
  ApplyPen();
}

}  // namespace widgets
