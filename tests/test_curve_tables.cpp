/*
 * Checks how the responses of RL, RC and RLC circuits are turned into tables of pixel rows, one
 * row per screen column and channel. Component values become a computed circuit state, a set of
 * screen settings gives scale, shift and time span, and Tabulate fills the seven tables from both.
 * Rows count downward, so a value v belongs at zero row - scale·v, rounded. The expected rows come
 * from closed-form solutions, from hand-worked figures, or from comparing two tabulations that
 * differ in one setting. The last groups drive the sources far beyond 32-bit rows, where a row is
 * held off screen on its own side.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include "model/circuit_state.h"
#include "model/curve_tables.h"
#include "support/state_values.h"

namespace model {
namespace {

// Names the row of a case table in the test output.
template <typename Case>
requires requires(const Case& c) { c.name; }
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the case types. The constraint limits it to types with a name member and leaves other types
// to the library's own printer.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Rows grow downward, so a row far above the screen is negative. At 2^30, half the reach of a
// 32-bit row, a held row still leaves room to add a shift without overflow.
constexpr std::int32_t kAbove = -(1 << 30);
constexpr std::int32_t kBelow = 1 << 30;
constexpr int kScreenWidth = 401;
constexpr int kScreenHeight = 321;
// Columns 0 to width + 10 are filled, which is 412 entries for a width of 401. Loops over the
// samples stop here because later entries are not written.
constexpr int kWritten = kScreenWidth + 11;

// The oscilloscope at start: 20 V per division, probe x30, 5 ms per division.
TabulationSettings StartSettings() {
  // The first figure is pixels per volt: eight divisions of 20 V make 160 V over 321 rows, or
  // 2.00625. A 50 V source is then at 160 - 100.3125 = 59.6875, row 60.
  return TabulationSettings{kScreenHeight / 160.0, 1.0,           30, 0, 0.05,
                            kScreenWidth,          kScreenHeight, 100};
}

// Returns new tables on each call, so two settings can be compared side by side. Only columns 0 to
// width + 10 hold samples.
CurveTables Tabulated(const CircuitState& state, CircuitKind kind,
                      const TabulationSettings& settings) {
  CurveTables tables;
  Tabulate(state, kind, settings, tables);
  return tables;
}

// The integer division puts the middle of 321 rows at 160, not 160.5. A positive shift moves the
// zero line down.
int ZeroRow(const TabulationSettings& t) { return t.height / 2 + t.Decalage_Vertical; }

// The seven tables in declaration order, for loops over every channel.
constexpr CurveTable CurveTables::*kChannels[] = {&CurveTables::Courbe_E,   &CurveTables::Courbe_Uc,
                                                  &CurveTables::Courbe_Uc0, &CurveTables::Courbe_I,
                                                  &CurveTables::Courbe_RI,  &CurveTables::Courbe_LI,
                                                  &CurveTables::Courbe_I0};

// The channel number indexes kChannels, so it must be one of kE to kI0; nothing checks the range.
const CurveTable& Table(const CurveTables& tables, int channel) {
  return tables.*kChannels[channel];
}

// Same order as kChannels and as the enum below. An entry added to or moved in one of the three
// must be changed in the others, or failures would name the wrong curve.
constexpr const char* kChannelNames[] = {"Courbe_E",  "Courbe_Uc", "Courbe_Uc0", "Courbe_I",
                                         "Courbe_RI", "Courbe_LI", "Courbe_I0"};
enum { kE, kUc, kUc0, kI, kRI, kLI, kI0 };

// Closed-form step responses, written independently of the tabulation: the
// second-order ones from the roots of L·C·r² + R·C·r + 1 = 0 and the
// derivative of uc.
enum class Regime { FirstOrder, Over, Critical, Under };

// Capacitor voltage, current and inductor voltage at one instant. The voltage of a component the
// circuit does not have is left at 0.
struct Values {
  double uc, i, uL;
};

// The regime is given by the caller, not derived, and must agree with R² against 4·L/C: a wrong
// one takes the square root of a negative number or divides by zero. For RL and RC it is ignored.
Values ClosedForm(CircuitKind kind, Regime regime, const CircuitState& s, double t) {
  const double E = s.Valeur_E, R = s.Valeur_R, L = s.Valeur_L, C = s.Valeur_C;
  const double i0 = s.Valeur_i0, uc0 = s.Valeur_uc0;
  if (kind == CircuitKind::RL) {
    const double e = std::exp(-t * R / L);
    return {0, E / R + (i0 - E / R) * e, (E - R * i0) * e};
  }
  if (kind == CircuitKind::RC) {
    const double e = std::exp(-t / (R * C));
    return {E + (uc0 - E) * e, (E - uc0) / R * e, 0};
  }
  // With 100 ohm, 100 mH and 100 µF, a is 500 and w2 is 1E5; a² = 250000 exceeds w2, so the roots
  // are real, about -112.7 and -887.3.
  const double a = R / (2 * L);
  const double w2 = 1 / (L * C);
  // Only uc0 enters the RLC solution. The current starts from 0 whatever i0 is, so each branch
  // below picks its constants to make duc vanish at t = 0.
  const double d0 = uc0 - E;
  double uc = 0, duc = 0;
  if (regime == Regime::Over) {
    const double r2 = -a - std::sqrt(a * a - w2);
    // The product of the roots is 1/(L·C), so the smaller root follows by division. Computing -a +
    // sqrt(a² - w2) instead would lose digits when the two terms nearly cancel.
    const double r1 = w2 / r2;
    // The constants satisfy k1 + k2 = d0 and k1·r1 + k2·r2 = 0: the voltage starts at uc0 and its
    // slope at zero.
    const double k1 = d0 * r2 / (r2 - r1), k2 = d0 * r1 / (r1 - r2);
    uc = E + k1 * std::exp(r1 * t) + k2 * std::exp(r2 * t);
    duc = k1 * r1 * std::exp(r1 * t) + k2 * r2 * std::exp(r2 * t);
  } else if (regime == Regime::Critical) {
    // With b1 = a·d0 the slope at t = 0 is b1 - a·d0 = 0, which is the start without current.
    const double b1 = a * d0;
    uc = E + (b1 * t + d0) * std::exp(-a * t);
    duc = (b1 - a * (b1 * t + d0)) * std::exp(-a * t);
  } else {
    const double beta = std::sqrt(w2 - a * a);
    // At t = 0 the slope is -a·d0 + beta·d2, and this d2 cancels it. For 20 ohm, 100 mH and 100
    // µF, a is 100, beta is 300 and d2 is a third of d0.
    const double d2 = a * d0 / beta;
    const double c = std::cos(beta * t), sn = std::sin(beta * t);
    uc = E + std::exp(-a * t) * (d0 * c + d2 * sn);
    duc = std::exp(-a * t) * ((-a * d0 + beta * d2) * c + (-a * d2 - beta * d0) * sn);
  }
  const double i = C * duc;
  // The inductor takes what the source leaves after the resistor and the capacitor, so uL needs no
  // second derivative.
  return {uc, i, E - R * i - uc};
}

::testing::AssertionResult RowNear(std::int32_t row, double expected, double slack) {
  // Rounding moves a row by at most 0.5, so a slack of 0.5 accepts only the nearest row. The 1E-9
  // covers floating-point noise when the closed form falls almost on a half.
  if (std::fabs(row - expected) <= slack + 1E-9) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "row " << row << ", closed form " << expected;
}

// One circuit with its screen settings. The voltage vernier is a factor, while the time vernier is
// a percentage of the span, which is in seconds for the whole screen width.
struct CurveCase {
  const char* name;
  CircuitKind kind;
  Regime regime;
  double R, L, C, E, i0, uc0;
  double voltsPerDivision;
  double vernierTension;
  double gain;
  std::int32_t shift;
  double span;
  int vernierTime;
};

class ClosedFormTest : public ::testing::TestWithParam<CurveCase> {};

// Recomputes every written column of the seven channels from the closed form, including the eleven
// columns past the screen's edge. Rows are not limited to the screen: 50 V at 5 V per division is
// expected at 160 - 401.25, row -241.
TEST_P(ClosedFormTest, EveryColumnIsTheRoundedRow) {
  const CurveCase& c = GetParam();
  const CircuitState state = ComputedCircuit(c.R, c.L, c.C, c.E, c.i0, c.uc0);
  const TabulationSettings t{kScreenHeight / (8 * c.voltsPerDivision),
                             c.vernierTension,
                             c.gain,
                             c.shift,
                             c.span,
                             kScreenWidth,
                             kScreenHeight,
                             c.vernierTime};
  const CurveTables tables = Tabulated(state, c.kind, t);
  const double z = ZeroRow(t);
  const double k = t.Echelle_Verticale * t.Vernier_Tension;
  const auto voltage = [&](double v) { return z - k * v; };
  const auto current = [&](double i) { return z - c.gain * k * i; };
  for (int col = 0; col < kWritten; ++col) {
    // Column 401, one past the last visible column, falls exactly on the end of the span. With
    // 0.05 s and a vernier of 50, it stands for 0.025 s.
    const double time = col * c.span * c.vernierTime / (100.0 * kScreenWidth);
    const Values v = ClosedForm(c.kind, c.regime, state, time);
    double expected[7];
    expected[kE] = voltage(c.E);
    expected[kUc] = c.kind == CircuitKind::RL ? z : voltage(v.uc);
    expected[kUc0] = c.kind == CircuitKind::RL ? z : voltage(c.uc0);
    // The probe gain applies to the current and to i0 only. The resistor's row is drawn from R·i
    // as a voltage and must not take the gain.
    expected[kI] = current(v.i);
    expected[kRI] = voltage(c.R * v.i);
    expected[kLI] = c.kind == CircuitKind::RC ? z : voltage(v.uL);
    // In RLC the i0 line is still drawn at i0, although the current curve beside it starts from
    // zero.
    expected[kI0] = c.kind == CircuitKind::RC ? z : current(c.i0);
    for (int channel = 0; channel < 7; ++channel) {
      // The RLC inductor row sums three rounded rows.
      const double slack = (channel == kLI && c.kind == CircuitKind::RLC) ? 1.5 : 0.5;
      EXPECT_TRUE(RowNear(Table(tables, channel)[col], expected[channel], slack))
          << kChannelNames[channel] << " column " << col;
    }
    // Since each row is z - k·v, the rows of E, Ri and uc combine into z - k·(E - Ri - uc) once
    // 2·z is added back. The stored integers must satisfy this exactly, a stricter check than the
    // slack of 1.5 above.
    if (c.kind == CircuitKind::RLC) {
      EXPECT_EQ(tables.Courbe_LI[col], tables.Courbe_E[col] - tables.Courbe_RI[col] -
                                           tables.Courbe_Uc[col] + 2 * ZeroRow(t))
          << "column " << col;
    }
  }
}

// The values are positional, in the order of CurveCase's members. A new RLC case needs a regime
// that fits its components: 200 ohm, 1 H and 100 µF is critical because R² = 40000 equals 4·L/C.
INSTANTIATE_TEST_SUITE_P(
    Circuits, ClosedFormTest,
    ::testing::Values(CurveCase{"RcStart", CircuitKind::RC, Regime::FirstOrder, 100, 0.1, 1E-4, 50,
                                0, 0, 20, 1, 30, 0, 0.05, 100},
                      CurveCase{"RcCharged", CircuitKind::RC, Regime::FirstOrder, 100, 0.1, 1E-4,
                                -20, 0, 80, 5, 1, 30, 40, 0.05, 100},
                      CurveCase{"RcHalfSpan", CircuitKind::RC, Regime::FirstOrder, 100, 0.1, 1E-4,
                                50, 0, 0, 5, 1, 30, 0, 0.05, 50},
                      CurveCase{"RlStart", CircuitKind::RL, Regime::FirstOrder, 100, 0.1, 1E-4, 50,
                                0, 0, 20, 1, 30, 0, 0.005, 100},
                      CurveCase{"RlInitialCurrent", CircuitKind::RL, Regime::FirstOrder, 100, 0.1,
                                1E-4, 20, 0.3, 0, 5, 1, 10, -60, 0.005, 100},
                      CurveCase{"RlVernier", CircuitKind::RL, Regime::FirstOrder, 100, 0.1, 1E-4,
                                50, -0.2, 0, 10, 0.4, 30, 25, 0.005, 30},
                      CurveCase{"RlcOverdamped", CircuitKind::RLC, Regime::Over, 100, 0.1, 1E-4, 50,
                                0, 10, 10, 1, 30, 0, 0.05, 100},
                      CurveCase{"RlcCritical", CircuitKind::RLC, Regime::Critical, 200, 1, 1E-4, 50,
                                0.1, -20, 10, 1, 30, 0, 0.05, 100},
                      CurveCase{"RlcUnderdamped", CircuitKind::RLC, Regime::Under, 20, 0.1, 1E-4,
                                50, 0, 0, 10, 1, 30, 0, 0.05, 100},
                      CurveCase{"RlcUnderdampedHalfSpan", CircuitKind::RLC, Regime::Under, 20, 0.1,
                                1E-4, 50, 0, 0, 10, 1, 30, 0, 0.05, 50},
                      CurveCase{"RlcProbeX1", CircuitKind::RLC, Regime::Under, 20, 0.1, 1E-4, 50,
                                0.2, 0, 10, 1, 1, 0, 0.05, 100},
                      CurveCase{"RlcShiftedAndScaled", CircuitKind::RLC, Regime::Over, 100, 0.1,
                                1E-4, -40, 0, 30, 5, 0.55, 100, -250, 0.02, 75},
                      CurveCase{"RlcZeroSource", CircuitKind::RLC, Regime::Under, 20, 0.1, 1E-4, 0,
                                0, 30, 10, 1, 30, 0, 0.05, 100},
                      CurveCase{"RcZeroSource", CircuitKind::RC, Regime::FirstOrder, 100, 0.1, 1E-4,
                                0, 0, 30, 10, 1, 30, 0, 0.05, 100}),
    [](const auto& info) { return std::string(info.param.name); });

// Compares addresses rather than contents, so returning a copy or another table with equal rows
// would fail. Both the const and the non-const access are tried.
TEST(CurveTables, EachChannelNamesItsOwnTable) {
  const struct {
    Channel channel;
    CurveTable CurveTables::*table;
  } rows[] = {
      {Channel::E, &CurveTables::Courbe_E},     {Channel::I, &CurveTables::Courbe_I},
      {Channel::RI, &CurveTables::Courbe_RI},   {Channel::LI, &CurveTables::Courbe_LI},
      {Channel::I0, &CurveTables::Courbe_I0},   {Channel::Uc, &CurveTables::Courbe_Uc},
      {Channel::Uc0, &CurveTables::Courbe_Uc0},
  };
  CurveTables tables;
  const CurveTables& shown = tables;
  for (const auto& row : rows) {
    SCOPED_TRACE(ChannelSymbol(row.channel));
    EXPECT_EQ(&tables.Of(row.channel), &(tables.*row.table));
    EXPECT_EQ(&shown.Of(row.channel), &(tables.*row.table));
  }
}

// Literal rows, independent of ClosedForm, so an error shared by the formulas and the tabulation
// would still show. They fit 50 V with a time constant of 10 ms: at column 200, 24.9 ms, uc is
// 45.87 V and its row is 160 - 92.03, or 68.
TEST(CurveTables, StartUpExample) {
  CircuitState state;
  SetStartValues(state);
  const CurveTables tables = Tabulated(state, CircuitKind::RC, StartSettings());
  for (int col = 0; col < kWritten; ++col) {
    EXPECT_EQ(tables.Courbe_E[col], 60) << col;
    EXPECT_EQ(tables.Courbe_Uc0[col], 160) << col;
    EXPECT_EQ(tables.Courbe_I0[col], 160) << col;
    EXPECT_EQ(tables.Courbe_LI[col], 160) << col;
  }
  const int columns[] = {0, 200, 401};
  const std::int32_t uc[] = {160, 68, 60};
  const std::int32_t current[] = {130, 158, 160};
  const std::int32_t resistor[] = {60, 152, 159};
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(tables.Courbe_Uc[columns[n]], uc[n]) << columns[n];
    EXPECT_EQ(tables.Courbe_I[columns[n]], current[n]) << columns[n];
    EXPECT_EQ(tables.Courbe_RI[columns[n]], resistor[n]) << columns[n];
  }
}

struct ZeroRowCase {
  const char* name;
  CircuitKind kind;
  std::int32_t shift;
};

class MissingComponentTest : public ::testing::TestWithParam<ZeroRowCase> {};

TEST_P(MissingComponentTest, LinesOfTheMissingComponentStayOnTheZeroRow) {
  // Both i0 and uc0 are nonzero here, so a line on the zero row comes from the missing component
  // and not from a zero initial value.
  const CircuitState state = ComputedCircuit(100, 0.1, 1E-4, 50, 0.2, 30);
  TabulationSettings settings = StartSettings();
  settings.Decalage_Vertical = GetParam().shift;
  const CurveTables tables = Tabulated(state, GetParam().kind, settings);
  const std::int32_t z = ZeroRow(settings);
  const bool rl = GetParam().kind == CircuitKind::RL;
  const CurveTable& first = rl ? tables.Courbe_Uc : tables.Courbe_I0;
  const CurveTable& second = rl ? tables.Courbe_Uc0 : tables.Courbe_LI;
  for (int col = 0; col < kWritten; ++col) {
    EXPECT_EQ(first[col], z) << col;
    EXPECT_EQ(second[col], z) << col;
  }
}

// Shifts of 250 and -250 put the zero row at 410 and -90, both off the screen. The lines must
// follow it there and not be clipped to the edge.
INSTANTIATE_TEST_SUITE_P(Circuits, MissingComponentTest,
                         ::testing::Values(ZeroRowCase{"RlMiddle", CircuitKind::RL, 0},
                                           ZeroRowCase{"RlLow", CircuitKind::RL, 250},
                                           ZeroRowCase{"RcMiddle", CircuitKind::RC, 0},
                                           ZeroRowCase{"RcHigh", CircuitKind::RC, -250}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RlcCase {
  const char* name;
  double R, L;
};

class RlcColumnZeroTest : public ::testing::TestWithParam<RlcCase> {};

// The state carries i0 = 0.5 A so that a current wrongly started from it would leave the zero row.
// With Ri on that row, the general sum for the inductor shrinks to E - uc + z.
TEST_P(RlcColumnZeroTest, StartsWithoutCurrentAtTheInitialVoltage) {
  const CircuitState state = ComputedCircuit(GetParam().R, GetParam().L, 1E-4, 50, 0.5, 10);
  TabulationSettings settings = StartSettings();
  settings.Decalage_Vertical = 13;
  const CurveTables tables = Tabulated(state, CircuitKind::RLC, settings);
  const std::int32_t z = ZeroRow(settings);
  EXPECT_EQ(tables.Courbe_I[0], z);
  EXPECT_EQ(tables.Courbe_RI[0], z);
  EXPECT_EQ(tables.Courbe_Uc[0], tables.Courbe_Uc0[0]);
  EXPECT_EQ(tables.Courbe_LI[0], tables.Courbe_E[0] - tables.Courbe_Uc[0] + z);
}

// With C = 100 µF the three pairs compare R² with 4·L/C as 10000 against 4000, 40000 against
// 40000, and 400 against 4000.
INSTANTIATE_TEST_SUITE_P(Damping, RlcColumnZeroTest,
                         ::testing::Values(RlcCase{"Overdamped", 100, 0.1},
                                           RlcCase{"Critical", 200, 1},
                                           RlcCase{"Underdamped", 20, 0.1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct KindCase {
  const char* name;
  CircuitKind kind;
  double R, L;
};

const auto kEveryCircuit = ::testing::Values(KindCase{"Rl", CircuitKind::RL, 100, 0.1},
                                             KindCase{"Rc", CircuitKind::RC, 100, 0.1},
                                             KindCase{"RlcOverdamped", CircuitKind::RLC, 100, 0.1},
                                             KindCase{"RlcCritical", CircuitKind::RLC, 200, 1},
                                             KindCase{"RlcUnderdamped", CircuitKind::RLC, 20, 0.1});

const auto kKindName = [](const auto& info) { return std::string(info.param.name); };

// The members read GetParam() in their initialisers, which works because GoogleTest sets the
// parameter before it builds the fixture. The tests tabulate this state or change a copy of it.
class SettingsTest : public ::testing::TestWithParam<KindCase> {
 protected:
  CircuitState state_ = ComputedCircuit(GetParam().R, GetParam().L, 1E-4, 50, 0.2, 10);
  CircuitKind kind_ = GetParam().kind;
};

TEST_P(SettingsTest, HalfTimeVernierShowsHalfTheSpan) {
  TabulationSettings full = StartSettings();
  // A span of 10 ms is one time constant of the RC circuit, so the compared columns lie on the
  // moving part of the curve and not on its settled tail.
  full.Duree_Ecran = 0.01;
  TabulationSettings half = full;
  half.vernierTemps = 50;
  const CurveTables fullTables = Tabulated(state_, kind_, full);
  const CurveTables halfTables = Tabulated(state_, kind_, half);
  // Column 2c at 50 % is the time of column c at 100 %.
  for (int channel = 0; channel < 7; ++channel) {
    for (int col = 0; 2 * col < kWritten; ++col) {
      EXPECT_EQ(Table(halfTables, channel)[2 * col], Table(fullTables, channel)[col])
          << kChannelNames[channel] << " column " << col;
    }
  }
}

TEST_P(SettingsTest, VerticalShiftMovesEveryRow) {
  const TabulationSettings middle = StartSettings();
  const CurveTables reference = Tabulated(state_, kind_, middle);
  for (std::int32_t shift : {1, 37, -250, 250}) {
    TabulationSettings moved = middle;
    moved.Decalage_Vertical = shift;
    const CurveTables tables = Tabulated(state_, kind_, moved);
    for (int channel = 0; channel < 7; ++channel) {
      for (int col = 0; col < kWritten; ++col) {
        // Equality is exact, the inductor's sum included, since its 2·z carries the shift too. A
        // sample falling exactly on a half could break it under an odd shift, as 2.5 rounds to 2
        // but 3.5 to 4; keep this in mind when choosing new values.
        EXPECT_EQ(Table(tables, channel)[col], Table(reference, channel)[col] + shift)
            << kChannelNames[channel] << " column " << col << " shift " << shift;
      }
    }
  }
}

TEST_P(SettingsTest, ProbeGainOnlyMovesTheCurrents) {
  TabulationSettings x30 = StartSettings();
  // At 5 V per division the scale is 321/40 = 8.025 pixels per volt, large enough for i0 to be
  // told from zero at a gain of 1.
  x30.Echelle_Verticale = kScreenHeight / 40.0;
  TabulationSettings x1 = x30;
  x1.Gain_Sonde = 1;
  const CurveTables high = Tabulated(state_, kind_, x30);
  const CurveTables low = Tabulated(state_, kind_, x1);
  // Ri and the inductor depend on the current but are voltages, so they belong to the rows the
  // probe must not move.
  for (int channel : {kE, kUc, kUc0, kRI, kLI}) {
    for (int col = 0; col < kWritten; ++col) {
      EXPECT_EQ(Table(high, channel)[col], Table(low, channel)[col])
          << kChannelNames[channel] << " column " << col;
    }
  }
  if (kind_ != CircuitKind::RC) {
    // i0 = 0.2 A: 0.2 × 30 V at 5 V per division, and 0.2 V.
    EXPECT_EQ(high.Courbe_I0[0], 160 - 48);
    // Worked through, 0.2 V is 1.605 pixels, so 158.395 rounds to 158; at a gain of 30, 6 V is
    // 48.15 pixels, which gives 112.
    EXPECT_EQ(low.Courbe_I0[0], 158);
  }
}

TEST_P(SettingsTest, ZeroSourceDrawsTheSourceOnTheZeroRow) {
  CircuitState state = state_;
  state.Valeur_E = 0;
  // E is changed after the state was computed with 50 V, so the coefficients are computed again
  // before tabulating.
  RecomputeCoefficients(state);
  TabulationSettings settings = StartSettings();
  settings.Decalage_Vertical = -20;
  const CurveTables tables = Tabulated(state, kind_, settings);
  for (int col = 0; col < kWritten; ++col) EXPECT_EQ(tables.Courbe_E[col], 140) << col;
}

TEST_P(SettingsTest, EntriesBeyondTheSamplesAreLeftAlone) {
  // A written entry is recognised by no longer holding the mark, so the mark must be a row that
  // none of these circuits produces.
  constexpr std::int32_t kMark = 12345;
  for (int width : {kScreenWidth, 100}) {
    // Calls Tabulate directly because the tables must be filled with the mark first. A width of
    // 100 expects columns 0 to 110 written and everything after them untouched.
    CurveTables tables;
    for (int channel = 0; channel < 7; ++channel) {
      (tables.*kChannels[channel]).fill(kMark);
    }
    TabulationSettings settings = StartSettings();
    settings.width = width;
    Tabulate(state_, kind_, settings, tables);
    for (int channel = 0; channel < 7; ++channel) {
      for (int col = 0; col < kCurveEntries; ++col) {
        const bool written = col <= width + 10;
        EXPECT_EQ(Table(tables, channel)[col] != kMark, written)
            << kChannelNames[channel] << " column " << col << " width " << width;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Circuits, SettingsTest, kEveryCircuit, kKindName);

// Start means column 0 and end means column 401, the full span. An empty optional leaves that row
// unchecked.
struct ExtremeCase {
  const char* name;
  CircuitKind kind;
  double R, L, C, E;
  // Rows where the double arithmetic still gives a meaningful figure.
  std::optional<std::int32_t> ucAtStart, ucAtEnd, currentAtStart, currentAtEnd;
};

class ExtremeValueTest : public ::testing::TestWithParam<ExtremeCase> {};

TEST_P(ExtremeValueTest, RowsStayOffScreenOnTheirSide) {
  const ExtremeCase& c = GetParam();
  const CircuitState state = ComputedCircuit(c.R, c.L, c.C, c.E, 0, 0);
  const TabulationSettings settings = StartSettings();
  const CurveTables tables = Tabulated(state, c.kind, settings);
  // A large positive voltage goes up the screen, towards negative rows, hence kAbove for a
  // positive source. The source's row is checked in every column, the other curves only at the
  // ends.
  const std::int32_t source = c.E > 0 ? kAbove : kBelow;
  for (int col = 0; col < kWritten; ++col) EXPECT_EQ(tables.Courbe_E[col], source) << col;
  if (c.ucAtStart) {
    EXPECT_EQ(tables.Courbe_Uc[0], *c.ucAtStart);
  }
  if (c.ucAtEnd) {
    EXPECT_EQ(tables.Courbe_Uc[kScreenWidth], *c.ucAtEnd);
  }
  if (c.currentAtStart) {
    EXPECT_EQ(tables.Courbe_I[0], *c.currentAtStart);
  }
  if (c.currentAtEnd) {
    EXPECT_EQ(tables.Courbe_I[kScreenWidth], *c.currentAtEnd);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sources, ExtremeValueTest,
    ::testing::Values(
        ExtremeCase{"RcHuge", CircuitKind::RC, 100, 0.1, 1E-4, 1E300, 160, kAbove, kAbove, kAbove},
        ExtremeCase{"RcHugeNegative", CircuitKind::RC, 100, 0.1, 1E-4, -1E300, 160, kBelow, kBelow,
                    kBelow},
        ExtremeCase{"RlHuge", CircuitKind::RL, 100, 0.1, 1E-4, 1E300, 160, 160, 160, kAbove},
        // E/R overflows a double: i(0) = E/R + (0 - E/R)·1 is still 0.
        ExtremeCase{"RlCurrentBeyondDouble", CircuitKind::RL, 1E-6, 0.1, 1E-4, 1E305, 160, 160, 160,
                    kAbove},
        ExtremeCase{"RlCurrentBeyondDoubleNegative", CircuitKind::RL, 1E-6, 0.1, 1E-4, -1E305, 160,
                    160, 160, kBelow},
        // Near t = 0, uc and i of a huge source are differences of huge terms
        // and carry no figure; only the settled values and i(0) of the
        // overdamped case (e^(r1·0) - e^(r2·0) is exactly 0) are checked.
        ExtremeCase{"RlcOverdampedHuge", CircuitKind::RLC, 100, 0.1, 1E-4, 1E300, std::nullopt,
                    kAbove, 160, std::nullopt},
        ExtremeCase{"RlcUnderdampedHuge", CircuitKind::RLC, 20, 0.1, 1E-4, 1E300, std::nullopt,
                    kAbove, std::nullopt, std::nullopt},
        ExtremeCase{"RlcUnderdampedHugeNegative", CircuitKind::RLC, 20, 0.1, 1E-4, -1E300,
                    std::nullopt, kBelow, std::nullopt, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// C·r1·r2·(E - uc0) overflows a double while e^(r1·t) - e^(r2·t) is 0: the
// current is 0, not the NaN of inf·0.
TEST(ExtremeValues, CurrentProductBeyondDoubleTimesZero) {
  // C·r1·r2 is 1/L = 1E9, E·r2 stays below the largest double.
  const CircuitState state = ComputedCircuit(0.1, 1E-9, 1E-6, 1E300, 0, 0);
  // The case relies on two real roots: R² = 0.01 exceeds 4·L/C = 0.004. The check stops the test
  // if changed values would make it oscillate.
  ASSERT_GT(state.Coeff_m, 1.0);
  const CurveTables tables = Tabulated(state, CircuitKind::RLC, StartSettings());
  // At column 0 both exponentials are 1 and their difference is 0. One column later, 0.125 ms on,
  // even the slower exponent is near -1400, and both exponentials underflow to 0.
  for (int col = 0; col < kWritten; ++col) {
    EXPECT_EQ(tables.Courbe_I[col], 160) << col;
    EXPECT_EQ(tables.Courbe_RI[col], 160) << col;
  }
  EXPECT_EQ(tables.Courbe_Uc[kScreenWidth], kAbove);
}

// RLC circuits whose source and capacitor rows lie far beyond the 32-bit
// rows while the inductor voltage E - Ri - uc does not.
struct KirchhoffCase {
  const char* name;
  Regime regime;
  double R, L, C, E, uc0;
  double span;
  // False for a case whose inductor stays off the screen throughout, which exempts it from the
  // visibility check at the end of the test.
  bool reachesScreen = true;
};

class KirchhoffSumTest : public ::testing::TestWithParam<KirchhoffCase> {};

// Courbe_LI is the sum of the rounded rows of E, Ri and uc, whatever row
// each of them is held at: where that sum is a 32-bit row it is stored as
// it is (on the screen or off it), beyond that it is held on its side. The
// rows come from the closed form; a column where one of them falls within
// a thousandth of a half may round either way and may differ by one.
TEST_P(KirchhoffSumTest, InductorRowIsTheSumOfTheUnheldRows) {
  const KirchhoffCase& c = GetParam();
  const CircuitState state = ComputedCircuit(c.R, c.L, c.C, c.E, 0, c.uc0);
  TabulationSettings settings = StartSettings();
  settings.Duree_Ecran = c.span;
  const CurveTables tables = Tabulated(state, CircuitKind::RLC, settings);
  const double z = ZeroRow(settings);
  const double k = settings.Echelle_Verticale;
  int onScreen = 0;
  for (int col = 0; col < kWritten; ++col) {
    // The time vernier stays at 100 % and the voltage vernier at 1 in StartSettings, so neither
    // appears in the time here or in the scale above.
    const Values v = ClosedForm(CircuitKind::RLC, c.regime, state, col * c.span / kScreenWidth);
    const double rows[] = {z - k * c.E, z - k * c.R * v.i, z - k * v.uc};
    bool nearHalf = false;
    for (double row : rows) nearHalf = nearHalf || std::fabs(row - std::floor(row) - 0.5) < 1E-3;
    // Each row is rounded before the sum, as in the tabulation; rounding the exact uL instead
    // could differ by a row or more. In the default mode nearbyint takes halves to the even row,
    // as the RowFromValue cases expect.
    const double sum =
        std::nearbyint(rows[0]) - std::nearbyint(rows[1]) - std::nearbyint(rows[2]) + 2 * z;
    const std::int32_t li = tables.Courbe_LI[col];
    if (sum >= 0 && sum < kScreenHeight) ++onScreen;
    // Beyond the 32-bit range only the side is checked, not the exact held row: more than one
    // screen height above the top, or below row 642 in the opposite case.
    if (sum < std::numeric_limits<std::int32_t>::min()) {
      EXPECT_LT(li, -kScreenHeight) << "column " << col << ", sum " << sum;
    } else if (sum > std::numeric_limits<std::int32_t>::max()) {
      EXPECT_GT(li, 2 * kScreenHeight) << "column " << col << ", sum " << sum;
    } else if (nearHalf) {
      EXPECT_NEAR(li, sum, 1) << "column " << col;
    } else {
      EXPECT_EQ(li, sum) << "column " << col;
    }
  }
  // Guards the case itself: without a column on the screen, it would no longer show that huge rows
  // can cancel into a visible one.
  if (c.reachesScreen) {
    EXPECT_GT(onScreen, 0) << "no column of the case shows the inductor";
  }
}

// Even the smallest source, 1.2E9 V, lies about 2.4E9 rows from zero, past the 32-bit limit of
// 2147483647. The nearly charged cases start with uL at 60 or 30 V, so their inductor is on the
// screen at once.
INSTANTIATE_TEST_SUITE_P(
    HugeSources, KirchhoffSumTest,
    ::testing::Values(
        // The source alone far above the screen: uL starts at 4E9 V and
        // decays onto the screen.
        KirchhoffCase{"Overdamped", Regime::Over, 100, 0.1, 1E-4, 2E9, 0, 0.2},
        KirchhoffCase{"OverdampedNegative", Regime::Over, 100, 0.1, 1E-4, -2E9, 0, 0.2},
        // Source and capacitor both far off, on the same side and on
        // opposite sides.
        KirchhoffCase{"OverdampedNearlyCharged", Regime::Over, 100, 0.1, 1E-4, 3E9, 3E9 - 60, 0.05},
        KirchhoffCase{"OverdampedOpposite", Regime::Over, 100, 0.1, 1E-4, 2E9, -2E9, 0.2},
        KirchhoffCase{"CriticalNearlyCharged", Regime::Critical, 200, 1, 1E-4, -2.5E9, -2.5E9 + 60,
                      0.1},
        KirchhoffCase{"UnderdampedNearlyCharged", Regime::Under, 20, 0.1, 1E-4, 1.5E9, 1.5E9 - 30,
                      0.05},
        KirchhoffCase{"UnderdampedOpposite", Regime::Under, 20, 0.1, 1E-4, -1.2E9, 1.2E9, 0.2},
        // Rows beyond 2^53, where a double no longer holds every whole row:
        // the inductor stays above the screen all along, held there.
        KirchhoffCase{"OverdampedBeyondWholeDoubles", Regime::Over, 100, 0.1, 1E-4, 1E16, 0, 0.05,
                      false}),
    [](const auto& info) { return std::string(info.param.name); });

// 100 ohm, 100 mH, 100 µF, E = 2E9 V at 20 V and 20 ms per division: at
// column 269 uL = E·(r1·e^(r1·t) - r2·e^(r2·t)) / (r1 - r2) is about
// -79.3 V, row 319.
TEST(KirchhoffSum, HugeSourceDecaysOntoTheScreen) {
  const CircuitState state = ComputedCircuit(100, 0.1, 1E-4, 2E9, 0, 0);
  TabulationSettings settings = StartSettings();
  settings.Duree_Ecran = 0.2;
  const CurveTables tables = Tabulated(state, CircuitKind::RLC, settings);
  // Rows 0 to 320 are visible, so this is the last but one. Being a sum of three rounded rows, it
  // may lie up to 1.5 from the row of the exact voltage.
  EXPECT_EQ(tables.Courbe_LI[269], 319);
}

struct RowCase {
  const char* name;
  double value;
  std::int32_t row;
};

class RowFromValueTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(RowFromValueTest, RoundsOrHoldsOffScreen) {
  // The limit applies after rounding: 2147483647.4 keeps its row, while 2147483647.5 rounds to
  // 2147483648 and is held at 2^30. Held rows therefore lie nearer the screen than the largest
  // kept ones and tell only the side. A NaN is held below.
  EXPECT_EQ(RowFromValue(GetParam().value), GetParam().row);
}

INSTANTIATE_TEST_SUITE_P(
    Values, RowFromValueTest,
    ::testing::Values(RowCase{"Whole", 160, 160}, RowCase{"BelowHalf", 59.4, 59},
                      RowCase{"AboveHalf", 59.6875, 60}, RowCase{"HalfToEvenDown", 2.5, 2},
                      RowCase{"HalfToEvenUp", 3.5, 4}, RowCase{"NegativeHalf", -2.5, -2},
                      RowCase{"MinusHalf", -0.5, 0},
                      RowCase{"LargestRow", 2147483647.0, 2147483647},
                      RowCase{"RoundsToLargest", 2147483647.4, 2147483647},
                      RowCase{"RoundsBeyondLargest", 2147483647.5, kBelow},
                      RowCase{"SmallestRow", -2147483648.0,
                              std::numeric_limits<std::int32_t>::min()},
                      RowCase{"RoundsBeyondSmallest", -2147483648.6, kAbove},
                      RowCase{"Huge", 1E300, kBelow}, RowCase{"NegativeHuge", -1E300, kAbove},
                      RowCase{"Infinity", std::numeric_limits<double>::infinity(), kBelow},
                      RowCase{"NegativeInfinity", -std::numeric_limits<double>::infinity(), kAbove},
                      RowCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(), kBelow}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace model
