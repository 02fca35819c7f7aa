// "Lu sur l'écran" within the screen's resolution: over RL, RC and the three
// RLC regimes, time bases, verniers, horizontal and vertical positions and
// volts per division, every reading of the measurements lies within one
// column (an instant) or one row (a level) of the closed form solved here,
// and the instants each time row reads are the cursors' columns, so that
// the cursors placed there read the same Δt.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "model/curve_tables.h"
#include "model/curves_csv.h"
#include "model/step_measures.h"
#include "support/closed_forms.h"
#include "support/state_values.h"

namespace model {
namespace {

constexpr int kW = 401;
constexpr int kH = 321;
constexpr double kProbe = 30;

struct Circuit {
  const char* name;
  CircuitKind kind;
  Channel channel;  // uc, i or Li'
  double R, L, C, E, uc0;
  double spans[3];  // seconds across the screen: short, framed, long
  double voltsPerDivision;
};

// clang-format off
const Circuit kCircuits[] = {
    {"RlCurrent", CircuitKind::RL, Channel::I, 100, 0.1, 1E-4, 50, 0, {0.002, 0.005, 0.01}, 2},
    {"RlInductor", CircuitKind::RL, Channel::LI, 47, 0.22, 1E-4, 12, 0, {0.01, 0.02, 0.05}, 2},
    {"RcCharge", CircuitKind::RC, Channel::Uc, 100, 0.1, 1E-4, 50, 0, {0.02, 0.05, 0.1}, 10},
    {"RcDischarge", CircuitKind::RC, Channel::Uc, 1000, 0.1, 1E-5, 0, 40, {0.02, 0.05, 0.1}, 5},
    {"RlcUnderdamped", CircuitKind::RLC, Channel::Uc, 22, 0.047, 22E-6, 50, 0, {0.01, 0.02, 0.05}, 10},
    {"RlcLightlyDamped", CircuitKind::RLC, Channel::Uc, 10, 0.1, 1E-4, 20, -10, {0.02, 0.05, 0.1}, 5},
    {"RlcUnderdampedCurrent", CircuitKind::RLC, Channel::I, 20, 0.1, 1E-4, 50, 0, {0.02, 0.05, 0.1}, 10},
    {"RlcCritical", CircuitKind::RLC, Channel::Uc, 200, 1, 1E-4, 50, 0, {0.05, 0.1, 0.2}, 10},
    {"RlcCriticalCurrent", CircuitKind::RLC, Channel::I, 200, 1, 1E-4, 50, 0, {0.05, 0.1, 0.2}, 2},
    {"RlcOverdamped", CircuitKind::RLC, Channel::Uc, 100, 0.1, 1E-4, 50, 0, {0.02, 0.05, 0.1}, 10},
};
// clang-format on

struct Setting {
  const char* name;
  int span;            // index in the circuit's spans
  int vernier;         // time vernier, 10 to 100
  int shift;           // columns, 0 when the horizontal position is off
  double voltsFactor;  // times the circuit's volts per division
  int offset;          // vertical position, rows downwards
};

const Setting kSettings[] = {
    {"Framed", 1, 100, 0, 1, 0},
    {"Short", 0, 100, 0, 1, 40},
    {"Long", 2, 100, 0, 1, -30},
    {"ShiftedWithVernier", 1, 73, 37, 1, 0},
    {"SlowVernierShifted", 2, 40, 90, 1, 60},
    {"FinerVolts", 1, 100, 12, 0.5, -100},
    {"CoarserVolts", 0, 55, 0, 2, 20},
    {"ShortFine", 0, 100, 150, 0.5, 90},
};

struct Case {
  const Circuit* circuit;
  const Setting* setting;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.circuit->name << "_" << c.setting->name; }

// Every setting for each circuit of the first order, or of the second.
std::vector<Case> Cases(bool secondOrder) {
  std::vector<Case> cases;
  for (const Circuit& c : kCircuits)
    if ((c.kind == CircuitKind::RLC) == secondOrder)
      for (const Setting& s : kSettings) cases.push_back({&c, &s});
  return cases;
}

// Its slope, from the other closed forms: uc' = i/C, i' = Li'/L; the RL
// inductor's Li' = (E - R·i), so its slope is -R·i'.
double SlopeOf(const closed_forms::ClosedFormCase& c, Channel channel, double t) {
  const closed_forms::Values v = c.at(c, t);
  if (channel == Channel::Uc) return v.i / c.C;
  if (channel == Channel::I) return v.Li / c.L;
  return -c.R * v.Li / c.L;
}

// The screen as the case sets it, the curve tables the program draws, and
// the closed form's answers to the questions the measurements read.
class Screen {
 public:
  explicit Screen(const Case& c) : circuit_(*c.circuit), setting_(*c.setting) {
    form_ = {circuit_.name, circuit_.kind, circuit_.R, circuit_.L, circuit_.C, circuit_.E, 0,
             circuit_.uc0,  nullptr};
    form_.at = circuit_.kind == CircuitKind::RL   ? closed_forms::RL
               : circuit_.kind == CircuitKind::RC ? closed_forms::RC
                                                  : closed_forms::RLC;
    state_ = ComputedCircuit(circuit_.R, circuit_.L, circuit_.C, circuit_.E, 0, circuit_.uc0);
    const double volts = circuit_.voltsPerDivision * setting_.voltsFactor;
    const TabulationSettings settings{kH / (8 * volts), 1.0, kProbe, setting_.offset,
                                      Span(),           kW,  kH,     setting_.vernier};
    Tabulate(state_, circuit_.kind, settings, tables_);
    const bool current = circuit_.channel == Channel::I;
    rowsPerUnit_ = settings.Echelle_Verticale * (current ? kProbe : 1);
    timing_ = CsvTiming{Span(), setting_.vernier, kW, setting_.shift};
    trace_ = ScreenTrace{.rows = current                           ? &tables_.Courbe_I
                                 : circuit_.channel == Channel::LI ? &tables_.Courbe_LI
                                                                   : &tables_.Courbe_Uc,
                         .zeroRow = kH / 2 + setting_.offset,
                         .rowsPerUnit = rowsPerUnit_,
                         .height = kH,
                         .timing = timing_};
  }

  std::vector<Measure> Readings() const {
    return Measurements(state_, circuit_.kind, circuit_.channel, trace_);
  }

  double Span() const { return circuit_.spans[setting_.span]; }
  /// One column, in seconds, and one row, in the channel's unit.
  double Column() const { return Span() * setting_.vernier / (100.0 * kW); }
  double Row() const { return 1 / rowsPerUnit_; }
  /// The instant of the screen's last column.
  double LastTime() const { return (kW - 1 - setting_.shift) * Column(); }
  const CsvTiming& Timing() const { return timing_; }

  // The channel measured, from the closed form written from first principles.
  double F(double t) const { return closed_forms::ValueOf(form_.at(form_, t), circuit_.channel); }
  double Slope(double t) const { return SlopeOf(form_, circuit_.channel, t); }
  double Initial() const { return F(0); }
  double Final() const { return F(1E6 * Span()); }
  bool RowOnScreen(double value, double margin) const {
    const double row = kH / 2 + setting_.offset - rowsPerUnit_ * value;
    return row >= margin && row <= kH - 1 - margin;
  }

  /// The first instant the closed form reaches a level, scanned finely and
  /// narrowed by halving; NaN within 40 spans.
  double Crossing(double level) const {
    const bool rising = Final() > Initial();
    const auto past = [&](double t) { return rising ? F(t) >= level : F(t) <= level; };
    const double step = Span() / 40000;
    for (double t = 0; t < 40 * Span(); t += step) {
      if (!past(t + step)) continue;
      return Narrowed(t, t + step, past);
    }
    return std::nan("");
  }

  /// The instants where the slope changes sign after the start, in order.
  std::vector<double> Extrema(int count) const {
    std::vector<double> found;
    const double step = Span() / 40000;
    for (double t = step; t < 40 * Span() && int(found.size()) < count; t += step) {
      const double a = Slope(t), b = Slope(t + step);
      if ((a > 0) == (b > 0) || a == 0) continue;
      found.push_back(Narrowed(t, t + step, [&](double x) { return (Slope(x) > 0) != (a > 0); }));
    }
    return found;
  }

  /// The largest deviation from the final value over [from, to].
  double Deviation(double from, double to) const {
    double most = 0;
    for (int n = 0; n <= 2000; ++n)
      most = std::max(most, std::fabs(F(from + (to - from) * n / 2000) - Final()));
    return most;
  }

  /// The last instant the closed form lies beyond band of its final value.
  double Settling(double band) const {
    const double step = Span() / 40000;
    double t = 40 * Span();
    const auto outside = [&](double x) { return std::fabs(F(x) - Final()) > band; };
    while (t > 0 && !outside(t)) t -= step;
    return Narrowed(t, t + step, [&](double x) { return !outside(x); });
  }

  const Circuit& circuit() const { return circuit_; }

 private:
  // The first instant in [low, high] where the test turns true.
  template <typename Test>
  static double Narrowed(double low, double high, Test test) {
    for (int i = 0; i < 80; ++i) {
      const double mid = (low + high) / 2;
      (test(mid) ? high : low) = mid;
    }
    return high;
  }

  const Circuit& circuit_;
  const Setting& setting_;
  closed_forms::ClosedFormCase form_;
  CircuitState state_;
  CurveTables tables_;
  double rowsPerUnit_ = 1;
  CsvTiming timing_{};
  ScreenTrace trace_;
};

constexpr double kSlack = 1 + 1E-9;

class ScreenReadings : public ::testing::TestWithParam<Case> {
 protected:
  ScreenReadings() : screen(GetParam()) {
    for (const Measure& m : screen.Readings()) rows[m.kind] = m;
  }

  bool Read(MeasureKind kind) const {
    return rows.count(kind) && !std::isnan(rows.at(kind).onScreen);
  }

  // A crossing read at t: within one column of the closed form's instant,
  // or, where the curve is too flat for that, within one row of the level.
  void ExpectCrossing(double read, double level, const char* what) const {
    const double exact = screen.Crossing(level);
    SCOPED_TRACE(what);
    if (std::fabs(read - exact) <= screen.Column() * kSlack) return;
    EXPECT_LE(std::fabs(screen.F(read) - level), screen.Row() * kSlack)
        << "read at " << read << " s, the closed form reaches the level at " << exact
        << " s; one column is " << screen.Column() << " s";
  }

  // A reading missing where the closed form crosses the level on the screen
  // (after `from`, itself on the screen) must be one the screen's last
  // column hides within a row.
  void ExpectCrossingShownWhereOnScreen(MeasureKind kind, double level, double from) const {
    const double exact = screen.Crossing(level);
    if (Read(kind) || !(exact < screen.LastTime()) || !screen.RowOnScreen(level, 1) ||
        !screen.RowOnScreen(from, 1))
      return;
    EXPECT_LE(std::fabs(screen.F(screen.LastTime()) - level), screen.Row() * kSlack)
        << rows.at(kind).name << ": the level is reached at " << exact << " s, on the screen";
  }

  // A time row reads the instants its cursors stand on: the cursors' Δt is
  // the reading, and each instant is a column's time.
  void ExpectCursorsReadTheRow(const Measure& row) const {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(row.timeRow);
    ASSERT_FALSE(std::isnan(row.cursorA));
    const double dt = row.cursorB - row.cursorA;
    if (row.kind == MeasureKind::Frequency)
      EXPECT_EQ(row.onScreen, 1 / dt);
    else
      EXPECT_EQ(row.onScreen, dt);
    for (const double t : {row.cursorA, row.cursorB})
      EXPECT_EQ(ColumnTime(screen.Timing(), NearestColumn(screen.Timing(), t)), t);
  }

  Screen screen;
  std::map<MeasureKind, Measure> rows;
};

class FirstOrderReadings : public ScreenReadings {};
class SecondOrderReadings : public ScreenReadings {};

TEST_P(FirstOrderReadings, CrossingsWithinAColumnOrARow) {
  const double initial = screen.Initial(), change = screen.Final() - initial;
  static constexpr struct {
    MeasureKind kind;
    int n;
  } kTimeConstants[] = {
      {MeasureKind::Tau, 1}, {MeasureKind::ThreeTau, 3}, {MeasureKind::FiveTau, 5}};
  for (const auto& k : kTimeConstants) {
    const double level = initial + (1 - std::exp(-k.n)) * change;
    ExpectCrossingShownWhereOnScreen(k.kind, level, level);
    if (!Read(k.kind)) continue;
    ExpectCrossing(rows[k.kind].onScreen, level, rows[k.kind].name.c_str());
    ExpectCursorsReadTheRow(rows[k.kind]);
  }
  ExpectCrossingShownWhereOnScreen(MeasureKind::RiseTime, initial + 0.9 * change,
                                   initial + 0.1 * change);
  if (Read(MeasureKind::RiseTime)) {
    const Measure& rise = rows[MeasureKind::RiseTime];
    ExpectCrossing(rise.cursorA, initial + 0.1 * change, "10 %");
    ExpectCrossing(rise.cursorB, initial + 0.9 * change, "90 %");
    ExpectCursorsReadTheRow(rise);
  }
  if (Read(MeasureKind::InitialValue)) {
    EXPECT_LE(std::fabs(rows[MeasureKind::InitialValue].onScreen - initial), screen.Row() * kSlack);
  }
}

TEST_P(SecondOrderReadings, ExtremaAtTheMiddleOfTheirTopWithinAColumn) {
  const std::vector<double> extrema = screen.Extrema(3);
  const Measure& instant = rows[MeasureKind::OvershootTime];
  if (Read(MeasureKind::OvershootTime)) {
    ASSERT_FALSE(extrema.empty());
    EXPECT_LE(std::fabs(instant.onScreen - extrema[0]), screen.Column() * kSlack)
        << "first overshoot read at " << instant.onScreen << " s, at " << extrema[0]
        << " s in theory";
    ExpectCursorsReadTheRow(instant);
    const double change = screen.Final() - screen.Initial();
    const double level = screen.Final() + rows[MeasureKind::Overshoot].onScreen / 100 * change;
    EXPECT_LE(std::fabs(level - screen.F(extrema[0])), screen.Row() * kSlack);
  }
  // A first overshoot of a few rows, whole on the screen, is read.
  if (screen.circuit().channel == Channel::Uc && !extrema.empty() &&
      extrema[0] + (extrema.size() > 1 ? extrema[1] - extrema[0] : 0) < screen.LastTime() &&
      screen.RowOnScreen(screen.F(extrema[0]), 2) &&
      std::fabs(screen.F(extrema[0]) - screen.Final()) > 3 * screen.Row()) {
    EXPECT_TRUE(Read(MeasureKind::OvershootTime)) << "the first overshoot is on the screen";
  }
  if (Read(MeasureKind::PseudoPeriod)) {
    ASSERT_EQ(extrema.size(), 3u);
    const Measure& period = rows[MeasureKind::PseudoPeriod];
    EXPECT_LE(std::fabs(period.onScreen - (extrema[2] - extrema[0])), 2 * screen.Column() * kSlack)
        << "two extrema, each within a column";
    ExpectCursorsReadTheRow(period);
    ExpectCursorsReadTheRow(rows[MeasureKind::Frequency]);
  }
  if (Read(MeasureKind::LogDecrement)) {
    // Each peak's level within a row: the decrement within what three
    // values each one row off can give.
    const double v0 = screen.F(extrema[0]), v1 = screen.F(extrema[1]), v2 = screen.F(extrema[2]);
    const double r = screen.Row();
    const double bound = 2 * (2 * r / std::fabs(v0 - v1) + 2 * r / std::fabs(v1 - v2));
    EXPECT_LE(std::fabs(rows[MeasureKind::LogDecrement].onScreen -
                        2 * std::log(std::fabs(v0 - v1) / std::fabs(v1 - v2))),
              bound * kSlack);
  }
}

TEST_P(ScreenReadings, FinalValueOnlyWhereTheCurveHasSettledOnIt) {
  const double final = screen.Final();
  const Measure& row = rows[MeasureKind::FinalValue];
  EXPECT_EQ(row.name, "Valeur finale (fin de l'écran)");
  if (Read(MeasureKind::FinalValue)) {
    EXPECT_LE(std::fabs(row.onScreen - final), screen.Row() * kSlack);
    return;
  }
  EXPECT_EQ(row.onScreenText, kOffScreen);
  // Within half a row over the whole last division, drawn whole, the curve
  // has settled there: the screen reads it.
  const double last = screen.LastTime(), division = kW / 10 * screen.Column();
  if (last - division >= 0 && screen.RowOnScreen(final, 1)) {
    EXPECT_GT(screen.Deviation(last - division, last), screen.Row() / 2)
        << "settled within half a row, yet not read";
  }
}

TEST_P(ScreenReadings, SettlingTimeWithinAColumnOrTheBandWithinARow) {
  if (!Read(MeasureKind::SettlingTime)) return;
  const Measure& row = rows[MeasureKind::SettlingTime];
  ExpectCursorsReadTheRow(row);
  const double band = 0.05 * std::fabs(screen.Final() - screen.Initial());
  const double exact = screen.Settling(band), read = row.onScreen;
  if (std::fabs(read - exact) <= screen.Column() * kSlack) return;
  if (read < exact) {
    // Read settled too early: the curve left the band after by no more than a row.
    EXPECT_LE(screen.Deviation(read, exact), (band + screen.Row()) * kSlack)
        << "read " << read << " s, the closed form leaves the band until " << exact << " s";
  } else {
    // Read too late: the column before the reading was within a row of the band's edge.
    EXPECT_GE(std::fabs(screen.F(read - screen.Column()) - screen.Final()),
              band - screen.Row() * kSlack)
        << "read " << read << " s, the closed form is settled from " << exact << " s";
  }
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  return std::string(info.param.circuit->name) + "_" + info.param.setting->name;
}

INSTANTIATE_TEST_SUITE_P(Table, ScreenReadings, ::testing::ValuesIn([] {
                           std::vector<Case> all = Cases(false), second = Cases(true);
                           all.insert(all.end(), second.begin(), second.end());
                           return all;
                         }()),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Table, FirstOrderReadings, ::testing::ValuesIn(Cases(false)), CaseName);
INSTANTIATE_TEST_SUITE_P(Table, SecondOrderReadings, ::testing::ValuesIn(Cases(true)), CaseName);

}  // namespace
}  // namespace model
