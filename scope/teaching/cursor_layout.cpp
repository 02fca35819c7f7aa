/*
 * Places and draws the measuring cursors' lines, labels and read-out box. The layout is plain
 * arithmetic on text sizes measured beforehand, and drawing takes its positions from that layout.
 * The caller sizes the box with ReadoutSize and puts it in the overlay, from which LayOutCursors
 * derives the first line's corner. Neither step tests overlay.on, so the caller decides whether
 * the cursors show.
 */
#include "scope/teaching/cursor_layout.h"

#include <algorithm>

#include "scope/screen/screen_geometry.h"

namespace scope {

QColor MeasureCursorColour() { return QColor(255, 255, 0); }

const QString& CursorLabel(MeasureCursor cursor) {
  static const QString a = QStringLiteral("A"), b = QStringLiteral("B");
  return cursor == MeasureCursor::A ? a : b;
}

// The final 2 is the frame, one pixel on each side: a widest line of 100 and a line height of 12
// give 106 × 90.
QSize ReadoutSize(const std::array<int, kReadoutLines>& widths, int lineHeight) {
  const int widest = *std::max_element(widths.begin(), widths.end());
  return {widest + 2 * kReadoutPadding + 2, kReadoutLines * lineHeight + 2 * kReadoutPadding + 2};
}

CursorLayout LayOutCursors(const CursorsOverlay& overlay, const std::array<int, 2>& labelWidths,
                           int lineHeight, int width) {
  CursorLayout layout;
  layout.columns = {overlay.columnA, overlay.columnB};
  layout.lineHeight = lineHeight;
  layout.readout = overlay.readout;
  layout.firstLine = overlay.readout.topLeft() + QPoint(kReadoutPadding + 1, kReadoutPadding + 1);
  constexpr int kBeside = 3;  // pixels between a line and its label
  const std::array<int, 2>& widths = labelWidths;
  std::array<QRect, 2> boxes;
  for (int i = 0; i < 2; ++i) {
    const int column = layout.columns[i];
    // Either side leaves two free pixels beside the line. With width 600 and a label of 8, column
    // 589 puts it at 592 to 599; column 590 would pass the edge, so it goes to 580 to 587.
    const int x =
        column + kBeside + widths[i] <= width ? column + kBeside : column - kBeside + 1 - widths[i];
    boxes[i] = QRect(x, 1, widths[i], lineHeight);
  }
  // Columns 100 and 105 with labels of 8 overlap at 103 and 108, so A's moves to 90. On equal
  // columns A counts as the left one.
  if (boxes[0].intersects(boxes[1])) {
    // The left-hand cursor's label goes to the left of its line.
    const int left = layout.columns[0] <= layout.columns[1] ? 0 : 1;
    const int column = layout.columns[left];
    boxes[left].moveLeft(column - kBeside + 1 - widths[left]);
    // Near the right edge both labels may already be on the left, where the move changes nothing;
    // the other label then drops one line.
    if (boxes[left].intersects(boxes[1 - left])) boxes[1 - left].moveTop(1 + lineHeight);
  }
  layout.labels = {boxes[0].topLeft(), boxes[1].topLeft()};
  return layout;
}

void DrawCursorsOverlay(widgets::TCanvas& canvas, const CursorsOverlay& overlay,
                        const CursorLayout& layout) {
  const QColor colour = MeasureCursorColour();
  const int height = canvas.Height();
  canvas.SetPenWidth(1);
  canvas.SetPenColor(colour);
  for (const int column : layout.columns)
    canvas.DashedColumn(column, 0, height, kDashLength, kDashGap);
  // The active cursor's label is written reversed, yellow on black the other.
  const QColor screen = canvas.BrushColor();
  for (const MeasureCursor cursor : {MeasureCursor::A, MeasureCursor::B}) {
    const bool active = cursor == overlay.active;
    canvas.SetBrushColor(active ? colour : screen);
    canvas.SetFontColor(active ? screen : colour);
    const QPoint at = layout.labels[cursor == MeasureCursor::A ? 0 : 1];
    canvas.TextOut(at.x(), at.y(), CursorLabel(cursor));
  }
  canvas.SetBrushColor(screen);
  canvas.SetFontColor(colour);
  const QRect& box = layout.readout;
  // QRect's right() and bottom() are the last pixels inside, so 1 is added to get the edges just
  // past the box.
  canvas.Rectangle(box.left(), box.top(), box.right() + 1, box.bottom() + 1);
  for (int i = 0; i < kReadoutLines; ++i)
    canvas.TextOut(layout.firstLine.x(), layout.firstLine.y() + i * layout.lineHeight,
                   overlay.lines[static_cast<std::size_t>(i)]);
}

}  // namespace scope
