// The measurements of a step response: the theory against the closed forms
// solved here, the screen's readings against the columns found here from the
// curve's values, and the readings that lie beyond the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <numbers>
#include <optional>
#include <ostream>
#include <string>

#include "model/channel_values.h"
#include "model/circuit_state.h"
#include "model/curve_tables.h"
#include "model/measure_text.h"
#include "model/step_measures.h"
#include "support/near.h"
#include "support/state_values.h"

namespace model {
namespace {

// Checks the measurements of a step response against a second, independent solution. A case gives
// a circuit and the screen's settings; the program tabulates the curves and measures them, while
// the test solves the circuit in closed form, rounds that solution to screen rows and reads the
// same quantities off them. The two sets of rows are then compared kind by kind, both for theory
// and for screen reading. Further tests hold the response against the values behind the curves
// file, and fix the texts, the cursors and the relative gaps to exact results.
template <typename Case>
requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Columns run from 0 to 400 and rows from 0 to 320, row 0 at the top, so a greater value has a
// smaller row.
constexpr int kW = 401;
constexpr int kH = 321;
constexpr double kPi = std::numbers::pi;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct MeasureCase {
  const char* name;
  CircuitKind kind;
  Channel channel;
  double R, L, C, E, i0, uc0;
  double voltsPerDivision;
  double gain;         // probe, volts per ampere
  int verticalOffset;  // rows, positive downwards
  double span;         // seconds across the calibrated screen
  int vernierTime;     // 10 to 100
  int shift;           // columns, 0 when the horizontal position is off
};

CircuitState Components(const MeasureCase& c) {
  return ComputedCircuit(c.R, c.L, c.C, c.E, c.i0, c.uc0);
}

// The closed form of the measured channel, written from the circuit's
// equations: L·C·uc'' + R·C·uc' + uc = E with uc(0) = uc0, i(0) = 0 for the
// RLC circuit; the first-order exponentials otherwise.
struct ClosedForm {
  std::function<double(double)> f;
  // The value just after the step and the limit after a long time; their difference is the change
  // that percentages refer to.
  double initial, final;
  double tau = 0;              // first order
  // Both stay 0 unless the circuit oscillates; a beta above 0 is what tells the underdamped case
  // apart later on. Alpha is negative.
  double alpha = 0, beta = 0;  // underdamped RLC
  double m = 0;
};

ClosedForm Solve(const MeasureCase& c) {
  const double R = c.R, L = c.L, C = c.C, E = c.E, i0 = c.i0, uc0 = c.uc0;
  if (c.kind == CircuitKind::RL) {
    const double tau = L / R;
    const double from = c.channel == Channel::I ? i0 : E - R * i0;
    const double to = c.channel == Channel::I ? E / R : 0;
    return {[=](double t) { return to + (from - to) * std::exp(-t / tau); }, from, to, tau};
  }
  if (c.kind == CircuitKind::RC) {
    const double tau = R * C;
    const double from = c.channel == Channel::Uc ? uc0 : (E - uc0) / R;
    const double to = c.channel == Channel::Uc ? E : 0;
    return {[=](double t) { return to + (from - to) * std::exp(-t / tau); }, from, to, tau};
  }
  const double a = R / (2 * L), w2 = 1 / (L * C), d0 = uc0 - E;
  ClosedForm form;
  form.m = R / 2 * std::sqrt(C / L);
  std::function<double(double)> uc, duc;
  if (a * a > w2) {
    const double s = std::sqrt(a * a - w2), r1 = -a + s, r2 = -a - s;
    uc = [=](double t) {
      return E + d0 * (r2 * std::exp(r1 * t) - r1 * std::exp(r2 * t)) / (r2 - r1);
    };
    duc = [=](double t) {
      return d0 * r1 * r2 * (std::exp(r1 * t) - std::exp(r2 * t)) / (r2 - r1);
    };
  } else if (a * a == w2) {
    uc = [=](double t) { return E + d0 * (1 + a * t) * std::exp(-a * t); };
    duc = [=](double t) { return -d0 * a * a * t * std::exp(-a * t); };
  } else {
    const double beta = std::sqrt(w2 - a * a);
    form.alpha = -a;
    form.beta = beta;
    uc = [=](double t) {
      return E + d0 * std::exp(-a * t) * (std::cos(beta * t) + a / beta * std::sin(beta * t));
    };
    duc = [=](double t) { return -d0 * w2 / beta * std::exp(-a * t) * std::sin(beta * t); };
  }
  if (c.channel == Channel::Uc) {
    form.f = uc;
    form.initial = uc0;
    form.final = E;
  } else {
    form.f = [=](double t) { return C * duc(t); };
    form.initial = form.final = 0;
  }
  return form;
}

// The screen as the case sets it, with the tables the program draws.
struct Screen {
  CurveTables tables;
  ScreenTrace trace;
  double k;  // rows per unit of the channel
  int zero;
  int last;  // last entry on the screen
  double dt;
};

Screen Show(const MeasureCase& c, const CircuitState& state) {
  Screen s;
  const TabulationSettings settings{
      kH / (8 * c.voltsPerDivision), 1.0, c.gain, c.verticalOffset, c.span, kW, kH, c.vernierTime};
  Tabulate(state, c.kind, settings, s.tables);
  const bool current = c.channel == Channel::I;
  s.k = settings.Echelle_Verticale * (current ? c.gain : 1);
  s.zero = kH / 2 + c.verticalOffset;
  s.last = kW - 1 - c.shift;
  s.dt = c.span * c.vernierTime / (100.0 * kW);
  s.trace = ScreenTrace{.rows = current                     ? &s.tables.Courbe_I
                                : c.kind == CircuitKind::RL ? &s.tables.Courbe_LI
                                                            : &s.tables.Courbe_Uc,
                        .zeroRow = s.zero,
                        .rowsPerUnit = s.k,
                        .height = kH,
                        .timing = CsvTiming{c.span, c.vernierTime, kW, c.shift}};
  return s;
}

// What the test expects of one row: the theory and the reading, NaN for
// none, with the text each shows then.
struct Expected {
  double theory = kNaN;
  const char* missingTheory = kNoReading;
  double onScreen = kNaN;
  // Applies where an initialiser stops after three values: a NaN reading then has to show this
  // text. Rows that cannot be read off a screen name another.
  const char* missingReading = kOffScreen;
};

// The screen's rows as the closed form puts them, and what a student reads
// off them.
struct Reader {
  const Screen& s;
  const ClosedForm& form;
  double Row(int entry) const { return std::nearbyint(s.zero - s.k * form.f(entry * s.dt)); }
  bool Shown(double row) const { return std::nearbyint(row) >= 0 && std::nearbyint(row) < kH; }
  double Value(int entry) const {
    if (entry < 0 || entry > s.last || !Shown(Row(entry))) return kNaN;
    return (s.zero - Row(entry)) / s.k;
  }
  double CrossingTime(double level) const {
    const double levelRow = s.zero - s.k * level;
    if (!Shown(levelRow)) return kNaN;
    const bool rising = form.final > form.initial;
    for (int e = 0; e <= s.last; ++e)
      if (rising ? Row(e) <= levelRow : Row(e) >= levelRow) return e * s.dt;
    return kNaN;
  }
  // The middle of the run of entries on the extreme row around a
  // theoretical peak, in the quarter periods either side; -1 when that lies
  // past the screen.
  int Peak(double t, double quarter, bool maximum) const {
    const int from = static_cast<int>(std::ceil((t - quarter) / s.dt));
    const int to = static_cast<int>(std::floor((t + quarter) / s.dt));
    if (to > s.last) return -1;
    int best = from;
    for (int e = from; e <= to; ++e)
      if (maximum ? Row(e) < Row(best) : Row(e) > Row(best)) best = e;
    int end = best;
    while (end < to && Row(end + 1) == Row(best)) ++end;
    return best + (end - best) / 2;
  }
  // The value at the screen's end where the last division's rows stay
  // within one row of each other and of the final value's row.
  double SettledFinal() const {
    const double finalRow = s.zero - s.k * form.final;
    if (!Shown(finalRow) || s.last < kW / 10) return kNaN;
    double top = Row(s.last), bottom = top;
    for (int e = s.last - kW / 10; e <= s.last; ++e) {
      if (std::fabs(Row(e) - finalRow) > 1) return kNaN;
      top = std::min(top, Row(e));
      bottom = std::max(bottom, Row(e));
    }
    return bottom - top <= 1 ? Value(s.last) : kNaN;
  }
  double SettlingTime(double band) const {
    const auto inside = [&](int e) {
      return std::fabs(Row(e) - (s.zero - s.k * form.final)) <= s.k * band + 1E-9;
    };
    if (!inside(s.last)) return kNaN;
    int e = s.last;
    while (e > 0 && inside(e - 1)) --e;
    return e * s.dt;
  }
};

// The last instant the closed form lies outside the band: found on a fine
// grid over a long time, then narrowed by halving.
double SettlingOf(const ClosedForm& form, double band, double slowest) {
  // Far enough for the transient to have vanished, in fine steps: a slowest time constant of 10 ms
  // gives 0.4 s in steps of 2.5 µs.
  const double end = 40 * slowest, step = slowest / 4000;
  const auto outside = [&](double t) { return std::fabs(form.f(t) - form.final) > band; };
  double t = end;
  while (t > 0 && !outside(t)) t -= step;
  // The curve is outside the band at lo and inside at hi. Each halving keeps that true, and a
  // hundred of them go past the precision of a double.
  double lo = t, hi = t + step;
  for (int i = 0; i < 100; ++i) (outside((lo + hi) / 2) ? lo : hi) = (lo + hi) / 2;
  return hi;
}

std::map<MeasureKind, Expected> ExpectedFirstOrder(const MeasureCase&, const ClosedForm& form,
                                                   const Reader& read) {
  std::map<MeasureKind, Expected> e;
  const double change = form.final - form.initial;
  e[MeasureKind::InitialValue] = {form.initial, kNoReading, read.Value(0)};
  e[MeasureKind::FinalValue] = {form.final, kNoReading, read.SettledFinal()};
  const MeasureKind kinds[] = {MeasureKind::Tau, MeasureKind::ThreeTau, MeasureKind::FiveTau};
  for (int n : {1, 3, 5})
    e[kinds[n / 2]] = {n * form.tau, kNoReading,
                       read.CrossingTime(form.initial + (1 - std::exp(-n)) * change)};
  e[MeasureKind::RiseTime] = {form.tau * std::log(9.0), kNoReading,
                              read.CrossingTime(form.initial + 0.9 * change) -
                                  read.CrossingTime(form.initial + 0.1 * change)};
  return e;
}

std::map<MeasureKind, Expected> ExpectedSecondOrder(const MeasureCase& c, const ClosedForm& form,
                                                    const Reader& read) {
  std::map<MeasureKind, Expected> e;
  e[MeasureKind::Regime] = {form.m, kNoReading, kNaN, kNoReading};
  e[MeasureKind::FinalValue] = {form.final, kNoReading, read.SettledFinal()};
  const double change = form.final - form.initial;
  const bool uc = c.channel == Channel::Uc;
  if (form.beta > 0) {
    const double T = 2 * kPi / form.beta;
    const double delta = -form.alpha * T;
    // uc peaks at n·pi/beta, the current where tan(beta·t) = -beta/alpha.
    const double first = uc ? kPi / form.beta : std::atan(-form.beta / form.alpha) / form.beta;
    const bool firstIsMaximum = form.f(first) > form.final;
    int peaks[3];
    for (int n = 0; n < 3; ++n)
      peaks[n] = read.Peak(first + n * T / 2, T / 4, (n % 2 == 0) == firstIsMaximum);
    const bool seen = peaks[0] >= 0;
    if (uc) {
      e[MeasureKind::Overshoot] = {
          100 * std::exp(-kPi * form.m / std::sqrt(1 - form.m * form.m)), kNone,
          seen ? (read.Value(peaks[0]) - form.final) / change * 100 : kNaN};
      e[MeasureKind::OvershootTime] = {first, kNone, seen ? peaks[0] * read.s.dt : kNaN};
    } else {
      e[MeasureKind::Overshoot] = {kNaN, kNotApplicable, kNaN, kNoReading};
      e[MeasureKind::OvershootTime] = {kNaN, kNotApplicable, kNaN, kNoReading};
    }
    const bool three = peaks[2] >= 0;
    const double screenT = three ? (peaks[2] - peaks[0]) * read.s.dt : kNaN;
    e[MeasureKind::PseudoPeriod] = {T, kNoReading, screenT};
    e[MeasureKind::Frequency] = {1 / T, kNoReading, 1 / screenT};
    double screenDelta = kNaN;
    if (three) {
      const double v0 = read.Value(peaks[0]), v1 = read.Value(peaks[1]), v2 = read.Value(peaks[2]);
      screenDelta = 2 * std::log(std::fabs(v0 - v1) / std::fabs(v1 - v2));
    }
    e[MeasureKind::LogDecrement] = {delta, kNoReading, screenDelta};
    e[MeasureKind::DampingFromDecrement] = {
        form.m, kNoReading, screenDelta / std::sqrt(4 * kPi * kPi + screenDelta * screenDelta)};
  } else {
    // No oscillation: uc never passes E, so it has no first overshoot.
    e[MeasureKind::Overshoot] = {kNaN, kNone, kNaN, kNone};
    e[MeasureKind::OvershootTime] = {kNaN, kNone, kNaN, kNone};
    for (MeasureKind k : {MeasureKind::PseudoPeriod, MeasureKind::Frequency,
                          MeasureKind::LogDecrement, MeasureKind::DampingFromDecrement})
      e[k] = {kNaN, kNotApplicable, kNaN, kNoReading};
  }
  if (uc) {
    const double band = 0.05 * std::fabs(change);
    const double slowest = form.beta > 0 ? -1 / form.alpha : c.L / c.R * 4;
    e[MeasureKind::SettlingTime] = {SettlingOf(form, band, slowest), kNoReading,
                                    read.SettlingTime(band)};
  } else {
    e[MeasureKind::SettlingTime] = {kNaN, kNotApplicable, kNaN, kNoReading};
  }
  return e;
}

class StepMeasuresTest : public ::testing::TestWithParam<MeasureCase> {};

TEST_P(StepMeasuresTest, TheoryAndScreenReadings) {
  const MeasureCase& c = GetParam();
  const CircuitState state = Components(c);
  const Screen screen = Show(c, state);
  const ClosedForm form = Solve(c);
  const Reader read{screen, form};
  const auto expected = c.kind == CircuitKind::RLC ? ExpectedSecondOrder(c, form, read)
                                                   : ExpectedFirstOrder(c, form, read);
  const std::vector<Measure> rows = Measurements(state, c.kind, c.channel, screen.trace);
  // The equal size, together with the lookup by kind below, catches a row left out; a kind that
  // was not expected makes the lookup throw.
  ASSERT_EQ(rows.size(), expected.size());
  for (const Measure& row : rows) {
    SCOPED_TRACE(row.name);
    const Expected& want = expected.at(row.kind);
    // NaN equals nothing, itself included, so a missing value is tested apart, and then its text
    // matters.
    if (std::isnan(want.theory)) {
      EXPECT_TRUE(std::isnan(row.theory)) << row.theory;
      EXPECT_EQ(row.theoryText, want.missingTheory);
    } else {
      EXPECT_TRUE(RelativelyNear(row.theory, want.theory, 1E-9));
    }
    if (std::isnan(want.onScreen)) {
      EXPECT_TRUE(std::isnan(row.onScreen)) << row.onScreen;
      EXPECT_EQ(row.onScreenText, want.missingReading);
    } else {
      // As tight as for the theory: both sides read whole rows and columns, so a reading one
      // column off fails.
      EXPECT_TRUE(RelativelyNear(row.onScreen, want.onScreen, 1E-9));
    }
  }
}

// 5 ms per division, 20 V per division, probe x30, as at start, unless said.
INSTANTIATE_TEST_SUITE_P(
    Circuits, StepMeasuresTest,
    ::testing::Values(MeasureCase{"RlCurrent", CircuitKind::RL, Channel::I, 100, 0.1, 1E-4, 50, 0,
                                  0, 5, 30, 0, 0.01, 100, 0},
                      MeasureCase{"RlCurrentFromI0", CircuitKind::RL, Channel::I, 100, 0.1, 1E-4,
                                  20, 0.45, 0, 5, 30, 50, 0.005, 100, 20},
                      MeasureCase{"RlInductorFalls", CircuitKind::RL, Channel::LI, 100, 0.1, 1E-4,
                                  50, 0, 0, 10, 30, 150, 0.01, 100, 0},
                      MeasureCase{"RcCapacitor", CircuitKind::RC, Channel::Uc, 100, 0.1, 1E-4, 50,
                                  0, 0, 10, 30, 150, 0.05, 100, 0},
                      MeasureCase{"RcDischarge", CircuitKind::RC, Channel::Uc, 100, 0.1, 1E-4, 0, 0,
                                  40, 10, 30, 150, 0.1, 60, 30},
                      MeasureCase{"RcCurrent", CircuitKind::RC, Channel::I, 100, 0.1, 1E-4, 50, 0,
                                  0, 5, 30, 100, 0.05, 100, 0},
                      MeasureCase{"RcFiveTauBeyondTheScreen", CircuitKind::RC, Channel::Uc, 100,
                                  0.1, 1E-4, 50, 0, 0, 10, 30, 150, 0.05, 50, 100},
                      MeasureCase{"RcShiftedOffTheScreen", CircuitKind::RC, Channel::Uc, 100, 0.1,
                                  1E-4, 50, 0, 0, 10, 30, 150, 0.05, 100, 401},
                      MeasureCase{"RcFinalAboveTheScreen", CircuitKind::RC, Channel::Uc, 100, 0.1,
                                  1E-4, 50, 0, 0, 5, 30, 0, 0.05, 100, 0},
                      MeasureCase{"RlcUnderdamped", CircuitKind::RLC, Channel::Uc, 20, 0.1, 1E-4,
                                  50, 0, 0, 10, 30, 150, 0.05, 100, 0},
                      MeasureCase{"RlcUnderdampedCharged", CircuitKind::RLC, Channel::Uc, 10, 0.1,
                                  1E-4, -20, 0, 30, 10, 30, -60, 0.1, 80, 10},
                      MeasureCase{"RlcUnderdampedCurrent", CircuitKind::RLC, Channel::I, 20, 0.1,
                                  1E-4, 50, 0, 0, 10, 30, 0, 0.05, 100, 0},
                      MeasureCase{"RlcUnderdampedPastTheScreen", CircuitKind::RLC, Channel::Uc, 20,
                                  0.1, 1E-4, 50, 0, 0, 10, 30, 150, 0.005, 100, 0},
                      MeasureCase{"RlcCritical", CircuitKind::RLC, Channel::Uc, 200, 1, 1E-4, 50, 0,
                                  0, 10, 30, 150, 0.1, 100, 0},
                      MeasureCase{"RlcOverdamped", CircuitKind::RLC, Channel::Uc, 100, 0.1, 1E-4,
                                  50, 0, 0, 10, 30, 150, 0.05, 100, 0},
                      MeasureCase{"RlcOverdampedSettlingPastTheScreen", CircuitKind::RLC,
                                  Channel::Uc, 100, 0.1, 1E-4, 50, 0, 0, 10, 30, 150, 0.01, 100,
                                  0}));

// The figures a student compares, to four digits: the first overshoot and
// the pseudo-period of R = 20 ohm, L = 0,1 H, C = 100 µF.
// The measurements' closed form of each channel and the one the curves file
// and the cursors read (ValuesAt) are two writings of one solution: they
// must give the same values at every instant.
TEST(StepResponseForm, AgreesWithTheCurvesFileValues) {
  struct Circuit {
    const char* name;
    CircuitKind kind;
    double R, L, C, E, i0, uc0;
  };
  const Circuit circuits[] = {
      {"RL with i0", CircuitKind::RL, 100, 0.1, 1E-4, 50, 0.2, 0},
      {"RC discharge", CircuitKind::RC, 1000, 0.1, 1E-5, 0, 0, 30},
      {"RC charge", CircuitKind::RC, 100, 0.1, 1E-4, 50, 0, 10},
      {"RLC underdamped", CircuitKind::RLC, 20, 0.1, 1E-4, 50, 0, 10},
      {"RLC overdamped", CircuitKind::RLC, 200, 0.1, 1E-4, 50, 0, -20},
      {"RLC near critical", CircuitKind::RLC, 63.2, 0.1, 1E-4, 50, 0, 0},
  };
  const auto valueOf = [](const ChannelValues& v, Channel channel) {
    switch (channel) {
      case Channel::E:
        return v.E;
      case Channel::I:
        return v.i;
      case Channel::RI:
        return v.Ri;
      case Channel::LI:
        return v.Li;
      case Channel::I0:
        return v.I0;
      case Channel::Uc:
        return v.uc;
      case Channel::Uc0:
        return v.Uc0;
    }
    return kNaN;
  };
  for (const Circuit& c : circuits) {
    const CircuitState state = ComputedCircuit(c.R, c.L, c.C, c.E, c.i0, c.uc0);
    for (const Channel channel : {Channel::E, Channel::I, Channel::RI, Channel::LI, Channel::I0,
                                  Channel::Uc, Channel::Uc0}) {
      const StepResponse response = ResponseOf(state, c.kind, channel);
      // A scale of the channel's values, so that a value near 0 is compared
      // with the size of its swing.
      const double scale = std::max({std::abs(response.initial), std::abs(response.final),
                                     std::abs(c.E), std::abs(c.uc0), 1E-3});
      for (int k = 0; k <= 50; ++k) {
        const double t = k * 0.002;  // 0 to 100 ms, past every transient here
        const double expected = valueOf(ValuesAt(state, c.kind, t), channel);
        EXPECT_NEAR(response.Value(t), expected, 1E-9 * scale)
            << c.name << ", channel " << int(channel) << ", t = " << t;
      }
    }
  }
}

TEST(StepMeasuresText, UnderdampedOvershootAndPeriodToFourDigits) {
  const MeasureCase c{
      "", CircuitKind::RLC, Channel::Uc, 20, 0.1, 1E-4, 50, 0, 0, 10, 30, 150, 0.05, 100, 0};
  const CircuitState state = Components(c);
  const Screen screen = Show(c, state);
  const double m = 20 / 2.0 * std::sqrt(1E-4 / 0.1);
  const double beta = std::sqrt(1 / (0.1 * 1E-4) - std::pow(20 / (2 * 0.1), 2));
  const auto fourDigits = [](double x, const char* unit) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", x);
    std::string s = text;
    for (char& ch : s)
      if (ch == '.') ch = ',';
    return s + unit;
  };
  std::map<MeasureKind, std::string> texts;
  for (const Measure& row : Measurements(state, c.kind, c.channel, screen.trace))
    texts[row.kind] = row.theoryText;
  EXPECT_EQ(texts[MeasureKind::Overshoot],
            fourDigits(100 * std::exp(-kPi * m / std::sqrt(1 - m * m)), " %"));
  EXPECT_EQ(texts[MeasureKind::PseudoPeriod], fourDigits(2 * kPi / beta * 1E3, " ms"));
  EXPECT_EQ(texts[MeasureKind::Regime], "pseudo-périodique (m = " + fourDigits(m, ")"));
}

// The cursors of a time row stand on the columns it reads: A at the switch
// for an instant, at the first crossing for the rise time.
TEST(StepMeasuresCursors, TimeRowsCarryTheInstantsTheyRead) {
  const MeasureCase c{
      "", CircuitKind::RC, Channel::Uc, 100, 0.1, 1E-4, 50, 0, 0, 10, 30, 150, 0.05, 100, 0};
  const CircuitState state = Components(c);
  const Screen screen = Show(c, state);
  const ClosedForm form = Solve(c);
  const Reader read{screen, form};
  for (const Measure& row : Measurements(state, c.kind, c.channel, screen.trace)) {
    SCOPED_TRACE(row.name);
    switch (row.kind) {
      case MeasureKind::Tau:
      case MeasureKind::ThreeTau:
      case MeasureKind::FiveTau:
        EXPECT_TRUE(row.timeRow);
        if (std::isnan(row.onScreen)) {
          // 5τ lies past the screen: nothing to show.
          EXPECT_TRUE(std::isnan(row.cursorA));
          EXPECT_TRUE(std::isnan(row.cursorB));
          break;
        }
        EXPECT_EQ(row.cursorA, 0);
        EXPECT_EQ(row.cursorB, row.onScreen);
        break;
      case MeasureKind::RiseTime:
        EXPECT_TRUE(row.timeRow);
        EXPECT_TRUE(RelativelyNear(row.cursorA, read.CrossingTime(5), 1E-12));
        EXPECT_TRUE(RelativelyNear(row.cursorB, read.CrossingTime(45), 1E-12));
        EXPECT_EQ(row.cursorB - row.cursorA, row.onScreen);
        break;
      default:
        EXPECT_FALSE(row.timeRow);
        EXPECT_TRUE(std::isnan(row.cursorA));
        EXPECT_TRUE(std::isnan(row.cursorB));
    }
  }
}

struct TextCase {
  const char* name;
  double value;
  MeasureUnit unit;
  const char* text;
};

class MeasureTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(MeasureTextTest, FourDigitsAndScaledUnit) {
  EXPECT_EQ(MeasureText(GetParam().value, GetParam().unit), GetParam().text);
}

// The prefix must suit the rounded number: 0.99996 A is 999.96 mA, which four digits turn into
// 1000, so it is written 1,000 A. Seconds take no prefix upwards and go over to an exponent, as do
// values too small for the prefixes.
INSTANTIATE_TEST_SUITE_P(
    Values, MeasureTextTest,
    ::testing::Values(TextCase{"Volts", 49.66, MeasureUnit::Volt, "49,66 V"},
                      TextCase{"Millivolts", -0.0125, MeasureUnit::Volt, "-12,50 mV"},
                      TextCase{"Milliamperes", 0.5, MeasureUnit::Ampere, "500,0 mA"},
                      TextCase{"CarryIntoNextPrefix", 0.99996, MeasureUnit::Ampere, "1,000 A"},
                      TextCase{"Microseconds", 2.5E-6, MeasureUnit::Second, "2,500 µs"},
                      TextCase{"Nanoseconds", 2.5E-9, MeasureUnit::Second, "2,500 ns"},
                      TextCase{"Seconds", 12.5, MeasureUnit::Second, "12,50 s"},
                      TextCase{"LongTime", 12346, MeasureUnit::Second, "1,235E4 s"},
                      TextCase{"Kilohertz", 1591.5, MeasureUnit::Hertz, "1,592 kHz"},
                      TextCase{"Percent", 35.0918, MeasureUnit::Percent, "35,09 %"},
                      TextCase{"PureNumber", 0.316228, MeasureUnit::None, "0,3162"},
                      TextCase{"Zero", 0, MeasureUnit::Volt, "0 V"},
                      TextCase{"Tiny", 1E-12, MeasureUnit::Volt, "1,000E-12 V"}));

// The toolkit sets the C locale from the user's settings, whose decimal
// separator may be a comma already: the texts must not change with it.
TEST(MeasureTextLocale, SameTextsUnderACommaLocale) {
  // Copied into a string, because the next call to setlocale may overwrite the text it returned.
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  if (!std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.utf8"))
    GTEST_SKIP() << "no French locale installed";
  const std::string volts = MeasureText(49.84, MeasureUnit::Volt);
  const std::string gap = GapText(10.1, 10);
  // The locale belongs to the whole process, so it is put back before the comparisons, and later
  // tests find it as it was.
  std::setlocale(LC_NUMERIC, before.c_str());
  EXPECT_EQ(volts, "49,84 V");
  EXPECT_EQ(gap, "+1,00 %");
}

TEST(GapText, PercentOfTheTheoryWithSign) {
  EXPECT_EQ(GapText(10.1, 10), "+1,00 %");
  // The gap is divided by the size of the theory, not its signed value: -9.5 lies 0.5 above -10,
  // hence plus 5 %.
  EXPECT_EQ(GapText(-9.5, -10), "+5,00 %");
  // A gap of -0.0001 % rounds to zero and must then lose its minus sign.
  EXPECT_EQ(GapText(9.99999, 10), "0,00 %");
  // No percentage of a zero theory exists, so a dash stands in its place.
  EXPECT_EQ(GapText(1, 0), "—");
}

}  // namespace
}  // namespace model

namespace {

// A nearly lossless RLC rings for ages: its settling time is found from
// the closed form of the shrinking extrema, in a bounded number of steps,
// whatever the rounding of the sine at very late times (it walked one
// extremum at a time from about 10^12 of them down, and the "Mesures"
// window froze the program).
TEST(SettlingTime, FoundAtOnceForANearlyLosslessCircuit) {
  struct Values {
    double R, L, C, E, i0, uc0;
  };
  // The last: the state the random memory session froze in (m = 2.3E-14).
  const Values cases[] = {{1E-3, 1, 1E-9, 50, 0, 0},
                          {1E-6, 1000, 1E-12, 50, 0, 0},
                          {0.1, 461.582, 1E-3, 50, 0, 0},
                          {1E-6, 461.582, 1E-12, 100, 0.5, 0.1}};
  for (const Values& v : cases) {
    const model::CircuitState state = ComputedCircuit(v.R, v.L, v.C, v.E, v.i0, v.uc0);
    for (const model::Channel channel :
         {model::Channel::Uc, model::Channel::I, model::Channel::RI, model::Channel::LI}) {
      const model::StepResponse response =
          model::ResponseOf(state, model::CircuitKind::RLC, channel);
      if (response.regime != model::StepResponse::Regime::Underdamped) continue;
      const double band = 0.05 * std::fabs(response.Change());
      if (band == 0) continue;
      const double settled = model::SettlingTime(response, band);
      // The envelope's own crossing of the band, the answer to within a
      // pseudo-period (and the rounding of such late times).
      const double amplitude = std::hypot(response.a, response.b);
      const double envelope = std::log(amplitude / band) / -response.p;
      EXPECT_TRUE(std::isfinite(settled)) << v.R << " " << v.L << " " << v.C;
      EXPECT_NEAR(settled, envelope, 2 * std::numbers::pi / response.q + 1E-6 * envelope)
          << v.R << " Ω, " << v.L << " H, " << v.C << " F, channel " << int(channel);
    }
  }
}

}  // namespace
