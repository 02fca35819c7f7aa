#include "widgets/canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace widgets {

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

void TCanvas::FillRect(int x1, int y1, int x2, int y2, QRgb color, QRgb* pixels) {
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, width_);
  y2 = std::min(y2, height_);
  if (x1 >= x2 || y1 >= y2) return;
  if (x1 == 0 && x2 == width_) {  // whole rows are one run: the screen's blanking
    std::fill(pixels + y1 * width_, pixels + y2 * width_, color);
  } else if (x2 - x1 == 1) {  // a column: a vertical line of the graticule
    for (QRgb* pixel = pixels + y1 * width_ + x1; pixel < pixels + y2 * width_; pixel += width_)
      *pixel = color;
  } else {
    for (int y = y1; y < y2; ++y)
      std::fill(pixels + y * width_ + x1, pixels + y * width_ + x2, color);
  }
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  QRgb* pixels = Pixels();
  FillRect(x1, y1, x2, y2, brushColor_, pixels);
  // The outline runs round the covered area, its last pixel closing it; the
  // pen position is not moved.
  DrawSegment(pixels, {x1, y1}, {x2 - 1, y1});
  DrawSegment(pixels, {x2 - 1, y1}, {x2 - 1, y2 - 1});
  DrawSegment(pixels, {x2 - 1, y2 - 1}, {x1, y2 - 1});
  DrawSegment(pixels, {x1, y2 - 1}, {x1, y1});
}

void TCanvas::LineTo(int x, int y) {
  const QPoint to(x, y);
  DrawSegment(penPos_, to);
  penPos_ = to;
}

inline void TCanvas::Stamp(QRgb* pixels, int x, int y) {
  const int offset = penWidth_ / 2;
  const int left = std::max(x - offset, 0), right = std::min(x - offset + penWidth_, width_);
  const int top = std::max(y - offset, 0), bottom = std::min(y - offset + penWidth_, height_);
  for (int row = top; row < bottom; ++row)
    for (int column = left; column < right; ++column) pixels[row * width_ + column] = penColor_;
}

void TCanvas::DrawSegment(QPoint from, QPoint to) { DrawSegment(Pixels(), from, to); }

// A segment seen along its main axis, with how far the pen's square reaches
// beyond each pixel it is stamped on (a one-pixel pen reaches nowhere).
struct TCanvas::Walk {
  Walk(QPoint from, QPoint to, int width, int height, int penWidth) {
    const std::int64_t dx = std::int64_t(to.x()) - from.x(), dy = std::int64_t(to.y()) - from.y();
    steps = std::max(std::abs(dx), std::abs(dy));
    alongX = std::abs(dx) >= std::abs(dy);
    major0 = alongX ? from.x() : from.y();
    minor0 = alongX ? from.y() : from.x();
    direction = (alongX ? dx : dy) < 0 ? -1 : 1;
    minorDelta = alongX ? dy : dx;
    majorLimit = alongX ? width : height;
    minorLimit = alongX ? height : width;
    thin = penWidth == 1;
    before = thin ? 0 : penWidth / 2;
    after = thin ? 0 : penWidth - 1 - penWidth / 2;
  }

  /// Narrows [first, last] to the steps whose stamp covers a major
  /// coordinate on the surface, [0, majorLimit).
  void Visible(std::int64_t& first, std::int64_t& last) const {
    first = 0;
    last = steps - 1;
    if (direction > 0) {
      first = std::max(first, -after - major0);
      last = std::min(last, majorLimit - 1 + before - major0);
    } else {
      first = std::max(first, major0 - (majorLimit - 1) - before);
      last = std::min(last, major0 + after);
    }
  }

  bool alongX, thin;
  std::int64_t steps, major0, minor0, direction, minorDelta, majorLimit, minorLimit;
  std::int64_t before, after;
};

// The one-pixel line steps along its main axis from the start up to, not
// including, the end; the other coordinate is the exact rounded value
// minor0 + floor((2·k·delta + steps) / (2·steps)). A wider pen stamps its
// square on each of those pixels. Only the steps whose stamp can touch the
// surface are visited.
void TCanvas::DrawSegment(QRgb* pixels, QPoint from, QPoint to) {
  if (penWidth_ == 1 && OnSurface(from) && OnSurface(to)) return DrawThinSegment(pixels, from, to);
  const Walk walk(from, to, width_, height_, penWidth_);
  if (walk.steps == 0) return;
  std::int64_t first, last;
  walk.Visible(first, last);
  if (first > last) return;
  if (walk.minorDelta == 0)
    DrawStraight(pixels, walk, first, last);
  else
    StampSteps(pixels, walk, first, last);
}

// The stamps of a straight line, the graticule's, make one rectangle.
void TCanvas::DrawStraight(QRgb* pixels, const Walk& w, std::int64_t first, std::int64_t last) {
  if (w.minor0 + w.after < 0 || w.minor0 - w.before >= w.minorLimit) return;
  const std::int64_t a = w.major0 + w.direction * first, b = w.major0 + w.direction * last;
  const int low = int(std::max<std::int64_t>(std::min(a, b) - w.before, 0));
  const int high = int(std::min(std::max(a, b) + w.after + 1, w.majorLimit));
  const int minorLow = int(std::max<std::int64_t>(w.minor0 - w.before, 0));
  const int minorHigh = int(std::min(w.minor0 + w.after + 1, w.minorLimit));
  if (w.alongX)
    FillRect(low, minorLow, high, minorHigh, penColor_, pixels);
  else
    FillRect(minorLow, low, minorHigh, high, penColor_, pixels);
}

// The rounded minor offset is kept as a quotient and a remainder of
// (2·k·delta + steps) by 2·steps, the remainder in [0, 2·steps), that each
// step moves by 2·delta (no division per pixel); at the first visible step
// the product is formed in 128 bits, far steps of far segments included.
void TCanvas::StampSteps(QRgb* pixels, const Walk& w, std::int64_t first, std::int64_t last) {
  const std::int64_t denominator = 2 * w.steps;
  std::int64_t quotient = 0, remainder = w.steps;  // a segment that starts on the surface
  if (first != 0) {
    const __int128 numerator = __int128(2) * first * w.minorDelta + w.steps;
    quotient = std::int64_t(numerator / denominator);
    remainder = std::int64_t(numerator % denominator);
    if (remainder < 0) {
      remainder += denominator;
      --quotient;
    }
  }
  const std::int64_t advance = 2 * w.minorDelta;  // |advance| <= denominator
  std::int64_t major = w.major0 + w.direction * first;
  for (std::int64_t k = first; k <= last; ++k) {
    const std::int64_t minor = w.minor0 + quotient;
    if (w.thin) {
      if (std::uint64_t(minor) < std::uint64_t(w.minorLimit))
        pixels[(w.alongX ? minor * width_ + major : major * width_ + minor)] = penColor_;
    } else if (minor + w.after >= 0 && minor - w.before < w.minorLimit) {
      if (w.alongX)
        Stamp(pixels, int(major), int(minor));
      else
        Stamp(pixels, int(minor), int(major));
    }
    major += w.direction;
    remainder += advance;
    if (remainder >= denominator) {
      remainder -= denominator;
      ++quotient;
    } else if (remainder < 0) {
      remainder += denominator;
      --quotient;
    }
  }
}

void TCanvas::KeepAsBackground(std::uint64_t key) {
  const QRgb* pixels = Pixels();
  const std::size_t width = std::size_t(width_);
  backgroundRows_.clear();
  backgroundRowIndex_.assign(std::size_t(height_), 0);
  for (int y = 0; y < height_; ++y) {
    const QRgb* row = pixels + std::size_t(y) * width;
    std::uint32_t pattern = 0;
    const std::uint32_t patterns =
        std::uint32_t(backgroundRows_.size() / std::max<std::size_t>(width, 1));
    while (pattern < patterns &&
           !std::equal(row, row + width, backgroundRows_.begin() + std::ptrdiff_t(pattern * width)))
      ++pattern;
    if (pattern == patterns) backgroundRows_.insert(backgroundRows_.end(), row, row + width);
    backgroundRowIndex_[std::size_t(y)] = pattern;
  }
  backgroundKey_ = key;
  hasBackground_ = true;
}

bool TCanvas::RestoreBackground(std::uint64_t key) {
  if (!hasBackground_ || key != backgroundKey_) return false;
  QRgb* pixels = Pixels();
  const std::size_t width = std::size_t(width_);
  for (int y = 0; y < height_; ++y) {
    const QRgb* pattern = backgroundRows_.data() + backgroundRowIndex_[std::size_t(y)] * width;
    std::copy(pattern, pattern + width, pixels + std::size_t(y) * width);
  }
  return true;
}

// The same rule as DrawSegment for a one-pixel pen and a segment whose ends
// both lie on the surface, so that no pixel needs clipping: the traces'
// segments, nearly all of them. The quotient of the rounded minor offset
// becomes a step of the pixel pointer by one row or one column.
void TCanvas::DrawThinSegment(QRgb* pixels, QPoint from, QPoint to) {
  const int dx = to.x() - from.x(), dy = to.y() - from.y();
  const bool alongX = std::abs(dx) >= std::abs(dy);
  const int steps = alongX ? std::abs(dx) : std::abs(dy);
  const int minorDelta = alongX ? dy : dx;
  const std::ptrdiff_t majorStep = alongX ? (dx < 0 ? -1 : 1) : (dy < 0 ? -width_ : width_);
  const std::ptrdiff_t minorStep = alongX ? width_ : 1;
  const int denominator = 2 * steps, advance = 2 * minorDelta;
  int remainder = steps;
  QRgb* pixel = pixels + std::ptrdiff_t(from.y()) * width_ + from.x();
  for (int k = 0; k < steps; ++k, pixel += majorStep) {
    *pixel = penColor_;
    remainder += advance;
    if (remainder >= denominator) {
      remainder -= denominator;
      pixel += minorStep;
    } else if (remainder < 0) {
      remainder += denominator;
      pixel -= minorStep;
    }
  }
}

const QImage& TCanvas::TextImage(QStringView text) {
  ++textUses_;
  TextBox* oldest = &textBoxes_[0];
  for (TextBox& box : textBoxes_) {
    if (!box.text.isEmpty() && box.color == fontColor_ && box.background == brushColor_ &&
        QStringView(box.text) == text) {
      box.lastUse = textUses_;
      return box.image;
    }
    if (box.lastUse < oldest->lastUse) oldest = &box;
  }
  TextBox& box = *oldest;
  ++textLayouts_;
  box.text = text.toString();
  box.color = fontColor_;
  box.background = brushColor_;
  box.lastUse = textUses_;
  // One layout gives both the box's width, as QFontMetrics::horizontalAdvance
  // rounds it, and the glyphs drawn, where measuring and then drawing the
  // text would shape it twice.
  QTextLayout layout(box.text, font_);
  layout.setCacheEnabled(true);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  const QFontMetrics metrics(font_);
  const int width = std::max(1, qRound(line.horizontalAdvance()));
  if (box.image.width() != width || box.image.height() != metrics.height())
    box.image = QImage(width, metrics.height(), QImage::Format_RGB32);
  box.image.fill(brushColor_);
  QPainter painter(&box.image);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setPen(QColor::fromRgb(fontColor_));
  // The baseline on the font's rounded ascent, as QPainter::drawText puts it.
  layout.draw(&painter, QPointF(0, metrics.ascent() - line.ascent()));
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

int TCanvas::TextWidth(QStringView text) const {
  for (const TextBox& box : textBoxes_)
    if (!box.text.isEmpty() && QStringView(box.text) == text) return box.image.width();
  return std::max(1, QFontMetrics(font_).horizontalAdvance(text.toString()));
}

int TCanvas::LayOutText(QStringView text) { return TextImage(text).width(); }

int TCanvas::TextHeight() const { return QFontMetrics(font_).height(); }

void TCanvas::DashedColumn(int x, int y1, int y2, int dash, int gap) {
  if (x < 0 || x >= width_ || dash <= 0) return;
  QRgb* pixels = Pixels();
  const int period = dash + std::max(gap, 0);
  for (int y = y1; y < y2; y += period) {
    const int top = std::max(y, 0), bottom = std::min({y + dash, y2, height_});
    for (int row = top; row < bottom; ++row) pixels[row * width_ + x] = penColor_;
  }
}

void TCanvas::TextOut(int x, int y, QStringView text) {
  if (text.isEmpty()) return;
  Blit(TextImage(text), x, y);
}

}  // namespace widgets
