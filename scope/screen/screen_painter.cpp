/*
 * Paints the oscilloscope screen on a canvas: the black field and its graticule, then the channel
 * traces, the tracking cursor and the legends. DrawScreenAndGraticule comes first because it
 * covers the whole area it is given; DrawTracesAndCursor then works on top. The curve tables
 * already hold a pixel row for each column, so drawing a trace only moves it sideways.
 * OscilloState carries the tracking read-out between steps: ReadTracking writes it, DrawLegends
 * prints it, so the reading has to be taken before the legends are drawn.
 */
#include "scope/screen/screen_painter.h"

#include <QLatin1StringView>
#include <algorithm>
#include <string>

#include "model/number_text.h"
#include "scope/screen/screen_geometry.h"
#include "widgets/colors.h"

namespace scope {

namespace colors = widgets::colors;
using model::CurveTables;
using widgets::TCanvas;

// The order here is the painting order: where two traces cross, the later entry covers the earlier
// one. Other arrays are indexed by the channel field and not by the position in this table.
// Colours are held as functions, so each one is looked up when a trace is drawn.
const std::array<ChannelTrace, kChannelCount> kChannelTraces = {{
    {Channel::E, [] { return colors::clAqua; }, TraceStart::LeadIn},
    {Channel::I, [] { return widgets::clActiveCaption(); }, TraceStart::Step},
    {Channel::RI, [] { return colors::clBlue; }, TraceStart::Step},
    {Channel::LI, [] { return colors::clGreen; }, TraceStart::Step},
    {Channel::I0, [] { return colors::clGreen; }, TraceStart::Fixed},
    {Channel::Uc, [] { return colors::clRed; }, TraceStart::Step},
    {Channel::Uc0, [] { return colors::clRed; }, TraceStart::Fixed},
}};

namespace {

// Last column drawn: the screen's right edge, held inside the tables.
int LastColumn(int width) { return std::clamp(width, 1, model::kCurveEntries - 1); }

// shift is S, zero when the shift is not applied.
void DrawTrace(TCanvas& canvas, const model::CurveTable& rows, TraceStart start, bool shiftApplied,
               std::int64_t shift, std::int64_t zeroRow, int last) {
  // A Fixed trace ignores the shift even while it is applied. An applied shift of 0 still counts
  // as shifted, so the trace then begins on the zero row and not on entry 1.
  const bool shifted = shiftApplied && start != TraceStart::Fixed;
  const std::int64_t s = shifted ? shift : 0;
  const int zero = ToCoordinate(zeroRow);
  if (shifted && start == TraceStart::LeadIn) {
    canvas.MoveTo(0, zero);
    canvas.LineTo(ToCoordinate(s), zero);
  } else if (shifted) {
    canvas.MoveTo(ToCoordinate(s), zero);
  } else {
    canvas.MoveTo(0, rows[1]);
  }
  // Entries 0 to last make last + 1 points. With a shift of 30, entry 0 lands on column 30 and
  // entry 10 on column 40. The first piece is vertical, from the start row set above to entry 0.
  // The sum is made in 64 bits before ToCoordinate narrows it.
  canvas.PolylineTo(last + 1, [&](int x) { return QPoint(ToCoordinate(x + s), rows[x]); });
}

void AppendNumber(QString& text, double value) {
  // Short number texts fit the string's inline buffer: no allocation.
  const std::string digits = model::FloatToText(value);
  // The view only points into digits, which therefore has to stay alive until append has copied
  // the characters.
  text.append(QLatin1StringView(digits.data(), static_cast<qsizetype>(digits.size())));
}

}  // namespace

const model::CurveTable* FollowedTable(const model::CurveTables& tables, Followed followed) {
  switch (followed) {
    case Followed::Uc:
      return &tables.Courbe_Uc;
    case Followed::RI:
      return &tables.Courbe_RI;
    case Followed::LI:
      return &tables.Courbe_LI;
    case Followed::I:
      return &tables.Courbe_I;
    case Followed::None:
      break;
  }
  return nullptr;
}

// Nothing is put between the time, the unit and the volts, so any spacing has to come with the
// unit itself.
void BuildTrackingText(QString& text, double time, QStringView unit, double volts) {
  constexpr qsizetype kTypicalLength = 64;
  text.resize(0);  // keeps the buffer of the previous read-out
  if (text.capacity() < kTypicalLength) text.reserve(kTypicalLength);
  text.append(u"Tracking :(");
  AppendNumber(text, model::RoundToDecimals(time, 2));
  text.append(unit);
  AppendNumber(text, model::RoundToDecimals(volts, 4));
  text.append(u"V)");
}

namespace {

// Steps 1 to 7 of InitPaintBox1, drawn line by line.
void DrawGraticule(TCanvas& canvas, int width, int height) {
  canvas.SetPenWidth(1);
  canvas.SetPenColor(colors::clBlack);
  canvas.Rectangle(0, 0, width, height);

  canvas.SetPenColor(colors::clSilver);
  for (int i = 0; i < kHorizontalLineCount; ++i) {
    const int y = GridRow(i, height);
    canvas.MoveTo(0, y);
    canvas.LineTo(width, y);
  }
  const TickSpan tickColumns = VerticalAxisTickColumns(width);
  for (int i = 0; i < kVerticalAxisTickCount; ++i) {
    const int y = AxisTickRow(i, height);
    canvas.MoveTo(tickColumns.from, y);
    canvas.LineTo(tickColumns.to, y);
  }
  for (int i = 0; i < kVerticalLineCount; ++i) {
    const int x = GridColumn(i, width);
    canvas.MoveTo(x, 0);
    canvas.LineTo(x, height);
  }
  const TickSpan tickRows = HorizontalAxisTickRows(height);
  for (int i = 0; i < kHorizontalAxisTickCount; ++i) {
    const int x = AxisTickColumn(i, width);
    canvas.MoveTo(x, tickRows.from);
    canvas.LineTo(x, tickRows.to);
  }
}

}  // namespace

// The blank screen with its graticule is the same picture at every repaint
// while the size and the brush stay: it is drawn once, kept by the canvas as
// its few distinct rows, and put back row by row afterwards, in one pass
// over the image instead of a fill and then the strided grid columns. The
// pen is then left as drawing it would leave it.
void DrawScreenAndGraticule(TCanvas& canvas, int width, int height) {
  // Width takes the top 16 bits, height the next 16, the brush colour the low 32: 500 by 400 with
  // opaque black gives 0x01F40190FF000000. The brush belongs in the key because it fills the
  // rectangle.
  const std::uint64_t key = (std::uint64_t(std::uint16_t(width)) << 48) |
                            (std::uint64_t(std::uint16_t(height)) << 32) |
                            canvas.BrushColor().rgba();
  // The kept picture is the whole canvas, so it serves only when the requested size is the canvas
  // size; any other size is drawn afresh and not kept.
  if (width == canvas.Width() && height == canvas.Height() && canvas.RestoreBackground(key)) {
    canvas.SetPenWidth(1);
    canvas.SetPenColor(colors::clSilver);
    // Matches the end of the last line in DrawGraticule; if the drawing order there changes, this
    // position has to change with it.
    const int lastTick = AxisTickColumn(kHorizontalAxisTickCount - 1, width);
    canvas.MoveTo(lastTick, HorizontalAxisTickRows(height).to);
    return;
  }
  DrawGraticule(canvas, width, height);
  if (width == canvas.Width() && height == canvas.Height()) canvas.KeepAsBackground(key);
}

void DrawLegends(TCanvas& canvas, const OscilloState& state, bool trackingOn) {
  canvas.SetPenWidth(1);
  canvas.SetFontColor(widgets::clActiveCaption());
  canvas.TextOut(state.Position_TexteTemps.x(), state.Position_TexteTemps.y(),
                 state.Texte_TempsDiv);
  canvas.TextOut(state.Position_TexteVolts.x(), state.Position_TexteVolts.y(),
                 state.Texte_VoltsDiv);
  if (trackingOn) {
    const QPoint place = TrackingTextPosition(state.Position_TexteTemps);
    canvas.TextOut(place.x(), place.y(), state.Texte_Tracking);
  }
}

void DrawTracesAndCursor(TCanvas& canvas, const model::CurveTables& tables, OscilloState& state,
                         const TraceSettings& settings) {
  ReadTracking(tables, settings, canvas.Width(), canvas.Height(), state);
  DrawTraces(canvas, tables, state, settings);
  DrawLegends(canvas, state, settings.trackingOn);
}

void ReadTracking(const model::CurveTables& tables, const TraceSettings& settings, int width,
                  int height, OscilloState& state) {
  if (!settings.trackingOn) return;
  // The same clamp as in DrawTraces, so that the value read and the cursor drawn belong to the
  // same table entry.
  const int p = std::clamp(settings.trackingColumn, 0, LastColumn(width));
  if (const model::CurveTable* followed = FollowedTable(tables, settings.followed)) {
    const std::int64_t zeroRow = ZeroRow(height, state.Decalage_Vertical);
    state.Tracking_Tension = RoundTrackingValue(
        TrackingValue(zeroRow, (*followed)[p], state.Echelle_Verticale, state.Vernier_Tension),
        state.Echelle_Verticale, height);
  }
  const TimeReadout time = TrackingTime(p, state.Duree_Ecran);
  state.Tracking_Temps = time.value;
  // The text is rebuilt even when no curve is followed, and then shows the new time beside the
  // volts of the earlier reading.
  BuildTrackingText(state.Texte_Tracking, state.Tracking_Temps, time.unit, state.Tracking_Tension);
}

void DrawTraces(TCanvas& canvas, const model::CurveTables& tables, const OscilloState& state,
                const TraceSettings& settings) {
  const int width = canvas.Width();
  const int height = canvas.Height();
  const int last = LastColumn(width);
  const std::int64_t zeroRow = ZeroRow(height, state.Decalage_Vertical);
  // Zero when the shift is off, so the code below can add it without testing again.
  const std::int64_t shift = settings.shiftApplied ? std::int64_t{state.Decalage_Horizontal} : 0;

  for (const ChannelTrace& trace : kChannelTraces) {
    if (!settings.checked[static_cast<int>(trace.channel)]) continue;
    canvas.SetPenWidth(settings.penWidth);
    canvas.SetPenColor(trace.colour());
    DrawTrace(canvas, tables.Of(trace.channel), trace.start, settings.shiftApplied, shift, zeroRow,
              last);
  }

  if (settings.trackingOn) {
    const int p = std::clamp(settings.trackingColumn, 0, last);
    canvas.SetPenWidth(settings.penWidth);
    canvas.SetPenColor(colors::clWhite);
    // The cursor moves with the traces while the table is still read at p: column 120 with a shift
    // of -50 is drawn at 70 but reads entry 120. Each curve that can be followed is one that
    // shifts.
    const int cursorColumn = ToCoordinate(p + shift);
    canvas.MoveTo(cursorColumn, 0);
    canvas.LineTo(cursorColumn, height);
    if (const model::CurveTable* followed = FollowedTable(tables, settings.followed)) {
      // The table row is already a screen row, so the line crosses the full width at the height
      // where the cursor meets the curve.
      const std::int32_t row = (*followed)[p];
      canvas.MoveTo(0, row);
      canvas.LineTo(width, row);
    }
  }
}

}  // namespace scope
