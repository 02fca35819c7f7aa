#pragma once

#include <QRect>
#include <QSize>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <vector>

#include "model/curve_tables.h"
#include "scope/oscillo_state.h"
#include "scope/screen/screen_overlay.h"
#include "scope/screen/screen_painter.h"

namespace scope {

/// What the texts over the screen must not hide: the traces shown, as the
/// tables give their rows, and the measuring cursors' lines.
struct ScreenContent {
  const model::CurveTables* tables = nullptr;
  const OscilloState* state = nullptr;
  TraceSettings settings;
  std::array<int, 2> cursorColumns{-1, -1};  ///< none when off the screen
};

/// The pixels of the traces shown inside a box, a cursor line counting as
/// eight for each of its rows there (worse than any trace); counting stops
/// once it passes `enough`.
std::int64_t CoveredPixels(const QRect& box, const ScreenContent& content,
                           std::int64_t enough = std::numeric_limits<std::int64_t>::max());

/// The corners of the screen where a text can stand.
enum class Corner { TopLeft, TopRight, BottomRight, BottomLeft };

/// Where the texts written over the screen go, so that none covers
/// another: the legends and the cursors' labels, which have their fixed
/// places, are reserved first; then each text is placed in turn, after
/// those placed before it, in the repaint's drawing order: the reading
/// aids' labels near what they mark, the cursors' read-out, the
/// references' key, and any text added after them. Every drawing of the
/// screen (the window, the pictures at every scale, the SVG, the printed
/// page) takes the boxes so placed; the projector view places the same
/// texts again, by the same rules, in its larger font.
class TextPlacement {
 public:
  /// Space kept between a text and the screen's edges.
  static constexpr int kMargin = 4;

  /// A screen of width × height pixels: the top corners start at `top`,
  /// the bottom ones end above `bottom` (the legends' rows).
  TextPlacement(int width, int height, int top, int bottom, const ScreenContent& content);

  /// Starts again on a screen of that size and content, keeping the
  /// storage (no allocation at a repaint).
  void Reset(int width, int height, int top, int bottom, const ScreenContent& content);

  /// A box that others must keep clear of.
  void Reserve(const QRect& box);

  /// A box of this size in a corner: among the corners in `order` that it
  /// can take without meeting a box already there, the one covering the
  /// fewest trace pixels (the first of them on a tie); where none is free,
  /// stacked under the boxes of a top corner or over those of a bottom one,
  /// again where it covers the fewest; inside the screen in any case. The
  /// box is reserved.
  QRect InCorner(QSize size,
                 std::initializer_list<Corner> order = {Corner::TopLeft, Corner::TopRight,
                                                        Corner::BottomRight, Corner::BottomLeft});

  /// An anchored text: the first of the candidate boxes (its place, then
  /// the places it may move to) that lies inside the screen and meets no
  /// box; otherwise the one that meets the least of them. Reserved.
  QRect Near(std::initializer_list<QRect> candidates);

  /// Every box reserved or placed, in order.
  const std::vector<QRect>& Boxes() const { return boxes_; }

  /// Whether a box lies on the screen and meets none of Boxes().
  bool Free(const QRect& box) const;

  /// Whether every box of Boxes() lies on the screen and meets no other.
  bool AllApart() const;

 private:
  QRect Inside(QRect box) const;
  std::int64_t Overlap(const QRect& box) const;

  int width_, height_, top_, bottom_;
  ScreenContent content_;
  std::vector<QRect> boxes_;
};

/// A layer's texts placed near where their builder put them (the reading
/// aids' labels beside what they mark): each at its place, else just above
/// or below it, else just left or right of it (TextPlacement::Near).
void PlaceLayerTexts(OverlayLayer& layer, TextPlacement& placement);

}  // namespace scope
