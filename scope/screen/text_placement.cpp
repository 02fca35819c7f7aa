/*
 * Finds places for text boxes by testing each candidate against one shared list of boxes already
 * taken. InCorner and Near both end by adding their result to that list, so the order of calls
 * decides who gets the better place, and boxes with fixed places must be reserved before either
 * runs. InCorner ranks free corners by the trace pixels CoveredPixels counts, while Near looks
 * only at the other boxes. When nothing is free, both settle for the smallest overlap instead of
 * failing.
 */
#include "scope/screen/text_placement.h"

#include <algorithm>
#include <optional>

namespace scope {

// Each trace has one row per column, so the pixels it puts in a box are the
// columns where that row falls in it.
std::int64_t CoveredPixels(const QRect& box, const ScreenContent& content, std::int64_t enough) {
  // A cursor column inside the box costs its full height: a box 12 rows high gains 12 × 8 = 96.
  std::int64_t covered = 0;
  for (const int column : content.cursorColumns)
    if (column >= box.left() && column <= box.right()) covered += box.height() * 8;
  if (!content.tables || !content.state) return covered;
  const TraceSettings& settings = content.settings;
  const std::int64_t shift =
      settings.shiftApplied ? std::int64_t{content.state->Decalage_Horizontal} : 0;
  for (const ChannelTrace& trace : kChannelTraces) {
    if (!settings.checked[static_cast<int>(trace.channel)]) continue;
    const model::CurveTable& rows = content.tables->Of(trace.channel);
    // Entry e is drawn at column e + s, so the box's columns are shifted back to find its entries:
    // with s = 30, columns 100 to 149 read entries 70 to 119.
    const std::int64_t s = trace.start == TraceStart::Fixed ? 0 : shift;
    // The entries drawn in the box's columns, held in the table; one
    // unsigned comparison a row, which the compiler does several at a time.
    const std::int64_t first = std::max<std::int64_t>(box.left() - s, 0);
    const std::int64_t last = std::min<std::int64_t>(box.right() - s, model::kCurveEntries - 1);
    const auto top = static_cast<std::uint32_t>(box.top());
    // QRect's bottom is its last row, so rows 10 to 19 give a span of 9. Row 12 gives 2 and
    // counts; row 8 wraps to a huge unsigned value and does not.
    const auto span = static_cast<std::uint32_t>(box.bottom() - box.top());
    int inside = 0;
    for (std::int64_t entry = first; entry <= last; ++entry)
      inside += static_cast<std::uint32_t>(rows[static_cast<std::size_t>(entry)]) - top <= span;
    covered += inside;
    // The partial sum returned here is already above enough, which is all a caller looking for a
    // smaller count needs.
    if (covered > enough) break;
  }
  return covered;
}

TextPlacement::TextPlacement(int width, int height, int top, int bottom,
                             const ScreenContent& content)
    : width_(width), height_(height), top_(top), bottom_(bottom), content_(content) {}

// The content is copied but its tables and state are held by pointer, so both must outlive the
// placements made with them.
void TextPlacement::Reset(int width, int height, int top, int bottom,
                          const ScreenContent& content) {
  width_ = width;
  height_ = height;
  top_ = top;
  bottom_ = bottom;
  content_ = content;
  boxes_.clear();
}

void TextPlacement::Reserve(const QRect& box) {
  if (!box.isEmpty()) boxes_.push_back(box);
}

bool TextPlacement::Free(const QRect& box) const {
  if (!QRect(0, 0, width_, height_).contains(box)) return false;
  return std::none_of(boxes_.begin(), boxes_.end(),
                      [&](const QRect& other) { return other.intersects(box); });
}

bool TextPlacement::AllApart() const {
  const QRect screen(0, 0, width_, height_);
  for (auto box = boxes_.begin(); box != boxes_.end(); ++box) {
    if (!screen.contains(*box)) return false;
    if (std::any_of(box + 1, boxes_.end(),
                    [&](const QRect& other) { return other.intersects(*box); }))
      return false;
  }
  return true;
}

QRect TextPlacement::Inside(QRect box) const {
  // The inner max keeps the clamp's bounds in order when the box is larger than the screen; such a
  // box starts at 0 and overhangs the far edge.
  box.moveLeft(std::clamp(box.left(), 0, std::max(0, width_ - box.width())));
  box.moveTop(std::clamp(box.top(), 0, std::max(0, height_ - box.height())));
  return box;
}

std::int64_t TextPlacement::Overlap(const QRect& box) const {
  std::int64_t area = 0;
  for (const QRect& other : boxes_) {
    // Boxes that do not meet give an empty rectangle of width and height 0, which adds nothing.
    const QRect both = other.intersected(box);
    area += std::int64_t{both.width()} * both.height();
  }
  return area;
}

QRect TextPlacement::InCorner(QSize size, std::initializer_list<Corner> order) {
  const int left = kMargin, right = width_ - kMargin - size.width();
  // The bottom place ends on row bottom_ - 1, which is why stacked tests bottom() < bottom_.
  const int top = top_, bottom = bottom_ - size.height();
  const auto at = [&](Corner corner) {
    switch (corner) {
      case Corner::TopLeft:
        return QRect(QPoint(left, top), size);
      case Corner::TopRight:
        return QRect(QPoint(right, top), size);
      case Corner::BottomRight:
        return QRect(QPoint(right, bottom), size);
      case Corner::BottomLeft:
        break;
    }
    return QRect(QPoint(left, bottom), size);
  };
  // A corner's place, or the first place below (above, at the bottom) the
  // boxes it meets, while it stays between the top and the bottom rows.
  const auto stacked = [&](Corner corner) -> std::optional<QRect> {
    QRect box = at(corner);
    const bool down = corner == Corner::TopLeft || corner == Corner::TopRight;
    // Each move passes the box met for good, since the moves go one way only, so one pass per box
    // and a last check are enough.
    for (std::size_t guard = 0; guard <= boxes_.size(); ++guard) {
      const auto met = std::find_if(boxes_.begin(), boxes_.end(),
                                    [&](const QRect& other) { return other.intersects(box); });
      if (met == boxes_.end())
        return box.top() >= top && box.bottom() < bottom_ ? std::optional<QRect>(box)
                                                          : std::nullopt;
      if (down)
        box.moveTop(met->bottom() + 2);
      else
        box.moveBottom(met->top() - 2);
    }
    return std::nullopt;
  };
  const auto least = [&](bool slide) -> std::optional<QRect> {
    std::optional<QRect> best;
    std::int64_t fewest = std::numeric_limits<std::int64_t>::max();
    for (const Corner corner : order) {
      const std::optional<QRect> box =
          slide ? stacked(corner) : std::optional<QRect>(Inside(at(corner)));
      if (!box || (!slide && !Free(*box))) continue;
      // Passing the best count so far cuts short the counting of a worse corner, and the strict
      // comparison below leaves a tie to the earlier corner.
      const std::int64_t covered = CoveredPixels(*box, content_, fewest);
      if (covered < fewest) {
        fewest = covered;
        best = box;
      }
    }
    return best;
  };
  std::optional<QRect> box = least(false);
  if (!box) box = least(true);
  if (!box) {
    // No room left: the corner place meeting the least.
    std::int64_t smallest = std::numeric_limits<std::int64_t>::max();
    for (const Corner corner : order) {
      const QRect candidate = Inside(at(corner));
      if (const std::int64_t overlap = Overlap(candidate); overlap < smallest) {
        smallest = overlap;
        box = candidate;
      }
    }
  }
  // An empty order leaves no box, and the top left place is used. Stacked places were checked
  // against the top and bottom rows only, so Inside also holds them within the screen's sides.
  const QRect placed = box ? Inside(*box) : Inside(QRect(QPoint(left, top), size));
  Reserve(placed);
  return placed;
}

QRect TextPlacement::Near(std::initializer_list<QRect> candidates) {
  QRect best;
  std::int64_t smallest = std::numeric_limits<std::int64_t>::max();
  for (const QRect& candidate : candidates) {
    const QRect box = Inside(candidate);
    // A candidate that Inside had to move is not taken at once, even if free there; it competes by
    // overlap, and a later candidate that fits unmoved wins over it.
    if (box == candidate && Free(box)) {
      Reserve(box);
      return box;
    }
    if (const std::int64_t overlap = Overlap(box); overlap < smallest) {
      smallest = overlap;
      best = box;
    }
  }
  Reserve(best);
  return best;
}

void PlaceLayerTexts(OverlayLayer& layer, TextPlacement& placement) {
  constexpr int kGap = 2;
  for (int i = 0; i < layer.textCount; ++i) {
    QRect& box = layer.texts[static_cast<std::size_t>(i)].box;
    // The steps leave two blank rows or columns beside the original place: a box 12 high tries 14
    // up, 14 down, then both sides, then 28 up and 28 down.
    const int down = box.height() + kGap, across = box.width() + kGap;
    box = placement.Near({box, box.translated(0, -down), box.translated(0, down),
                          box.translated(-across, 0), box.translated(across, 0),
                          box.translated(0, -2 * down), box.translated(0, 2 * down)});
  }
}

}  // namespace scope
