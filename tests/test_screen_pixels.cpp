// The oscilloscope screen as pixels: graticule, traces, tracking cursor,
// legends and the tracking read-out, drawn onto a canvas of the screen's
// size.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QRect>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "model/curve_tables.h"
#include "scope/oscillo_state.h"
#include "scope/screen/screen_geometry.h"
#include "scope/screen/screen_painter.h"
#include "support/near.h"
#include "widgets/canvas.h"
#include "widgets/colors.h"
#include "widgets/fonts.h"

using scope::Channel;
using scope::Followed;
using scope::OscilloState;
using scope::TraceSettings;
using widgets::TCanvas;
namespace colors = widgets::colors;

namespace {

// Both outer division lines fall on the screen at this size: ten divisions of 40 pixels span
// columns 0 to 400, hence 401, and eight span rows 0 to 320, hence 321. The pixel positions
// written out in the tests are worked out for these two numbers.
constexpr int kW = 401;
constexpr int kH = 321;
constexpr int kZero = 160;  // H div 2
// The ends of the range of a curve entry. From row 160 up to the lowest row is 160 + 2147483648 =
// 2147483808 rows, more than a signed 32-bit number holds, so these two values show up arithmetic
// done in too narrow a type.
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
// Rows count downwards, so a large negative row lies above the screen. The distance from row 160
// to 2^30 still fits in 32 bits, which tests plain clipping apart from the overflow that the two
// limits above can cause.
constexpr std::int32_t kFarAbove = -(1 << 30);
constexpr std::int32_t kFarBelow = 1 << 30;

// The mask drops the alpha byte, so colours compared through this text are compared by red, green
// and blue alone. It also keeps the number to six digits, which with '#' and the closing zero fill
// the eight bytes.
std::string Hex(QRgb rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", rgb & 0xffffffu);
  return text;
}

QRgb Caption() { return widgets::clActiveCaption().rgb(); }

// The channels in drawing order with their pen colours, as the front panel
// describes them.
struct ChannelLook {
  Channel channel;
  const char* name;
  // A pointer to member, so that one static list serves whichever CurveTables a test holds, as
  // `tables.*look.table`.
  model::CurveTable model::CurveTables::*table;
  // A function rather than a stored value: the colour is looked up when a test compares it, not
  // when the static list is built.
  std::function<QRgb()> colour;
};

// The entries must stand in the order of the Channel values, because Look uses the value as an
// index. Li' and I0 share green, uc and Uc0 share red, so a pixel's colour cannot tell these pairs
// apart; a test has to give them different rows or leave the pair out.
const std::vector<ChannelLook>& Looks() {
  static const std::vector<ChannelLook> looks = {
      {Channel::E, "E", &model::CurveTables::Courbe_E, [] { return colors::clAqua.rgb(); }},
      {Channel::I, "i", &model::CurveTables::Courbe_I, [] { return Caption(); }},
      {Channel::RI, "Ri", &model::CurveTables::Courbe_RI, [] { return colors::clBlue.rgb(); }},
      {Channel::LI, "Li'", &model::CurveTables::Courbe_LI, [] { return colors::clGreen.rgb(); }},
      {Channel::I0, "I0", &model::CurveTables::Courbe_I0, [] { return colors::clGreen.rgb(); }},
      {Channel::Uc, "uc", &model::CurveTables::Courbe_Uc, [] { return colors::clRed.rgb(); }},
      {Channel::Uc0, "Uc0", &model::CurveTables::Courbe_Uc0, [] { return colors::clRed.rgb(); }},
  };
  return looks;
}

const ChannelLook& Look(Channel channel) { return Looks()[static_cast<int>(channel)]; }

// The oscilloscope state at start-up: 20 V/div, 5 ms/div, centred.
OscilloState StartState() {
  OscilloState state;
  // The start values depend on the screen's height. At 20 V/div the vertical scale becomes 321 /
  // 160 = 2.00625 pixels per volt, the figure behind the voltages expected further down.
  scope::SetStartValues(state, kH);
  return state;
}

// A canvas as the paint box hands it over: black brush, 8 pt interface font.
void PrepareCanvas(TCanvas& canvas) {
  // Nothing is painted here. Tests that draw traces with no screen beneath them rely on a new
  // canvas being black already.
  canvas.SetBrushColor(colors::clBlack);
  canvas.SetFont(widgets::InterfaceFont(widgets::kDefaultFontHeight));
}

// Pixels of the graticule at design size: division lines on rows 0, 40, ...,
// 320 and columns 0, 40, ..., 400; ticks every 8 pixels, columns 197 to 203
// on the vertical axis and rows 157 to 163 on the horizontal one.
bool OnGraticule(int x, int y) {
  // The conditions overlap where a tick lies on a division line, and one hit is enough: (203, 8)
  // is silver through its tick, (203, 40) through the division row as well, (204, 8) through none
  // of them.
  if (y % 40 == 0 || x % 40 == 0) return true;
  if (x >= 197 && x <= 203 && y % 8 == 0) return true;
  return y >= 157 && y <= 163 && x % 8 == 0;
}

class ScreenPixels : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so a test starts with an unpainted
  // canvas, zeroed tables and the start state. No graticule is there until the test draws it.
  ScreenPixels() : canvas(kW, kH), state(StartState()) { PrepareCanvas(canvas); }

  QRgb Pixel(int x, int y) const { return canvas.Image().pixel(x, y); }

  template <class Draw>
  void Paint(Draw draw) {
    draw();
  }

  void Traces(const TraceSettings& settings) {
    // One call draws the traces, the cursor and the legends, and with tracking on it also writes
    // the read-out into `state`. That is why the tests check pixels and state fields after the
    // same call.
    Paint([&] { scope::DrawTracesAndCursor(canvas, tables, state, settings); });
  }

  // The other settings keep their defaults, tracking off among them, so a test that wants the
  // cursor or a shift sets it on the returned copy.
  static TraceSettings Only(Channel channel) {
    TraceSettings settings;
    settings.checked[static_cast<int>(channel)] = true;
    return settings;
  }

  // Every pixel of the screen has colour `colour` exactly where `expected`
  // says so.
  void ExpectColourExactlyAt(QRgb colour, const std::function<bool(int, int)>& expected) {
    int mismatches = 0;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        // Equality of the two truth values checks both directions at once: a pixel that lacks the
        // colour where it is expected and one that has it where it is not are both mismatches.
        if ((Pixel(x, y) == colour) == expected(x, y)) continue;
        // A wrong fill could fail at all 401 * 321 = 128721 pixels, so five are described and the
        // rest merely counted; the total still fails the test.
        if (++mismatches <= 5) {
          ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << Hex(Pixel(x, y))
                        << (expected(x, y) ? ", expected " : ", not expected ") << Hex(colour);
        }
      }
    }
    EXPECT_EQ(mismatches, 0);
  }

  TCanvas canvas;
  model::CurveTables tables{};
  OscilloState state;
};

// ---------------------------------------------------------------- geometry

TEST(ScreenGeometry, GraticulePlacesAtDesignSize) {
  // Tick ends are exclusive, as for LineTo: columns 197 to 203 are painted and 204 is the end.
  // Tick 41 lands on row 328, past row 320, so ticks 0 to 40 are the visible ones. The tracking
  // text shares the row of the time legend and starts 250 columns to its right.
  struct Case {
    const char* name;
    int actual;
    int expected;
  } cases[] = {
      {"first division row", scope::GridRow(0, kH), 0},
      {"middle division row", scope::GridRow(4, kH), 160},
      {"bottom division row", scope::GridRow(8, kH), 320},
      {"middle division column", scope::GridColumn(5, kW), 200},
      {"right division column", scope::GridColumn(10, kW), 400},
      {"second vertical-axis tick", scope::AxisTickRow(1, kH), 8},
      {"last vertical-axis tick, off screen", scope::AxisTickRow(41, kH), 328},
      {"last horizontal-axis tick, off screen", scope::AxisTickColumn(51, kW), 408},
      {"vertical-axis tick first column", scope::VerticalAxisTickColumns(kW).from, 197},
      {"vertical-axis tick end column", scope::VerticalAxisTickColumns(kW).to, 204},
      {"horizontal-axis tick first row", scope::HorizontalAxisTickRows(kH).from, 157},
      {"horizontal-axis tick end row", scope::HorizontalAxisTickRows(kH).to, 164},
      {"tracking text column", scope::TrackingTextPosition(QPoint(10, 306)).x(), 260},
      {"tracking text row", scope::TrackingTextPosition(QPoint(10, 306)).y(), 306},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST(ScreenGeometry, ZeroRowAndCoordinatesNeverWrap) {
  // The zero row is half the height plus the vertical offset, computed in 64 bits, so an offset at
  // the 32-bit limit still gives an exact sum. ToCoordinate then pins the result to the nearest
  // 32-bit limit and passes a value within the range, such as -7, unchanged.
  EXPECT_EQ(scope::ZeroRow(kH, 0), 160);
  EXPECT_EQ(scope::ZeroRow(kH, -250), -90);
  EXPECT_EQ(scope::ZeroRow(kH, kInt32Max), std::int64_t{kInt32Max} + 160);
  EXPECT_EQ(scope::ToCoordinate(std::int64_t{kInt32Max} + 160), kInt32Max);
  EXPECT_EQ(scope::ToCoordinate(std::int64_t{kInt32Min} - 1), kInt32Min);
  EXPECT_EQ(scope::ToCoordinate(-7), -7);
}

TEST(ScreenGeometry, ValueDecimalsFollowTheVoltsPerDivision) {
  // Echelle_Verticale = H / K for each volts/division button.
  struct Case {
    const char* button;
    // The volts that eight divisions cover: 8 * 20 = 160 for the 20V button, 8 * 0.2 = 1.6 for
    // 0,2V. Dividing H by it gives pixels per volt, from which the number of decimals is chosen;
    // the steps lie between 160 and 80 and between 8 and 4.
    double k;
    int decimals;
  } cases[] = {
      {"150V", 1200, 0}, {"100V", 800, 0}, {"50V", 400, 0},  {"20V", 160, 0},
      {"10V", 80, 1},    {"5V", 40, 1},    {"2V", 16, 1},    {"1V", 8, 1},
      {"0,5V", 4, 2},    {"0,2V", 1.6, 2}, {"0,1V", 0.8, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(scope::ValueDecimals(kH / c.k, kH), c.decimals) << c.button;
  }
}

TEST(ScreenGeometry, TimeReadoutUnitAndOneScreenAtTheLastPosition) {
  struct Case {
    const char* button;
    // Ten divisions' worth of seconds, so 5 ms/div gives 0.05. The unit follows from this
    // duration: 0.005 s is read in milliseconds, while 0.002 s is read as 2000 microseconds.
    double screenDuration;
    const char16_t* unit;
    double oneScreen;  // the duration in the unit
  } cases[] = {
      {"5s", 50, u"s;", 50},          {"0,1s", 1, u"s;", 1},         {"50ms", 0.5, u"ms;", 500},
      {"5ms", 0.05, u"ms;", 50},      {"1ms", 0.01, u"ms;", 10},     {"500µs", 0.005, u"ms;", 5},
      {"200µs", 0.002, u"µs;", 2000}, {"10µs", 0.0001, u"µs;", 100}, {"0,1µs", 0.000001, u"µs;", 1},
  };
  for (const Case& c : cases) {
    // Position 400 is the last column and stands for the whole duration, so a column is worth
    // 1/400 of the screen, not 1/401.
    const scope::TimeReadout time = scope::TrackingTime(400, c.screenDuration);
    EXPECT_EQ(time.unit, QStringView(c.unit)) << c.button;
    // Durations such as 0.0001 have no exact binary form, and the expected values run from 1 to
    // 2000, so the tolerance is relative. At position 0 the product is exactly zero and is
    // compared as such.
    EXPECT_TRUE(RelativelyNear(time.value, c.oneScreen, 1e-12)) << c.button;
    EXPECT_EQ(scope::TrackingTime(0, c.screenDuration).value, 0) << c.button;
  }
}

// --------------------------------------------------------------- graticule

TEST_F(ScreenPixels, ScreenHidesEverythingDrawnBeforeAndShowsTheGraticule) {
  Paint([&] {
    canvas.SetBrushColor(colors::clWhite);
    canvas.Rectangle(0, 0, kW, kH);
    // The brush supplies the colour of the screen's background, so it has to be black again before
    // the final DrawScreenAndGraticule; with the white one left in place the black check would
    // fail.
    canvas.SetBrushColor(colors::clBlack);
    tables.Courbe_E.fill(100);
    TraceSettings settings = Only(Channel::E);
    settings.trackingOn = true;
    // A wide pen is in use just before the screen is drawn again. The graticule must come out one
    // pixel wide all the same, or silver would appear beside the division lines.
    settings.penWidth = 5;
    scope::DrawTracesAndCursor(canvas, tables, state, settings);
    scope::DrawScreenAndGraticule(canvas, kW, kH);
  });
  const QRgb silver = colors::clSilver.rgb();
  const QRgb black = colors::clBlack.rgb();
  ExpectColourExactlyAt(silver, OnGraticule);
  ExpectColourExactlyAt(black, [](int x, int y) { return !OnGraticule(x, y); });
}

TEST_F(ScreenPixels, AGraticulePutBackFromTheKeptBackgroundEqualsTheDrawnOne) {
  // The first screen is drawn line by line and kept; the next ones are put
  // back from it, over traces, a wide cursor and legends.
  Paint([&] {
    scope::DrawScreenAndGraticule(canvas, kW, kH);
    tables.Courbe_E.fill(100);
    tables.Courbe_Uc.fill(-5);
    TraceSettings settings = Only(Channel::E);
    settings.checked[static_cast<int>(Channel::Uc)] = true;
    settings.trackingOn = true;
    settings.penWidth = 5;
    scope::DrawTracesAndCursor(canvas, tables, state, settings);
    scope::DrawScreenAndGraticule(canvas, kW, kH);
  });
  ExpectColourExactlyAt(colors::clSilver.rgb(), OnGraticule);
  ExpectColourExactlyAt(colors::clBlack.rgb(), [](int x, int y) { return !OnGraticule(x, y); });

  // The pen is left as drawing the graticule leaves it.
  widgets::TCanvas drawn(kW, kH);
  drawn.SetBrushColor(colors::clBlack);
  // A width that this test never gives to `canvas`. If the two canvases agree afterwards,
  // DrawScreenAndGraticule set the width itself and did not leave whatever was there.
  drawn.SetPenWidth(4);
  scope::DrawScreenAndGraticule(drawn, kW, kH);
  EXPECT_EQ(canvas.PenPos(), drawn.PenPos());
  EXPECT_EQ(canvas.PenWidth(), drawn.PenWidth());
  EXPECT_EQ(canvas.PenColor(), drawn.PenColor());
  EXPECT_EQ(canvas.Image(), drawn.Image());
}

TEST_F(ScreenPixels, AnotherBrushDrawsTheScreenAnew) {
  Paint([&] {
    scope::DrawScreenAndGraticule(canvas, kW, kH);
    // The size is unchanged and just the brush differs, so a background kept from the first call
    // must not be put back here; it would leave the screen black.
    canvas.SetBrushColor(colors::clWhite);
    scope::DrawScreenAndGraticule(canvas, kW, kH);
  });
  ExpectColourExactlyAt(colors::clWhite.rgb(), [](int x, int y) { return !OnGraticule(x, y); });
}

TEST_F(ScreenPixels, CentreAxesCarryTheVisibleTicks) {
  Paint([&] { scope::DrawScreenAndGraticule(canvas, kW, kH); });
  const QRgb silver = colors::clSilver.rgb();
  int verticalTicks = 0;
  // Column 197 lies on no vertical division line, so silver there comes from horizontal lines and
  // ticks. Division rows are multiples of 40 and so of 8 too, and add nothing to the count: rows
  // 0, 8, ..., 320 make 320 / 8 + 1 = 41. Row 157 gives 400 / 8 + 1 = 51 in the same way.
  for (int y = 0; y < kH; ++y) verticalTicks += Pixel(197, y) == silver;
  int horizontalTicks = 0;
  for (int x = 0; x < kW; ++x) horizontalTicks += Pixel(x, 157) == silver;
  EXPECT_EQ(verticalTicks, 41);
  EXPECT_EQ(horizontalTicks, 51);

  struct Case {
    const char* name;
    int x, y;
    bool silver;
  } cases[] = {
      {"tick row 8 starts at column 197", 197, 8, true},
      {"tick row 8 ends at column 203", 203, 8, true},
      {"tick row 8 not before 197", 196, 8, false},
      {"tick row 8 not at its end point 204", 204, 8, false},
      {"last visible vertical tick, row 320", 199, 320, true},
      {"tick column 8 starts at row 157", 8, 157, true},
      {"tick column 8 ends at row 163", 8, 163, true},
      {"tick column 8 not above 157", 8, 156, false},
      {"tick column 8 not at its end point 164", 8, 164, false},
      {"last visible horizontal tick, column 400", 400, 162, true},
      {"between grid lines", 20, 20, false},
      {"between ticks", 198, 12, false},
  };
  for (const Case& c : cases) EXPECT_EQ(Pixel(c.x, c.y) == silver, c.silver) << c.name;
}

// ---------------------------------------------------------------- segments

TEST_F(ScreenPixels, SegmentPaintsItsStartPixelAndNotItsEndPixel) {
  struct Case {
    const char* name;
    // The last painted pixel is one step short of the end point in the direction of travel: from
    // (90, 30) to (80, 20) it is (81, 21). The segments lie apart, so no segment can paint the end
    // pixel of another and hide a mistake.
    QPoint from, to, lastPainted;
  } cases[] = {
      {"rightwards", {10, 20}, {30, 20}, {29, 20}},
      {"leftwards", {30, 40}, {10, 40}, {11, 40}},
      {"downwards", {50, 10}, {50, 30}, {50, 29}},
      {"upwards", {60, 30}, {60, 10}, {60, 11}},
      {"up and left", {90, 30}, {80, 20}, {81, 21}},
      {"down and left", {120, 20}, {110, 30}, {111, 29}},
      {"down and right", {130, 20}, {140, 30}, {139, 29}},
  };
  Paint([&] {
    canvas.SetPenColor(colors::clWhite);
    for (const Case& c : cases) {
      canvas.MoveTo(c.from.x(), c.from.y());
      canvas.LineTo(c.to.x(), c.to.y());
    }
  });
  const QRgb white = colors::clWhite.rgb();
  for (const Case& c : cases) {
    EXPECT_EQ(Hex(Pixel(c.from.x(), c.from.y())), Hex(white)) << c.name << ": start";
    EXPECT_EQ(Hex(Pixel(c.lastPainted.x(), c.lastPainted.y())), Hex(white)) << c.name;
    EXPECT_NE(Hex(Pixel(c.to.x(), c.to.y())), Hex(white)) << c.name << ": end";
  }
}

TEST_F(ScreenPixels, TraceRunsToEntryWJustPastTheRightEdge) {
  // W + 1 points: the last one, column W = 401, lies one column off screen,
  // so the last visible column is the start of the last segment.
  tables.Courbe_E.fill(100);
  // The last segment runs from (400, 100) to (401, 300). It moves one column over 200 rows, so its
  // upper half stays in column 400 and row 150 is painted there. Had the trace stopped at entry
  // 400, that pixel would be blank. The tables therefore need at least W + 1 entries.
  tables.Courbe_E[kW] = 300;
  Traces(Only(Channel::E));
  const std::string aqua = Hex(colors::clAqua.rgb());
  EXPECT_EQ(Hex(Pixel(0, 100)), aqua);
  EXPECT_EQ(Hex(Pixel(399, 100)), aqua);
  EXPECT_EQ(Hex(Pixel(400, 100)), aqua) << "start of the last segment";
  EXPECT_EQ(Hex(Pixel(400, 150)), aqua) << "towards entry W";
}

TEST_F(ScreenPixels, PenWidthSetsTheTraceThickness) {
  tables.Courbe_Uc.fill(100);
  for (int width = 1; width <= 5; ++width) {
    // Wipes the trace of the previous width, so that the count below belongs to the current width
    // alone.
    Paint([&] { scope::DrawScreenAndGraticule(canvas, kW, kH); });
    TraceSettings settings = Only(Channel::Uc);
    settings.penWidth = width;
    Traces(settings);
    int painted = 0;
    // The trace is horizontal, so the red pixels in one column are its thickness. Uc is the one
    // channel drawn and tracking is off, which leaves nothing else red in this column.
    for (int y = 0; y < kH; ++y) painted += Pixel(220, y) == colors::clRed.rgb();
    EXPECT_EQ(painted, width) << "pen width " << width;
  }
}

// ------------------------------------------------------------------ starts

struct StartCase {
  const char* name;
  Channel channel;
  bool shiftApplied;
  int shift;
  // Set apart from the rest so that a case can tell a start on entry 0 from a start on entry 1.
  // With 200 here and 60 after it, a trace beginning at (0, 200) and going straight to (1, 60)
  // would leave column 0 about halfway, near row 130, and miss (0, 60) and (0, 100).
  std::int32_t entry0;  // the other entries are row 60
  std::vector<QPoint> painted;
  std::vector<QPoint> blank;
};

// GoogleTest finds this overload by the argument's type and prints the name when a case fails;
// without it the structure would be shown as raw bytes.
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class TraceStarts : public ScreenPixels, public ::testing::WithParamInterface<StartCase> {};

TEST_P(TraceStarts, StartWhereTheChannelSays) {
  const StartCase& c = GetParam();
  const ChannelLook& look = Look(c.channel);
  model::CurveTable& rows = tables.*look.table;
  rows.fill(60);
  rows[0] = c.entry0;
  state.Decalage_Horizontal = c.shift;
  TraceSettings settings = Only(c.channel);
  settings.shiftApplied = c.shiftApplied;
  Traces(settings);
  // No graticule is drawn in this test, so points on division lines, such as (0, 160), are black
  // unless the trace covers them.
  for (const QPoint& p : c.painted) {
    EXPECT_EQ(Hex(Pixel(p.x(), p.y())), Hex(look.colour()))
        << look.name << " at (" << p.x() << ", " << p.y() << ")";
  }
  for (const QPoint& p : c.blank) {
    EXPECT_EQ(Hex(Pixel(p.x(), p.y())), Hex(colors::clBlack.rgb()))
        << look.name << " at (" << p.x() << ", " << p.y() << ")";
  }
}

std::vector<StartCase> StartCases() {
  // With the shift applied, E follows the zero row from column 0 to the shift, then steps to its
  // first entry: for a shift of 150, along row 160 to column 150, then up to row 60. With a shift
  // of 0 the step remains, in column 0. Without the shift applied, the value of `shift` has no
  // effect.
  std::vector<StartCase> cases = {
      {"UnshiftedStartsOnEntryOne", Channel::E, false, 0, 200, {{0, 60}, {0, 100}}, {}},
      {"ShiftZeroStepsFromTheZeroRow",
       Channel::E,
       true,
       0,
       60,
       {{0, 160}, {0, 100}, {0, 61}, {1, 60}},
       {{0, 161}}},
      {"UncheckedBoxHasNoStep", Channel::E, false, 0, 60, {{0, 60}}, {{0, 100}, {0, 160}}},
      {"ShiftWithLeadIn",
       Channel::E,
       true,
       150,
       60,
       {{0, 160}, {75, 160}, {149, 160}, {150, 160}, {150, 100}, {150, 60}, {400, 60}},
       {{0, 60}, {149, 60}, {151, 160}}},
      {"ShiftIgnoredWhenUnchecked",
       Channel::E,
       false,
       150,
       60,
       {{0, 60}, {149, 60}},
       {{0, 160}, {150, 100}}},
      {"FixedChannelIgnoresTheShift",
       Channel::I0,
       true,
       150,
       60,
       {{0, 60}, {149, 60}, {400, 60}},
       {{0, 160}, {150, 160}, {150, 100}}},
      {"FixedChannelUnshiftedStartsOnEntryOne",
       Channel::Uc0,
       false,
       0,
       200,
       {{0, 60}, {0, 100}},
       {}},
  };
  // The step channels: a step at the shift, no lead-in.
  const struct {
    Channel channel;
    const char* name;
  } steps[] = {{Channel::I, "I"}, {Channel::RI, "RI"}, {Channel::LI, "LI"}, {Channel::Uc, "Uc"}};
  // These four leave the columns before the shift blank, even on the zero row, which is what sets
  // them apart from E; the step in column 150 is the same.
  for (const auto& step : steps) {
    cases.push_back({step.name,
                     step.channel,
                     true,
                     150,
                     60,
                     {{150, 160}, {150, 100}, {150, 60}, {400, 60}},
                     {{0, 160}, {149, 160}, {0, 60}, {149, 60}}});
  }
  // Uc0 keeps to column 0 despite the applied shift, so there is neither a gap before column 150
  // nor a step in it.
  cases.push_back({"Uc0", Channel::Uc0, true, 150, 60, {{0, 60}, {149, 60}}, {{150, 100}}});
  cases.push_back({"UcShiftZero", Channel::Uc, true, 0, 60, {{0, 160}, {0, 100}}, {{0, 161}}});
  return cases;
}

// GoogleTest requires these suffixes to be unique within the suite and made of letters, digits and
// underscores, so a new case needs a name of that kind.
INSTANTIATE_TEST_SUITE_P(Channels, TraceStarts, ::testing::ValuesIn(StartCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// -------------------------------------------------------- colours and order

TEST_F(ScreenPixels, EachCheckedChannelAloneInItsColour) {
  // Indexed by channel value, with a row of its own for each channel, so the row identifies
  // channels that share a colour. Column 220, where they are read, is neither a division line nor
  // a tick column, so black there means no trace.
  const int rows[] = {20, 50, 70, 110, 140, 190, 230};  // off the grid lines
  for (const ChannelLook& look : Looks()) {
    (tables.*look.table).fill(rows[static_cast<int>(look.channel)]);
  }
  for (const ChannelLook& drawn : Looks()) {
    Paint([&] { scope::DrawScreenAndGraticule(canvas, kW, kH); });
    Traces(Only(drawn.channel));
    for (const ChannelLook& other : Looks()) {
      const QRgb at = Pixel(220, rows[static_cast<int>(other.channel)]);
      if (other.channel == drawn.channel) {
        EXPECT_EQ(Hex(at), Hex(drawn.colour())) << drawn.name;
      } else {
        EXPECT_EQ(Hex(at), Hex(colors::clBlack.rgb()))
            << other.name << " drawn with " << drawn.name;
      }
    }
  }
}

TEST_F(ScreenPixels, LaterChannelCoversAnEarlierOne) {
  for (const ChannelLook& look : Looks()) (tables.*look.table).fill(100);
  const auto& looks = Looks();
  for (std::size_t first = 0; first < looks.size(); ++first) {
    for (std::size_t later = first + 1; later < looks.size(); ++later) {
      // For channels of equal colour the pixel would look the same whichever was on top, so the
      // pair proves nothing; Li' with I0 and uc with Uc0 are such pairs.
      if (looks[first].colour() == looks[later].colour()) continue;
      TraceSettings settings;
      settings.checked[static_cast<int>(looks[first].channel)] = true;
      settings.checked[static_cast<int>(looks[later].channel)] = true;
      // No wiping is needed between pairs: both traces cover row 100, so the pixel at (200, 100)
      // shows the last one drawn in this call.
      Traces(settings);
      EXPECT_EQ(Hex(Pixel(200, 100)), Hex(looks[later].colour()))
          << looks[later].name << " over " << looks[first].name;
    }
  }
}

TEST_F(ScreenPixels, NoChannelCheckedDrawsNoTrace) {
  for (const ChannelLook& look : Looks()) (tables.*look.table).fill(100);
  Traces(TraceSettings{});
  for (int x = 0; x < kW; ++x) {
    ASSERT_EQ(Hex(Pixel(x, 100)), Hex(colors::clBlack.rgb())) << "column " << x;
  }
}

// ----------------------------------------------------------------- legends

class Legends : public ScreenPixels {
 protected:
  // The text a canvas of its own writes at the same place, in the legend
  // colour: what the screen must show inside the text's box.
  void ExpectText(QPoint place, const QString& text) {
    // A second canvas with the same font and position gives the same glyph pixels, smoothed edges
    // included, which fixed coordinates could not express for every installed font.
    TCanvas reference(kW, kH);
    PrepareCanvas(reference);
    reference.SetFontColor(widgets::clActiveCaption());
    { reference.TextOut(place.x(), place.y(), text); }
    const QFontMetrics metrics(widgets::InterfaceFont(widgets::kDefaultFontHeight));
    // The box comes from the font's metrics and is cut to the screen, because a long text near the
    // right or bottom edge may reach past it and reading a pixel outside the image is invalid.
    const QRect box = QRect(place, QSize(metrics.horizontalAdvance(text), metrics.height()))
                          .intersected(QRect(0, 0, kW, kH));
    int textPixels = 0, mismatches = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
      for (int x = box.left(); x <= box.right(); ++x) {
        textPixels += reference.Image().pixel(x, y) != colors::clBlack.rgb();
        mismatches += Pixel(x, y) != reference.Image().pixel(x, y);
      }
    }
    // Guards the comparison below: if neither canvas showed any text, two black boxes would match
    // and the test would pass for nothing.
    EXPECT_GT(textPixels, 0) << text.toStdString() << " shows";
    EXPECT_EQ(mismatches, 0) << text.toStdString() << " at (" << place.x() << ", " << place.y()
                             << ")";
  }
};

TEST_F(Legends, LegendsSitOnBlackBoxesOverTracesAndCursor) {
  tables.Courbe_E.fill(295);   // through the volts legend
  tables.Courbe_Uc.fill(310);  // through the time legend
  TraceSettings settings;
  settings.checked[static_cast<int>(Channel::E)] = true;
  settings.checked[static_cast<int>(Channel::Uc)] = true;
  settings.trackingOn = true;
  settings.trackingColumn = 20;  // the cursor crosses both legends
  // No horizontal line is wanted here; it would be white on the row of the followed curve and
  // could be confused with the traces being checked.
  settings.followed = Followed::None;
  Paint([&] { scope::DrawScreenAndGraticule(canvas, kW, kH); });
  Traces(settings);
  ExpectText(QPoint(10, 306), QStringLiteral("5ms/Div"));
  ExpectText(QPoint(10, 291), QStringLiteral("20V/Div"));
  // The boxes begin at column 10, so column 9 still shows both traces. Together with the text
  // checks this proves that the traces were drawn and then covered, not left out.
  EXPECT_EQ(Hex(Pixel(9, 295)), Hex(colors::clAqua.rgb())) << "left of the volts box";
  EXPECT_EQ(Hex(Pixel(9, 310)), Hex(colors::clRed.rgb())) << "left of the time box";
  EXPECT_EQ(Hex(Pixel(20, 250)), Hex(colors::clWhite.rgb())) << "cursor above the legends";
}

TEST_F(Legends, TrackingTextOnlyWithTrackingOn) {
  // The area from the text's corner to the screen's corner, 141 by 15 pixels. The trace on row 310
  // runs through it, so a text box painted with tracking off would be noticed even if its text
  // were empty.
  const QRect trackingArea(260, 306, kW - 260, kH - 306);
  state.Texte_Tracking = QStringLiteral("Tracking :(12,5ms;35V)");
  tables.Courbe_Uc.fill(310);
  Traces(Only(Channel::Uc));
  int untouched = 0;
  for (int y = trackingArea.top(); y <= trackingArea.bottom(); ++y) {
    for (int x = trackingArea.left(); x <= trackingArea.right(); ++x) {
      untouched += Pixel(x, y) == (y == 310 ? colors::clRed : colors::clBlack).rgb();
    }
  }
  EXPECT_EQ(untouched, trackingArea.width() * trackingArea.height()) << "tracking off";

  // DrawLegends is called directly because it shows the text stored in `state`; drawing the traces
  // with tracking on would compute a new one first.
  Paint([&] { scope::DrawLegends(canvas, state, true); });
  ExpectText(QPoint(260, 306), QStringLiteral("Tracking :(12,5ms;35V)"));
}

TEST_F(Legends, LegendsAtTheirPlacesWithoutTraces) {
  Paint([&] {
    scope::DrawScreenAndGraticule(canvas, kW, kH);
    // The screen is drawn first because the legends go over it. ExpectText demands black wherever
    // the reference is black, so a division line crossing a text's box must be covered too.
    scope::DrawLegends(canvas, state, false);
  });
  ExpectText(QPoint(10, 306), QStringLiteral("5ms/Div"));
  ExpectText(QPoint(10, 291), QStringLiteral("20V/Div"));
}

// ---------------------------------------------------------- tracking cursor

struct CursorCase {
  const char* name;
  // Counted along the curve, not the screen. With a shift applied the line stands at position plus
  // shift, while the value is still read at the position: 100 with a shift of 150 gives column 250
  // and entry 100.
  int position;
  bool shiftApplied;
  int shift;
  Followed followed;
  int column;  // of the vertical line
  int row;     // of the horizontal line, -1 for none
};

void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.name; }

class TrackingCursor : public ScreenPixels, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(TrackingCursor, VerticalLineAtTheColumnHorizontalLineAtTheFollowedValue) {
  const CursorCase& c = GetParam();
  // No channel is checked, so these curves are read but not drawn and white pixels come from the
  // cursor alone. Each table has its own row, so the row of the horizontal line tells which table
  // was followed.
  tables.Courbe_Uc.fill(100);
  tables.Courbe_RI.fill(110);
  tables.Courbe_LI.fill(120);
  tables.Courbe_I.fill(130);
  // Reading entry 250 instead, the column on the screen, would give row 100, so row 90 confirms
  // that the shift is not added to the index.
  tables.Courbe_Uc[100] = 90;  // entry p, the one read at p = 100
  state.Decalage_Horizontal = c.shift;
  state.Tracking_Tension = 7.5;
  TraceSettings settings;
  settings.trackingOn = true;
  settings.trackingColumn = c.position;
  settings.shiftApplied = c.shiftApplied;
  settings.followed = c.followed;
  Traces(settings);

  const std::string white = Hex(colors::clWhite.rgb());
  // Row 320 is the bottom one. As a segment leaves out its end pixel, the line must end below the
  // screen for this row to be white.
  for (int y : {0, 100, 200, 280, 320}) {
    EXPECT_EQ(Hex(Pixel(c.column, y)), white) << "vertical line at row " << y;
  }
  if (c.column > 0) {
    EXPECT_NE(Hex(Pixel(c.column - 1, 200)), white);
  }
  if (c.column < kW - 1) {
    EXPECT_NE(Hex(Pixel(c.column + 1, 200)), white);
  }
  for (int row : {90, 100, 110, 120, 130}) {
    // Sampled beside the vertical line, since on it every row would be white.
    const int x = c.column == 300 ? 301 : 300;
    EXPECT_EQ(Hex(Pixel(x, row)) == white, row == c.row) << "row " << row;
  }
  if (c.row >= 0) {
    EXPECT_EQ(Hex(Pixel(0, c.row)), white);
    EXPECT_EQ(Hex(Pixel(400, c.row)), white);
  } else {
    // Without a followed curve the text is still rebuilt, from the voltage already stored. At 20
    // V/div a new reading would be a whole number, so 7,5 can only be the old value.
    EXPECT_EQ(state.Tracking_Tension, 7.5) << "the value read-out keeps its last value";
    EXPECT_TRUE(state.Texte_Tracking.endsWith(QStringLiteral(";7,5V)")))
        << state.Texte_Tracking.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Positions, TrackingCursor,
    ::testing::Values(CursorCase{"AtZero", 0, false, 0, Followed::Uc, 0, 100},
                      CursorCase{"AtFourHundred", 400, false, 0, Followed::Uc, 400, 100},
                      CursorCase{"OnTheShiftedCurves", 100, true, 150, Followed::Uc, 250, 90},
                      CursorCase{"ShiftNotApplied", 100, false, 150, Followed::Uc, 100, 90},
                      CursorCase{"FollowsRi", 50, false, 0, Followed::RI, 50, 110},
                      CursorCase{"FollowsLi", 50, false, 0, Followed::LI, 50, 120},
                      CursorCase{"FollowsI", 50, false, 0, Followed::I, 50, 130},
                      CursorCase{"NoneFollowed", 50, false, 0, Followed::None, 50, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// ----------------------------------------------------------------- read-out

struct ReadoutCase {
  const char* name;
  double screenDuration;
  double k;  // volts/division divisor: Echelle_Verticale = H / k
  // Multiplies the pixels per volt, so a smaller value gives a larger reading for the same
  // distance: 50 pixels at 2.00625 * 0.4 = 0.8025 pixels per volt are 62.3 V, shown as 62.
  double vernier;
  std::int32_t verticalOffset;
  int position;
  std::int32_t row;  // of the followed curve at the cursor
  const char16_t* text;
};

void PrintTo(const ReadoutCase& c, std::ostream* os) { *os << c.name; }

class TrackingReadout : public ScreenPixels, public ::testing::WithParamInterface<ReadoutCase> {};

TEST_P(TrackingReadout, TextOfTheCursor) {
  const ReadoutCase& c = GetParam();
  state.Duree_Ecran = c.screenDuration;
  state.Echelle_Verticale = kH / c.k;
  state.Vernier_Tension = c.vernier;
  state.Decalage_Vertical = c.verticalOffset;
  // The other entries lie on row 0, which would read as about 80 V at 20 V/div, so taking a
  // neighbouring entry cannot pass unnoticed.
  tables.Courbe_Uc.fill(0);
  tables.Courbe_Uc[c.position] = c.row;
  TraceSettings settings;
  settings.trackingOn = true;
  settings.trackingColumn = c.position;
  Traces(settings);
  EXPECT_EQ(state.Texte_Tracking.toStdString(), QString::fromUtf16(c.text).toStdString());
}

// Time is position / 400 of the screen's duration, voltage the distance above the zero row over
// the pixels per volt. At 0,1 V/div there are 401.25 pixels per volt: 4 pixels are 0.00997, shown
// as 0,01, and one pixel below zero is -0.0025, shown as 0 without a minus sign. At 0,1 s/div
// position 3 is 0.0075 s, shown as 0,01, while position 2 is a tie at 0.005 and goes to the even
// 0. An offset of -100 puts the zero row at 60, so row 20 is 40 pixels above it, 20 V.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrackingReadout,
    ::testing::Values(
        ReadoutCase{"FiveMsPerDivAt100Reads35V", 0.05, 160, 1, 0, 100, 90,
                    u"Tracking :(12,5ms;35V)"},
        ReadoutCase{"FiveHundredMicroPerDivAt400", 0.005, 160, 1, 0, 400, 160,
                    u"Tracking :(5ms;0V)"},
        ReadoutCase{"TwoHundredMicroPerDivAt400", 0.002, 160, 1, 0, 400, 160,
                    u"Tracking :(2000µs;0V)"},
        ReadoutCase{"FiftyMsPerDivReadsMilliseconds", 0.5, 160, 1, 0, 400, 160,
                    u"Tracking :(500ms;0V)"},
        ReadoutCase{"FiveSecondsPerDivAt400", 50, 160, 1, 0, 400, 160, u"Tracking :(50s;0V)"},
        ReadoutCase{"TenthSecondPerDivAt3", 1, 160, 1, 0, 3, 160, u"Tracking :(0,01s;0V)"},
        ReadoutCase{"TenthSecondPerDivAt2HalfToEven", 1, 160, 1, 0, 2, 160, u"Tracking :(0s;0V)"},
        ReadoutCase{"CursorAtZeroReadsTimeZero", 0.05, 160, 1, 0, 0, 160, u"Tracking :(0ms;0V)"},
        ReadoutCase{"OnePixelBelowZeroAtTenthVoltIsZero", 0.05, 0.8, 1, 0, 100, 161,
                    u"Tracking :(12,5ms;0V)"},
        ReadoutCase{"FourPixelsAboveZeroAtTenthVolt", 0.05, 0.8, 1, 0, 100, 156,
                    u"Tracking :(12,5ms;0,01V)"},
        ReadoutCase{"BelowZeroNegativeAtOneVolt", 0.05, 8, 1, 0, 100, 260,
                    u"Tracking :(12,5ms;-2,5V)"},
        ReadoutCase{"TenVoltsPerDivKeepsOneDecimal", 0.05, 80, 1, 0, 100, 110,
                    u"Tracking :(12,5ms;12,5V)"},
        ReadoutCase{"TwentyVoltsWholeWithVernier", 0.05, 160, 0.4, 0, 100, 110,
                    u"Tracking :(12,5ms;62V)"},
        ReadoutCase{"ZeroRowFollowsTheVerticalPosition", 0.05, 160, 1, -100, 100, 20,
                    u"Tracking :(12,5ms;20V)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenPixels, TraceOnTheZeroRowReadsZeroAtEveryScale) {
  const double divisors[] = {1200, 800, 400, 160, 80, 40, 16, 8, 4, 1.6, 0.8};
  state.Decalage_Vertical = 37;
  // The offset moves the zero row to 160 + 37 = 197 but not the entries of the tables, so the
  // curve has to be filled with the moved row to lie on it.
  tables.Courbe_RI.fill(kZero + 37);
  TraceSettings settings = Only(Channel::RI);
  settings.trackingOn = true;
  settings.trackingColumn = 100;
  settings.followed = Followed::RI;
  for (double k : divisors) {
    state.Echelle_Verticale = kH / k;
    // A value no reading here can give, so the zero checked below must have been written by this
    // call and not left by the previous scale. The text stays "0V" even at scales with one or two
    // decimals.
    state.Tracking_Tension = 99;
    Traces(settings);
    EXPECT_EQ(state.Tracking_Tension, 0) << "K " << k;
    EXPECT_EQ(state.Texte_Tracking.toStdString(), "Tracking :(12,5ms;0V)") << "K " << k;
  }
}

TEST_F(ScreenPixels, ReadoutValuesStoredWithTrackingOn) {
  // 5 ms/div at p = 100: 12.5 ms; 70 pixels above zero at 20 V/div:
  // 70 / 2.00625 = 34.89 V, a whole number at this scale.
  tables.Courbe_Uc.fill(90);
  TraceSettings settings;
  settings.trackingOn = true;
  settings.trackingColumn = 100;
  Traces(settings);
  // The time is stored in the unit that the text shows, here milliseconds and not seconds, and the
  // voltage is stored already rounded to the scale's decimals.
  EXPECT_DOUBLE_EQ(state.Tracking_Temps, 12.5);
  EXPECT_EQ(state.Tracking_Tension, 35);
}

TEST_F(ScreenPixels, ReadoutUntouchedWithTrackingOff) {
  // Values that the reading would replace: with tracking on, this curve would give a voltage of
  // 35, as in the previous test.
  state.Tracking_Temps = 3;
  state.Tracking_Tension = 4;
  state.Texte_Tracking = QStringLiteral("unchanged");
  tables.Courbe_Uc.fill(90);
  Traces(Only(Channel::Uc));
  EXPECT_EQ(state.Tracking_Temps, 3);
  EXPECT_EQ(state.Tracking_Tension, 4);
  EXPECT_EQ(state.Texte_Tracking, QStringLiteral("unchanged"));
}

TEST_F(ScreenPixels, FarRowsReadWithoutWrapping) {
  // The last two cases put the zero row and the curve at opposite ends of the range. For the
  // lowest row with the highest offset the distance is 160 + 2147483647 + 2147483648 = 4294967455,
  // about twice what a signed 32-bit number holds.
  struct Case {
    const char* name;
    std::int32_t verticalOffset;
    std::int32_t row;
  } cases[] = {
      {"lowest row", 0, kInt32Min},
      {"highest row", 0, kInt32Max},
      {"lowest row, zero row at the top of the range", kInt32Max, kInt32Min},
      {"highest row, zero row at the bottom of the range", kInt32Min, kInt32Max},
  };
  TraceSettings settings;
  settings.trackingOn = true;
  settings.trackingColumn = 0;
  for (const Case& c : cases) {
    state.Decalage_Vertical = c.verticalOffset;
    tables.Courbe_Uc.fill(c.row);
    Traces(settings);
    // A double represents whole numbers of this size exactly, so the expected distance has no
    // rounding error before the division. nearbyint rounds ties to even by default, as the
    // read-out does.
    const double difference = double(kZero) + double(c.verticalOffset) - double(c.row);
    EXPECT_EQ(state.Tracking_Tension, std::nearbyint(difference / (kH / 160.0))) << c.name;
  }
}

// ------------------------------------------------------------ extreme rows

struct ExtremeCase {
  const char* name;
  std::function<std::int32_t(int)> row;  // entry of column x
  bool shiftApplied;
  int shift;
  // Moves the zero row, and with it the lead-in and the foot of the step, but leaves the curve's
  // entries where they are.
  std::int32_t verticalOffset;
  std::function<bool(int, int)> aqua;  // where the E trace shows
};

void PrintTo(const ExtremeCase& c, std::ostream* os) { *os << c.name; }

class ExtremeRows : public ScreenPixels, public ::testing::WithParamInterface<ExtremeCase> {};

TEST_P(ExtremeRows, OnlyTheVisiblePartShows) {
  const ExtremeCase& c = GetParam();
  // The whole table is filled, including the entries past the visible columns, as the trace also
  // runs to the one just off the right edge.
  for (int x = 0; x < model::kCurveEntries; ++x) tables.Courbe_E[x] = c.row(x);
  state.Decalage_Horizontal = c.shift;
  state.Decalage_Vertical = c.verticalOffset;
  TraceSettings settings = Only(Channel::E);
  settings.shiftApplied = c.shiftApplied;
  Traces(settings);
  ExpectColourExactlyAt(colors::clAqua.rgb(), c.aqua);
}

// The jump is the segment from (199, 160) to (200, far). It changes column halfway along, hundreds
// of millions of rows off the screen, so its visible part lies wholly in column 199, and that is
// where the two predicates below expect it.
std::function<std::int32_t(int)> JumpAt200(std::int32_t far) {
  return [far](int x) { return x < 200 ? kZero : far; };
}

std::function<std::int32_t(int)> Everywhere(std::int32_t row) {
  return [row](int) { return row; };
}

bool ZeroRowUpTo199ThenUp(int x, int y) {
  return (y == kZero && x <= 199) || (x == 199 && y <= kZero);
}
bool ZeroRowUpTo199ThenDown(int x, int y) {
  return (y == kZero && x <= 199) || (x == 199 && y >= kZero);
}

// Where both ends of a segment are off the screen on the same side, nothing shows. A zero row past
// the 32-bit limit hides the lead-in, and the step enters from the bottom in column 150 up to row
// 100. A shift of 2147483647 leaves just the lead-in, along the full width of row 160; adding a
// column to that shift in 32 bits would overflow.
INSTANTIATE_TEST_SUITE_P(
    Rows, ExtremeRows,
    ::testing::Values(
        ExtremeCase{"JumpFarAbove", JumpAt200(kFarAbove), false, 0, 0, ZeroRowUpTo199ThenUp},
        ExtremeCase{"JumpFarBelow", JumpAt200(kFarBelow), false, 0, 0, ZeroRowUpTo199ThenDown},
        ExtremeCase{"JumpToLowestRow", JumpAt200(kInt32Min), false, 0, 0, ZeroRowUpTo199ThenUp},
        ExtremeCase{"JumpToHighestRow", JumpAt200(kInt32Max), false, 0, 0, ZeroRowUpTo199ThenDown},
        ExtremeCase{"AllLowest", Everywhere(kInt32Min), false, 0, 0,
                    [](int, int) { return false; }},
        ExtremeCase{"AllHighest", Everywhere(kInt32Max), false, 0, 0,
                    [](int, int) { return false; }},
        ExtremeCase{
            "LeadInThenStepToLowestRow", Everywhere(kInt32Min), true, 150, 0,
            [](int x, int y) { return (y == kZero && x <= 150) || (x == 150 && y <= kZero); }},
        ExtremeCase{"ZeroRowAtTheEndOfTheRange", Everywhere(100), true, 150, kInt32Max,
                    [](int x, int y) { return (x == 150 && y >= 100) || (y == 100 && x >= 150); }},
        ExtremeCase{"ShiftPastTheRightEdge", Everywhere(100), true, kInt32Max, 0,
                    [](int, int y) { return y == kZero; }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
