#include "widgets/canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace widgets {

namespace {

// Rounded quotient of a signed numerator by a positive denominator, an
// exact half going up: the minor coordinate of a one-pixel line.
std::int64_t RoundedQuotient(std::int64_t numerator, std::int64_t denominator) {
  std::int64_t twice = 2 * numerator + denominator;
  std::int64_t quotient = twice / (2 * denominator);
  if (twice % (2 * denominator) != 0 && twice < 0) --quotient;
  return quotient;
}

}  // namespace

TCanvas::TCanvas(int width, int height)
    : image_(width, height, QImage::Format_RGB32), width_(width), height_(height) {
  image_.fill(Qt::black);
  pixels_ = reinterpret_cast<QRgb*>(image_.bits());
}

QRgb* TCanvas::Pixels() {
  // A copy of the picture handed out shares its pixels: write to our own.
  if (!image_.isDetached()) pixels_ = reinterpret_cast<QRgb*>(image_.bits());
  return pixels_;
}

void TCanvas::SetPenWidth(int width) { penWidth_ = std::max(1, width); }

void TCanvas::SetFont(const QFont& font) {
  if (font == font_) return;
  font_ = font;
  for (TextBox& box : textBoxes_) box.text.clear();
}

void TCanvas::FillRect(int x1, int y1, int x2, int y2, QRgb color) {
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, width_);
  y2 = std::min(y2, height_);
  if (x1 >= x2 || y1 >= y2) return;
  QRgb* pixels = Pixels();
  for (int y = y1; y < y2; ++y)
    std::fill(pixels + y * width_ + x1, pixels + y * width_ + x2, color);
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  FillRect(x1, y1, x2, y2, brushColor_);
  // The outline runs round the covered area, its last pixel closing it; the
  // pen position is not moved.
  DrawSegment({x1, y1}, {x2 - 1, y1});
  DrawSegment({x2 - 1, y1}, {x2 - 1, y2 - 1});
  DrawSegment({x2 - 1, y2 - 1}, {x1, y2 - 1});
  DrawSegment({x1, y2 - 1}, {x1, y1});
}

void TCanvas::LineTo(int x, int y) {
  const QPoint to(x, y);
  DrawSegment(penPos_, to);
  penPos_ = to;
}

inline void TCanvas::Stamp(QRgb* pixels, int x, int y) {
  if (penWidth_ == 1) {
    if (unsigned(x) < unsigned(width_) && unsigned(y) < unsigned(height_))
      pixels[y * width_ + x] = penColor_;
    return;
  }
  const int offset = penWidth_ / 2;
  const int left = std::max(x - offset, 0), right = std::min(x - offset + penWidth_, width_);
  const int top = std::max(y - offset, 0), bottom = std::min(y - offset + penWidth_, height_);
  for (int row = top; row < bottom; ++row)
    for (int column = left; column < right; ++column) pixels[row * width_ + column] = penColor_;
}

// The one-pixel line steps along its main axis from the start up to, not
// including, the end; the other coordinate is the exact rounded value. Only
// the steps whose stamp can touch the surface are visited.
void TCanvas::DrawSegment(QPoint from, QPoint to) {
  const std::int64_t x0 = from.x(), y0 = from.y();
  const std::int64_t dx = std::int64_t(to.x()) - x0, dy = std::int64_t(to.y()) - y0;
  const std::int64_t steps = std::max(std::abs(dx), std::abs(dy));
  if (steps == 0) return;
  const bool alongX = std::abs(dx) >= std::abs(dy);
  const std::int64_t major0 = alongX ? x0 : y0;
  const std::int64_t direction = (alongX ? dx : dy) < 0 ? -1 : 1;
  const std::int64_t minorDelta = alongX ? dy : dx;
  const std::int64_t minor0 = alongX ? y0 : x0;
  const std::int64_t majorLimit = alongX ? width_ : height_;
  const std::int64_t minorLimit = alongX ? height_ : width_;
  const std::int64_t reach = penWidth_;  // a stamp reaches this far

  // Steps k in [0, steps) whose major coordinate lies on the surface.
  std::int64_t first = 0, last = steps - 1;
  if (direction > 0) {
    first = std::max(first, -reach - major0);
    last = std::min(last, majorLimit + reach - major0);
  } else {
    first = std::max(first, major0 - majorLimit - reach);
    last = std::min(last, major0 + reach);
  }
  if (first > last) return;

  QRgb* pixels = Pixels();
  if (minorDelta == 0) {  // straight lines, the graticule's
    if (minor0 < -reach || minor0 > minorLimit + reach) return;
    for (std::int64_t k = first; k <= last; ++k) {
      const int major = int(major0 + direction * k);
      if (alongX)
        Stamp(pixels, major, int(minor0));
      else
        Stamp(pixels, int(minor0), major);
    }
    return;
  }
  for (std::int64_t k = first; k <= last; ++k) {
    const std::int64_t minor = minor0 + RoundedQuotient(k * minorDelta, steps);
    if (minor < -reach || minor > minorLimit + reach) continue;
    const int major = int(major0 + direction * k);
    if (alongX)
      Stamp(pixels, major, int(minor));
    else
      Stamp(pixels, int(minor), major);
  }
}

const QImage& TCanvas::TextImage(QStringView text) {
  for (const TextBox& box : textBoxes_)
    if (!box.text.isEmpty() && box.color == fontColor_ && box.background == brushColor_ &&
        QStringView(box.text) == text)
      return box.image;
  TextBox& box = textBoxes_[nextTextBox_];
  nextTextBox_ = (nextTextBox_ + 1) % textBoxes_.size();
  box.text = text.toString();
  box.color = fontColor_;
  box.background = brushColor_;
  const QFontMetrics metrics(font_);
  box.image = QImage(std::max(1, metrics.horizontalAdvance(box.text)), metrics.height(),
                     QImage::Format_RGB32);
  box.image.fill(brushColor_);
  QPainter painter(&box.image);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setFont(font_);
  painter.setPen(QColor::fromRgb(fontColor_));
  painter.drawText(0, metrics.ascent(), box.text);
  return box.image;
}

void TCanvas::Blit(const QImage& box, int x, int y) {
  const int left = std::max(x, 0), right = std::min(x + box.width(), width_);
  const int top = std::max(y, 0), bottom = std::min(y + box.height(), height_);
  if (left >= right || top >= bottom) return;
  QRgb* pixels = Pixels();
  for (int row = top; row < bottom; ++row) {
    const QRgb* source = reinterpret_cast<const QRgb*>(box.constScanLine(row - y)) + (left - x);
    std::copy(source, source + (right - left), pixels + row * width_ + left);
  }
}

void TCanvas::TextOut(int x, int y, QStringView text) {
  if (text.isEmpty()) return;
  Blit(TextImage(text), x, y);
}

}  // namespace widgets
