/*
 * Works out where the picture's parts lie, in logical pixels, and paints nothing, so that painters
 * working at different scales share one geometry. The functions keep no state: each reads the
 * scene and returns or fills its shapes, with the pen width from TracePenWidth and the column
 * limit from LastColumn shared by trace and cursor. Legends and measuring texts hold pointers to
 * their strings, so what they point to must outlive the shapes. DashPieces cuts a finished outline
 * into dashes.
 */
#include "scope/screen/screen_shapes.h"

#include <QFontMetrics>
#include <QLineF>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "scope/teaching/cursor_layout.h"

namespace scope {

namespace {

// A pen of width w stamps w × w pixels starting w div 2 before the point, so
// its centre line runs through the pixel's middle for odd widths and along
// its top-left edge for even ones.
qreal PenCentre(int penWidth) { return penWidth % 2 ? 0.5 : 0.0; }

// Rows held far off the screen are brought within what a rasteriser takes
// at any scale; the slope this changes is below a millionth of a pixel on
// the screen.
constexpr qreal kFar = 1 << 20;
qreal Coordinate(std::int64_t value) { return std::clamp(static_cast<qreal>(value), -kFar, kFar); }

// The last column is the width itself, one past the screen's edge, so a trace runs out of the
// picture. The cap keeps x within kCurveEntries when it indexes a table, and a width of 0 still
// gives column 1.
int LastColumn(int width) { return std::clamp(width, 1, model::kCurveEntries - 1); }

// Widened to 64 bits so that adding a column to a large shift cannot overflow an int.
std::int64_t Shift(const ScreenScene& scene) {
  return scene.settings.shiftApplied ? std::int64_t{scene.state->Decalage_Horizontal} : 0;
}

}  // namespace

std::array<QRect, kGraticuleRectCount> GraticuleRects(int width, int height) {
  std::array<QRect, kGraticuleRectCount> rects;
  // n runs on through the four loops, whose counts must add up to kGraticuleRectCount: more would
  // write past the array, fewer would leave empty rectangles at its end.
  int n = 0;
  for (int i = 0; i < kHorizontalLineCount; ++i)
    rects[n++] = QRect(0, GridRow(i, height), width, 1);
  // The span's end is excluded: from 248 to 253 makes a tick 5 wide.
  const TickSpan tickColumns = VerticalAxisTickColumns(width);
  for (int i = 0; i < kVerticalAxisTickCount; ++i)
    rects[n++] =
        QRect(tickColumns.from, AxisTickRow(i, height), tickColumns.to - tickColumns.from, 1);
  for (int i = 0; i < kVerticalLineCount; ++i)
    rects[n++] = QRect(GridColumn(i, width), 0, 1, height);
  const TickSpan tickRows = HorizontalAxisTickRows(height);
  for (int i = 0; i < kHorizontalAxisTickCount; ++i)
    rects[n++] = QRect(AxisTickColumn(i, width), tickRows.from, 1, tickRows.to - tickRows.from);
  return rects;
}

// A width of 0 or less counts as 1, since QPen takes 0 as a hairline that does not scale.
int TracePenWidth(const ScreenScene& scene) { return std::max(1, scene.settings.penWidth); }

void TraceOutline(TracePoints& points, const ScreenScene& scene, const ChannelTrace& trace) {
  const model::CurveTable& rows = scene.tables->Of(trace.channel);
  const bool shifted = scene.settings.shiftApplied && trace.start != TraceStart::Fixed;
  const std::int64_t s = shifted ? Shift(scene) : 0;
  const std::int64_t zeroRow = ZeroRow(scene.height, scene.state->Decalage_Vertical);
  const qreal centre = PenCentre(TracePenWidth(scene));
  const auto at = [centre](std::int64_t x, std::int64_t y) {
    return QPointF(Coordinate(x) + centre, Coordinate(y) + centre);
  };
  points.clear();
  // With a shift of 40, a LeadIn trace runs along the zero row from column 0 to 40, then jumps to
  // rows[0] in column 40. Another shifted trace begins at column 40 on the zero row. An unshifted
  // or Fixed one begins at rows[1] in column 0, so its first segment is vertical.
  if (shifted && trace.start == TraceStart::LeadIn) {
    points.append(at(0, zeroRow));
    points.append(at(s, zeroRow));
  } else if (shifted) {
    points.append(at(s, zeroRow));
  } else {
    points.append(at(0, rows[1]));
  }
  const int last = LastColumn(scene.width);
  for (int x = 0; x <= last; ++x) points.append(at(x + s, rows[x]));
}

std::optional<CursorShape> Cursor(const ScreenScene& scene) {
  const TraceSettings& settings = scene.settings;
  if (!settings.trackingOn) return std::nullopt;
  const int p = std::clamp(settings.trackingColumn, 0, LastColumn(scene.width));
  const int penWidth = TracePenWidth(scene);
  // A pen 3 wide covers columns p-1 to p+1, a pen 2 wide p-1 and p, the same pixels as the traces'
  // pen.
  const int before = penWidth / 2;
  CursorShape cursor;
  cursor.vertical =
      QRectF(Coordinate(p + Shift(scene)) - before, -before, penWidth, scene.height + penWidth);
  // The row is read at p without the shift, because the tables are indexed by unshifted columns;
  // only the vertical line moves. With no followed table there is no horizontal line.
  if (const model::CurveTable* followed = FollowedTable(*scene.tables, settings.followed))
    cursor.horizontal =
        QRectF(-before, Coordinate((*followed)[p]) - before, scene.width + penWidth, penWidth);
  return cursor;
}

QVarLengthArray<Legend, 3> Legends(const ScreenScene& scene) {
  const OscilloState& state = *scene.state;
  const QFontMetrics metrics(scene.font);
  QVarLengthArray<Legend, 3> legends;
  // An empty text adds no legend, so callers get between none and three. The address of the text
  // is kept, which ties the legend to scene.state.
  const auto add = [&](QPoint at, const QString& text) {
    if (text.isEmpty()) return;
    const QSize size(std::max(1, metrics.horizontalAdvance(text)), metrics.height());
    legends.append({&text, QRect(at, size), metrics.ascent()});
  };
  add(state.Position_TexteTemps, state.Texte_TempsDiv);
  add(state.Position_TexteVolts, state.Texte_VoltsDiv);
  if (scene.settings.trackingOn)
    add(TrackingTextPosition(state.Position_TexteTemps), state.Texte_Tracking);
  return legends;
}

std::optional<MeasureShapes> MeasureCursors(const ScreenScene& scene) {
  if (!scene.cursors) return std::nullopt;
  const CursorsOverlay& overlay = *scene.cursors;
  const QFontMetrics metrics(scene.font);
  const CursorLayout layout =
      LayOutCursors(overlay,
                    {metrics.horizontalAdvance(CursorLabel(MeasureCursor::A)),
                     metrics.horizontalAdvance(CursorLabel(MeasureCursor::B))},
                    metrics.height(), scene.width);
  MeasureShapes shapes;
  // The last dash is cut at the bottom edge: with 2 rows left below y, it is at most 2 high.
  for (const int column : layout.columns)
    for (int y = 0; y < scene.height; y += kDashPeriod)
      shapes.dashes.append(QRectF(column, y, 1, std::min(kDashLength, scene.height - y)));
  // Held as a QRectF because its bottom() is top plus height, where QRect's is one less: top 10
  // and height 30 give 40, and the lower side lies at 39.
  const QRectF box = layout.readout;
  shapes.box = box;
  shapes.frame = {QRectF(box.left(), box.top(), box.width(), 1),
                  QRectF(box.left(), box.bottom() - 1, box.width(), 1),
                  QRectF(box.left(), box.top(), 1, box.height()),
                  QRectF(box.right() - 1, box.top(), 1, box.height())};
  const auto add = [&](QPoint at, const QString& text) {
    const QSize size(std::max(1, metrics.horizontalAdvance(text)), metrics.height());
    shapes.texts.append({&text, QRect(at, size), metrics.ascent()});
  };
  // The two labels must be added first, A then B, since activeLabel is an index into texts.
  add(layout.labels[0], CursorLabel(MeasureCursor::A));
  add(layout.labels[1], CursorLabel(MeasureCursor::B));
  for (int i = 0; i < kReadoutLines; ++i)
    add(layout.firstLine + QPoint(0, i * layout.lineHeight),
        overlay.lines[static_cast<std::size_t>(i)]);
  shapes.activeLabel = overlay.active == MeasureCursor::A ? 0 : 1;
  return shapes;
}

// Carries the distance travelled over the vertices, so a dash bends round a corner instead of
// starting anew. With 6 on, a period of 10 and segments of 4 and 8, the first piece has points at
// 0, 4 and 6, and the second runs from 10 to the line's end at 12.
void DashPieces(const TracePoints& line, int penWidth,
                const std::function<void(const TracePoints&)>& piece) {
  const qreal on = kDashOn * penWidth, period = (kDashOn + kDashOff) * penWidth;
  TracePoints dash;
  qreal travelled = 0;  // along the line, to the start of the segment
  for (qsizetype i = 1; i < line.size(); ++i) {
    const QPointF a = line[i - 1], b = line[i];
    const qreal length = QLineF(a, b).length();
    const auto at = [&](qreal s) { return a + (b - a) * (s / length); };
    qreal s = 0;
    // A segment of no length skips the loop, so the division by length is never reached with zero.
    while (s < length) {
      const qreal phase = std::fmod(travelled + s, period);
      if (phase < on) {
        const qreal end = std::min(length, s + (on - phase));
        // When the dash comes over from the segment before, its last point is already this
        // segment's start and must not be added twice.
        if (dash.isEmpty()) dash.push_back(at(s));
        dash.push_back(at(end));
        if (end - s >= on - phase) {  // the dash is whole
          piece(dash);
          dash.clear();
        }
        s = end;
      } else {
        s = std::min(length, s + (period - phase));
      }
    }
    travelled += length;
  }
  // A dash still open at the line's end is handed over short.
  if (!dash.isEmpty()) piece(dash);
}

}  // namespace scope
