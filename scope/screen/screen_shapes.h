#pragma once

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QVarLengthArray>
#include <array>
#include <functional>
#include <optional>

#include "scope/teaching/cursor_readout.h"
#include "scope/screen/screen_geometry.h"
#include "scope/screen/screen_scene.h"

namespace scope {

/// The shapes of the screen's picture in its logical pixels, where pixel
/// (x, y) covers the square from (x, y) to (x + 1, y + 1): the same
/// geometry as the screen image, for the drawings at other resolutions.

/// Division lines and axis ticks, each the run of squares the screen's
/// one-pixel pen paints: its start pixel up to, not including, its end.
constexpr int kGraticuleRectCount =
    kHorizontalLineCount + kVerticalAxisTickCount + kVerticalLineCount + kHorizontalAxisTickCount;
std::array<QRect, kGraticuleRectCount> GraticuleRects(int width, int height);

/// The centre line of a trace, through the points the screen's pen visits
/// in order; a pen of width w covers w × w around each of its points.
using TracePoints = QVarLengthArray<QPointF, model::kCurveEntries + 2>;
void TraceOutline(TracePoints& points, const ScreenScene& scene, const ChannelTrace& trace);

/// The pen width of the traces and the cursor, at least 1.
int TracePenWidth(const ScreenScene& scene);

/// A dashed trace: dashes of kDashOn pen widths every kDashOn + kDashOff
/// along its centre line, from its start, each end covered by the pen's
/// square as a whole trace's ends are (the vector drawings give the pen the
/// same dash pattern).
constexpr qreal kDashOn = 6;
constexpr qreal kDashOff = 4;
/// Calls piece with the centre line of each dash of line, in order.
void DashPieces(const TracePoints& line, int penWidth,
                const std::function<void(const TracePoints&)>& piece);

/// The tracking cursor's lines as the screen's pen squares cover them: the
/// vertical line across the whole height, the horizontal one when a curve
/// is followed. Only while tracking is on.
struct CursorShape {
  QRectF vertical;
  std::optional<QRectF> horizontal;
};
std::optional<CursorShape> Cursor(const ScreenScene& scene);

/// A legend as the screen lays it out: its text, its opaque box of the
/// screen's text metrics (whatever a device's own metrics are) and its
/// baseline, from the top of the box.
struct Legend {
  const QString* text;
  QRect box;
  int ascent;
};
/// The time and volts legends, and the tracking text while tracking is on;
/// empty texts are left out.
QVarLengthArray<Legend, 3> Legends(const ScreenScene& scene);

/// The measuring cursors as the screen draws them, while they are on: the
/// dashes of both lines, the read-out's box with its one-pixel frame, and
/// the texts on their boxes, the labels A and B first.
struct MeasureShapes {
  QVarLengthArray<QRectF, 128> dashes;
  QRectF box;
  std::array<QRectF, 4> frame;
  QVarLengthArray<Legend, 2 + kReadoutLines> texts;
  int activeLabel;  ///< the label written reversed, 0 for A, 1 for B
};
std::optional<MeasureShapes> MeasureCursors(const ScreenScene& scene);

}  // namespace scope
