#pragma once

#include <QColor>
#include <QFontMetrics>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>

#include "model/curve_tables.h"
#include "scope/oscillo_state.h"
#include "scope/screen/screen_painter.h"
#include "scope/teaching/cursor_readout.h"

namespace scope {

/// The measuring cursors' colour on the screen: yellow, which no trace, the
/// graticule, the tracking cursor or the legends use.
QColor MeasureCursorColour();

/// A cursor line is dashed down the screen: kDashLength pixels drawn, then
/// kDashGap left, from row 0; no trace is dashed.
constexpr int kDashLength = 4;
constexpr int kDashGap = 3;
constexpr int kDashPeriod = kDashLength + kDashGap;

/// Pixels between the read-out's frame and its lines, and between the
/// screen's edge and the read-out.
constexpr int kReadoutPadding = 2;
constexpr int kReadoutMargin = 4;

/// The cursors' labels, "A" and "B".
const QString& CursorLabel(MeasureCursor cursor);

/// Where the cursors' texts go on the screen, in screen pixels.
struct CursorLayout {
  std::array<int, 2> columns;    ///< A, B
  std::array<QPoint, 2> labels;  ///< top-left corner of each label's box
  QRect readout;                 ///< the read-out's framed box
  QPoint firstLine;              ///< top-left corner of the first line's box
  int lineHeight;
};

/// The read-out's framed box for lines of these widths.
QSize ReadoutSize(const std::array<int, kReadoutLines>& widths, int lineHeight);

/// The labels beside the top of their lines (to the right, or to the left
/// where the right would leave the screen or cover the other label), and
/// the lines inside the read-out's box.
CursorLayout LayOutCursors(const CursorsOverlay& overlay, const std::array<int, 2>& labelWidths,
                           int lineHeight, int width);

/// Draws the cursors on the screen image: dashed lines, labels (the active
/// cursor's reversed), the framed read-out, in the cursors' colour on the
/// screen's brush.
void DrawCursorsOverlay(widgets::TCanvas& canvas, const CursorsOverlay& overlay,
                        const CursorLayout& layout);

}  // namespace scope
