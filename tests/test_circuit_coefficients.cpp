/*
 * Checks the coefficients computed from R, L, C, E and uc0 in the overdamped, critical and
 * underdamped cases, which the damping factor m (above, at or below 1) tells apart. A test fills a
 * CircuitState with start values, changes some inputs, calls RecomputeCoefficients and compares
 * the stored results with figures or with formulas worked out independently. The state is updated
 * in place and step by step, so the tests also pin down which fields a case leaves alone and which
 * ones are already stored when a FloatError stops the calculation. The last tests check the error
 * texts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "model/circuit_state.h"
#include "model/errors.h"
#include "support/near.h"
#include "support/state_values.h"

namespace model {
namespace {

// Names the row of a case table in the test output.
template <typename Case>
requires requires(const Case& c) { c.name; }
// The constraint limits this to types with a name member, so GoogleTest keeps its own printing for
// other types. It serves the case structs below, whether their name is a const char* or a
// std::string.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Sets the start values first and then the inputs, without recomputing. The derived fields
// therefore still hold the start values, which lets a test see whether RecomputeCoefficients wrote
// them.
CircuitState Components(double R, double L, double C, double E = 50, double uc0 = 0) {
  CircuitState state;
  SetStartValues(state);
  state.Valeur_R = R;
  state.Valeur_L = L;
  state.Valeur_C = C;
  state.Valeur_E = E;
  state.Valeur_uc0 = uc0;
  return state;
}

// A figure rounded to six digits is off by at most half a unit in the last one; the worst case is
// a figure near 1.00000, where 0.000005 is 5E-6 of the value.
constexpr double kSixFigures = 5E-6;

TEST(StartValues, HoldTheDefaultCircuit) {
  CircuitState state;
  // Spoils one input and one derived field beforehand, so the test fails if SetStartValues leaves
  // either of them as it was.
  state.Valeur_R = 1;
  state.Coeff_Alpha = 3;
  SetStartValues(state);
  EXPECT_EQ(state.Valeur_R, 100);
  EXPECT_EQ(state.Valeur_L, 0.1);
  EXPECT_EQ(state.Valeur_C, 1E-4);
  EXPECT_EQ(state.Valeur_E, 50);
  EXPECT_EQ(state.Valeur_i0, 0);
  EXPECT_EQ(state.Valeur_uc0, 0);
  EXPECT_EQ(state.Constante_LsurR, 0.001);
  EXPECT_EQ(state.Constante_RC, 0.01);
  // The start values from here on are rounded literals, not computed ones: m is 1.581 here but
  // 1.58114 after a recompute. Hence the exact comparison.
  EXPECT_EQ(state.Coeff_m, 1.581);
  EXPECT_EQ(state.Coeff_w0, 316.228);
  EXPECT_EQ(state.Racine_r1, -112.702);
  EXPECT_EQ(state.Racine_r2, -887.298);
  EXPECT_EQ(state.Constante_C1, -57.275);
  EXPECT_EQ(state.Constante_C2, 7.275);
  EXPECT_EQ(state.Coeff_Alpha, 0);
  EXPECT_EQ(state.Coeff_Beta, 0);
  EXPECT_EQ(state.Amplitude_A, 0);
  EXPECT_EQ(state.Phase_Phi, 0);
}

// By hand: R/(2L) = 500 and w0² = 1/(LC) = 100000, so m = 500/316.228 = 1.58114 and the roots are
// -500 ± sqrt(250000 - 100000), that is -112.702 and -887.298.
TEST(Recompute, DefaultCircuitIsOverdamped) {
  CircuitState state = Components(100, 0.1, 1E-4);
  RecomputeCoefficients(state);
  EXPECT_TRUE(RelativelyNear(state.Constante_LsurR, 0.001, 1E-15));
  EXPECT_TRUE(RelativelyNear(state.Constante_RC, 0.01, 1E-15));
  EXPECT_TRUE(RelativelyNear(state.Coeff_m, 1.58114, kSixFigures));
  EXPECT_TRUE(RelativelyNear(state.Coeff_w0, 316.228, kSixFigures));
  EXPECT_TRUE(RelativelyNear(state.Racine_r1, -112.702, kSixFigures));
  EXPECT_TRUE(RelativelyNear(state.Racine_r2, -887.298, kSixFigures));
  EXPECT_TRUE(RelativelyNear(state.Constante_C1, -57.2749, kSixFigures));
  EXPECT_TRUE(RelativelyNear(state.Constante_C2, 7.27486, kSixFigures));
  // The underdamped values are not touched.
  EXPECT_EQ(state.Coeff_Alpha, 0);
  EXPECT_EQ(state.Coeff_Beta, 0);
  EXPECT_EQ(state.Amplitude_A, 0);
  EXPECT_EQ(state.Phase_Phi, 0);
}

struct ComponentCase {
  const char* name;
  double R, L, C, E, uc0;
};

class OverdampedTest : public ::testing::TestWithParam<ComponentCase> {};

// The roots solve L·C·r² + R·C·r + 1 = 0 and the constants give uc(0) = uc0
// and i(0) = 0.
TEST_P(OverdampedTest, RootsAndConstantsSolveTheCircuit) {
  const ComponentCase& c = GetParam();
  CircuitState state = Components(c.R, c.L, c.C, c.E, c.uc0);
  RecomputeCoefficients(state);
  // With a = R/(2L) the roots are -a ± d, where d² = a² - w0², and m is a/w0. The square root
  // below needs a > w0, so the cases must be overdamped.
  const double a = c.R / (2 * c.L);
  const double w0 = 1 / std::sqrt(c.L * c.C);
  const double d = std::sqrt(a * a - w0 * w0);
  // An assertion and not an expectation: in another case the roots would not be written, and the
  // comparisons below would only repeat the same mistake.
  ASSERT_GT(state.Coeff_m, 1.0);
  EXPECT_TRUE(RelativelyNear(state.Coeff_m, a / w0, 1E-12));
  EXPECT_TRUE(RelativelyNear(state.Coeff_w0, w0, 1E-12));
  // r1 from r1·r2 = w0², free of the cancellation in -a + d.
  const double r2 = -a - d;
  // In the case Slow, a = 500 and w0² = 0.001, so r2 is about -1000 and r1 about -1E-6. Taken as
  // -a + d, r1 would be the difference of two numbers near 500 and lose most of its figures.
  const double r1 = w0 * w0 / r2;
  constexpr double kTolerance = 1E-12;
  EXPECT_TRUE(RelativelyNear(state.Racine_r1, r1, kTolerance));
  EXPECT_TRUE(RelativelyNear(state.Racine_r2, r2, 1E-12));
  // Both constants follow from C1 + C2 = uc0 - E, the start voltage, and r1·C1 + r2·C2 = 0, the
  // start current of zero.
  EXPECT_TRUE(RelativelyNear(state.Constante_C1, (c.uc0 - c.E) * r2 / (r2 - r1), kTolerance));
  EXPECT_TRUE(RelativelyNear(state.Constante_C2, (c.uc0 - c.E) * r1 / (r1 - r2), kTolerance));
}

// Overdamped circuits across the whole range of m the controls reach, from
// just above critical damping to R = 1 Mohm, L = 1 nH, C = 1 F (m = 1.6E10),
// several per decade. The source is 50 V with uc0 = 0.
struct RangeCase {
  // Owns its text, unlike the name in ComponentCase, because RangeOfM builds names in a local
  // buffer that is gone when the case is used.
  std::string name;
  double R, L, C;
};

std::vector<RangeCase> RangeOfM() {
  std::vector<RangeCase> cases = {
      {"m1_0001", 200.02, 1, 1E-4}, {"m1_01", 202, 1, 1E-4}, {"Defaults", 100, 0.1, 1E-4}};
  // With L = 1 nH and C = 40 µF, m = 100·R.
  const double mantissas[] = {1.2, 2.5, 6.3};
  // R is the mantissa times 10^(decade - 2), which makes m = 100·R equal to the number in the
  // name: 2.5 with decade 3 gives R = 25 and m = 2500.
  for (int decade = 0; decade <= 7; ++decade) {
    for (double mantissa : mantissas) {
      char name[16];
      std::snprintf(name, sizeof name, "m%.1fE%d", mantissa, decade);
      // Index 2 holds the decimal point, as the mantissas have one digit before it: m2.5E3 becomes
      // m2_5E3. A point is not allowed in a test name.
      name[2] = '_';
      cases.push_back({name, mantissa * std::pow(10.0, decade - 2), 1E-9, 4E-5});
    }
  }
  // With L = 1 nH and C = 1 F, m = 15811·R: the top of the range.
  cases.push_back({"m1E9", 63.246, 1E-9, 1});
  cases.push_back({"m1E10", 632.456, 1E-9, 1});
  // 15811 times 1E6 is the m = 1.6E10 named above as the end of the range.
  cases.push_back({"LargestM", 1E6, 1E-9, 1});
  return cases;
}

// How many steps between neighbouring doubles separate `actual` from the
// long double `expected`.
long double UlpsApart(double actual, long double expected) {
  // The step is measured at the double nearest to the expected value, so a correctly rounded
  // result is at most half a step away.
  const double nearest = static_cast<double>(expected);
  // The absolute value makes the neighbour the one farther from zero, so negative roots and
  // constants get the same step as positive ones.
  const double ulp = std::nextafter(std::fabs(nearest), INFINITY) - std::fabs(nearest);
  return std::fabs(static_cast<long double>(actual) - expected) / ulp;
}

class RangeOfMTest : public ::testing::TestWithParam<RangeCase> {};

// The roots of the stored m and w0, evaluated in long double (11 more bits)
// with s² = (m - 1)(m + 1), exact for m near 1, and r1 from r1·r2 = w0², free
// of any cancellation. The constants are C1 = (E - uc0)·r2 / (r1 - r2) and
// C2 = (uc0 - E)·r1 / (r1 - r2) of the stored roots, in long double: near
// m = 1, r1 - r2 itself amplifies the last bits of the roots.
TEST_P(RangeOfMTest, RootsAndConstantsWithinAFewUlps) {
  const RangeCase& c = GetParam();
  CircuitState state = Components(c.R, c.L, c.C, 50, 0);
  RecomputeCoefficients(state);
  ASSERT_GT(state.Coeff_m, 1.0);
  // Taken from the state and not from R, L and C, so that rounding in m and w0 is not charged to
  // the roots; OverdampedTest checks those two by themselves.
  const long double m = state.Coeff_m;
  const long double w0 = state.Coeff_w0;
  const long double s = std::sqrt((m - 1) * (m + 1));
  const long double r2 = -w0 * (m + s);
  // (m + s)(m - s) = 1, so dividing by m + s stands for multiplying by m - s, a difference that
  // would vanish in rounding for large m.
  const long double r1 = -w0 / (m + s);
  const long double storedR1 = state.Racine_r1;
  const long double storedR2 = state.Racine_r2;
  // The 50 is E - uc0, from the source of 50 V and the empty capacitor passed to Components above.
  const long double C1 = 50 * storedR2 / (storedR1 - storedR2);
  const long double C2 = -50 * storedR1 / (storedR1 - storedR2);
  constexpr long double kFewUlps = 4;
  EXPECT_LE(UlpsApart(state.Racine_r1, r1), kFewUlps) << "m = " << state.Coeff_m;
  EXPECT_LE(UlpsApart(state.Racine_r2, r2), kFewUlps) << "m = " << state.Coeff_m;
  EXPECT_LE(UlpsApart(state.Constante_C1, C1), kFewUlps) << "m = " << state.Coeff_m;
  EXPECT_LE(UlpsApart(state.Constante_C2, C2), kFewUlps) << "m = " << state.Coeff_m;
}

INSTANTIATE_TEST_SUITE_P(Overdamped, RangeOfMTest, ::testing::ValuesIn(RangeOfM()),
                         [](const auto& info) { return info.param.name; });

// Charged and Reversed keep the default components and change only uc0 - E, to -30 and 75, so both
// signs of the constants occur. Fast and Slow move m to about 15.8 and 15811.
INSTANTIATE_TEST_SUITE_P(Circuits, OverdampedTest,
                         ::testing::Values(ComponentCase{"Defaults", 100, 0.1, 1E-4, 50, 0},
                                           ComponentCase{"Charged", 100, 0.1, 1E-4, 50, 20},
                                           ComponentCase{"Reversed", 100, 0.1, 1E-4, -30, 45},
                                           ComponentCase{"Fast", 1000, 1E-3, 1E-6, 50, 0},
                                           ComponentCase{"Slow", 1E6, 1000, 1, 10, -10}),
                         [](const auto& info) { return std::string(info.param.name); });

// R/(2L) and w0 are both 100, so m is 1 and the roots coincide. The exact comparisons matter: a
// result one bit off would select another case.
TEST(Recompute, CriticalDampingIsExact) {
  CircuitState state = Components(200, 1, 1E-4);
  RecomputeCoefficients(state);
  EXPECT_EQ(state.Coeff_m, 1.0);
  EXPECT_EQ(state.Coeff_w0, 100.0);
  EXPECT_EQ(state.Racine_r1, -100.0);
  EXPECT_EQ(state.Racine_r2, -100.0);
  // With a double root, uc = E + (C1·t + C2)·e^(r·t), so C2 is the start difference uc0 - E = -50
  // and C1 = -r·C2 = -5000 gives a start current of zero.
  EXPECT_EQ(state.Constante_C2, -50.0);
  EXPECT_EQ(state.Constante_C1, -5000.0);
  EXPECT_EQ(state.Constante_LsurR, 0.005);
  EXPECT_EQ(state.Constante_RC, 0.02);
  EXPECT_EQ(state.Coeff_Alpha, 0);
  EXPECT_EQ(state.Amplitude_A, 0);
}

TEST(Recompute, OneBitFromCriticalTakesTheOtherCases) {
  // The next double above 200, with the same L and C as in the critical circuit. The case is
  // chosen by m alone, without a tolerance band around 1.
  CircuitState above = Components(std::nextafter(200.0, 300.0), 1, 1E-4);
  RecomputeCoefficients(above);
  EXPECT_GT(above.Coeff_m, 1.0);
  // The roots split with the square root of m² - 1, so even the smallest step of m above 1
  // separates them by many doubles.
  EXPECT_NE(above.Racine_r1, above.Racine_r2);
  EXPECT_EQ(above.Coeff_Beta, 0) << "the underdamped values stay as they were";

  CircuitState below = Components(std::nextafter(200.0, 0.0), 1, 1E-4);
  RecomputeCoefficients(below);
  EXPECT_LT(below.Coeff_m, 1.0);
  EXPECT_GT(below.Coeff_Beta, 0);
  EXPECT_EQ(below.Racine_r1, -112.702) << "the roots keep their start values";
}

// By hand: alpha = -20/0.2 = -100 and beta = sqrt(100000 - 10000) = 300. C1 = 0 - 50 and C2 =
// 100·(-50)/300 = -16.6667, so the amplitude is 52.7046 and the phase pi - atan(1/3) = 2.81984.
TEST(Recompute, UnderdampedFigures) {
  CircuitState state = Components(20, 0.1, 1E-4);
  RecomputeCoefficients(state);
  EXPECT_TRUE(RelativelyNear(state.Coeff_m, 0.316228, kSixFigures));
  EXPECT_TRUE(RelativelyNear(state.Coeff_Alpha, -100, 1E-12));
  EXPECT_TRUE(RelativelyNear(state.Coeff_Beta, 300, 1E-12));
  EXPECT_TRUE(RelativelyNear(state.Constante_C1, -50, 1E-15));
  EXPECT_TRUE(RelativelyNear(state.Constante_C2, -16.6667, kSixFigures));
  EXPECT_TRUE(RelativelyNear(state.Amplitude_A, 52.7046, kSixFigures));
  EXPECT_TRUE(RelativelyNear(state.Phase_Phi, 2.81984, kSixFigures));
  EXPECT_EQ(state.Racine_r1, -112.702) << "the roots keep their old values";
  EXPECT_EQ(state.Racine_r2, -887.298);
}

class UnderdampedTest : public ::testing::TestWithParam<ComponentCase> {};

// uc = E + e^(alpha t)(C1 cos(beta t) + C2 sin(beta t)) with uc(0) = uc0 and
// i(0) = 0, in amplitude and phase form.
TEST_P(UnderdampedTest, ConstantsSolveTheCircuit) {
  const ComponentCase& c = GetParam();
  CircuitState state = Components(c.R, c.L, c.C, c.E, c.uc0);
  RecomputeCoefficients(state);
  const double alpha = -c.R / (2 * c.L);
  const double beta = std::sqrt(1 / (c.L * c.C) - alpha * alpha);
  const double c1 = c.uc0 - c.E;
  // A start current of zero requires alpha·C1 + beta·C2 = 0.
  const double c2 = -alpha * c1 / beta;
  ASSERT_LT(state.Coeff_m, 1.0);
  EXPECT_TRUE(RelativelyNear(state.Coeff_Alpha, alpha, 1E-12));
  EXPECT_TRUE(RelativelyNear(state.Coeff_Beta, beta, 1E-9));
  // Exact, because C1 is a single subtraction of two inputs and is rounded the same way on both
  // sides.
  EXPECT_EQ(state.Constante_C1, c1);
  EXPECT_TRUE(RelativelyNear(state.Constante_C2, c2, 1E-9));
  // Against A: near phi = ±pi the sine keeps only the figures of the angle.
  const double A = state.Amplitude_A;
  EXPECT_NEAR(A, std::hypot(c1, c2), 1E-12 * A);
  EXPECT_NEAR(A * std::cos(state.Phase_Phi), c1, 1E-12 * A);
  // A·cos(beta t + phi) expands to A·cos(phi)·cos(beta t) - A·sin(phi)·sin(beta t), so the sine
  // term is -C2. Checking cosine and sine together fixes the quadrant of the phase.
  EXPECT_NEAR(A * std::sin(state.Phase_Phi), -c2, 1E-12 * A);
  EXPECT_GE(state.Phase_Phi, -std::numbers::pi);
  EXPECT_LE(state.Phase_Phi, std::numbers::pi);
}

// The start differences uc0 - E are -50, 50 and 130 in the first three cases, which puts the phase
// in different quadrants. LightlyDamped has m near 1.6E-8, so C2 almost vanishes beside C1 and the
// phase lies close to the end of its range.
INSTANTIATE_TEST_SUITE_P(Circuits, UnderdampedTest,
                         ::testing::Values(ComponentCase{"Ringing", 20, 0.1, 1E-4, 50, 0},
                                           ComponentCase{"Discharging", 20, 0.1, 1E-4, 0, 50},
                                           ComponentCase{"NegativeSource", 5, 1, 1E-6, -100, 30},
                                           ComponentCase{"LightlyDamped", 1E-6, 1E-9, 1E-12, 50,
                                                         0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The capacitor already has the source voltage, so nothing oscillates: both constants and the
// amplitude are zero, and the phase has no direction to be taken from. It must still come out as 0
// and not raise an error.
TEST(Recompute, UnderdampedWithCapacitorAtTheSourceVoltage) {
  CircuitState state = Components(20, 0.1, 1E-4, 50, 50);
  RecomputeCoefficients(state);
  EXPECT_EQ(state.Constante_C1, 0);
  EXPECT_EQ(state.Constante_C2, 0);
  EXPECT_EQ(state.Amplitude_A, 0);
  EXPECT_EQ(state.Phase_Phi, 0);
  // EXPECT_EQ treats -0 and 0 as equal, so the sign needs a check of its own.
  EXPECT_FALSE(std::signbit(state.Phase_Phi));
}

TEST(Recompute, OtherCaseValuesStayStale) {
  CircuitState state = Components(20, 0.1, 1E-4);
  RecomputeCoefficients(state);
  // A copy, so that the later recompute of the same state can be compared with it.
  const CircuitState underdamped = state;
  // Only R changes: 20 gives m = 0.316 and 100 gives m = 1.58, so the same state passes from one
  // case to the other and back.
  state.Valeur_R = 100;
  RecomputeCoefficients(state);
  ASSERT_GT(state.Coeff_m, 1.0);
  EXPECT_EQ(state.Coeff_Alpha, underdamped.Coeff_Alpha);
  EXPECT_EQ(state.Coeff_Beta, underdamped.Coeff_Beta);
  EXPECT_EQ(state.Amplitude_A, underdamped.Amplitude_A);
  EXPECT_EQ(state.Phase_Phi, underdamped.Phase_Phi);

  const CircuitState overdamped = state;
  state.Valeur_R = 20;
  RecomputeCoefficients(state);
  ASSERT_LT(state.Coeff_m, 1.0);
  // C1 and C2 are left out of the comparison because both cases write them; the roots belong to
  // the overdamped and critical cases only.
  EXPECT_EQ(state.Racine_r1, overdamped.Racine_r1);
  EXPECT_EQ(state.Racine_r2, overdamped.Racine_r2);
}

TEST(Recompute, InitialCurrentChangesNoCoefficient) {
  for (double R : {20.0, 200.0, 100.0}) {
    // R = 200 needs L = 1 to reach critical damping; with L = 0.1 the other two values are
    // underdamped and overdamped. The loop thus covers the three cases.
    CircuitState state = Components(R, R == 200.0 ? 1.0 : 0.1, 1E-4);
    RecomputeCoefficients(state);
    CircuitState withCurrent = state;
    withCurrent.Valeur_i0 = 3.5;
    RecomputeCoefficients(withCurrent);
    // Puts the input back to its start value, so that a difference in the bytes can only come from
    // a derived field.
    withCurrent.Valeur_i0 = 0;
    EXPECT_EQ(std::memcmp(&state, &withCurrent, sizeof state), 0) << "R = " << R;
  }
}

TEST(Recompute, HugeSourceInUnderdampedCircuitStaysFinite) {
  CircuitState state = Components(20, 0.1, 1E-4, 1E300, 0);
  RecomputeCoefficients(state);
  // C1² overflows; the amplitude is still |C1|·sqrt(1 + (alpha/beta)²).
  EXPECT_TRUE(RelativelyNear(state.Amplitude_A, 1E300 * std::sqrt(10.0) / 3, 1E-12));
  // The phase depends on the ratio of C2 to C1 alone, so it is the same as for a source of 50 V.
  EXPECT_TRUE(RelativelyNear(state.Phase_Phi, std::numbers::pi - std::atan(1.0 / 3), 1E-12));
  EXPECT_TRUE(AllFinite(state));
}

// One faulty input with the error it has to raise. The change is applied to the start values, so a
// case names only the fields it spoils.
struct ErrorCase {
  const char* name;
  std::function<void(CircuitState&)> change;
  FloatError::Kind kind;
  // Derived values expected to change before the failing step; the others
  // must keep the values they had before the call.
  int stepsStored;
};

class RecomputeErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(RecomputeErrorTest, StopsAtTheFailingStep) {
  CircuitState state;
  SetStartValues(state);
  GetParam().change(state);
  // Taken after the change, so it holds the spoilt inputs and the untouched derived values.
  const CircuitState before = state;
  try {
    RecomputeCoefficients(state);
    FAIL() << "no error raised";
  } catch (const FloatError& error) {
    EXPECT_EQ(error.kind(), GetParam().kind);
  }
  // The error has to come before the result is stored: no infinity or NaN may remain in the state.
  EXPECT_TRUE(AllFinite(state));
  // In the order in which they are calculated, so that the index matches stepsStored. The array of
  // old values has to keep the same order.
  const double* const derived[] = {&state.Constante_LsurR, &state.Constante_RC, &state.Coeff_m,
                                   &state.Coeff_w0};
  const double* const old[] = {&before.Constante_LsurR, &before.Constante_RC, &before.Coeff_m,
                               &before.Coeff_w0};
  // With stepsStored = 4 the loop does not run: the failure comes after w0, and the tests below
  // check what is stored then.
  for (int step = GetParam().stepsStored; step < 4; ++step) {
    EXPECT_EQ(*derived[step], *old[step]) << "step " << step + 1 << " must not be stored";
  }
}

// The counts follow the divisions. R = 0 fails at once in L/R; L = 0 passes L/R and R·C and fails
// in m; C = 0 gives m = 0 and fails only in w0. A negative L or C puts a negative number under the
// root in m.
INSTANTIATE_TEST_SUITE_P(
    Faults, RecomputeErrorTest,
    ::testing::Values(ErrorCase{"ZeroResistance", [](CircuitState& s) { s.Valeur_R = 0; },
                                FloatError::Kind::ZeroDivide, 0},
                      ErrorCase{"ZeroInductance", [](CircuitState& s) { s.Valeur_L = 0; },
                                FloatError::Kind::ZeroDivide, 2},
                      ErrorCase{"ZeroCapacitance", [](CircuitState& s) { s.Valeur_C = 0; },
                                FloatError::Kind::ZeroDivide, 3},
                      ErrorCase{"ZeroOverZero",
                                [](CircuitState& s) {
                                  // With L zero as well, the first quotient is 0/0, which is an
                                  // invalid operation and not a division by zero.
                                  s.Valeur_R = 0;
                                  s.Valeur_L = 0;
                                },
                                FloatError::Kind::Invalid, 0},
                      ErrorCase{"NegativeCapacitance", [](CircuitState& s) { s.Valeur_C = -1E-4; },
                                FloatError::Kind::Invalid, 2},
                      ErrorCase{"NegativeInductance", [](CircuitState& s) { s.Valeur_L = -0.1; },
                                FloatError::Kind::Invalid, 2},
                      ErrorCase{"HugeSourceOverdamped", [](CircuitState& s) { s.Valeur_E = 1E307; },
                                FloatError::Kind::Overflow, 4},
                      ErrorCase{"HugeSpreadUnderdamped",
                                [](CircuitState& s) {
                                  s.Valeur_R = 20;
                                  s.Valeur_E = -1E308;
                                  // uc0 - E would be 2E308, above the largest double of about
                                  // 1.8E308, although both inputs are valid by themselves.
                                  s.Valeur_uc0 = 1E308;
                                },
                                FloatError::Kind::Overflow, 4},
                      ErrorCase{"HugeSpreadCritical",
                                [](CircuitState& s) {
                                  s.Valeur_R = 200;
                                  s.Valeur_L = 1;
                                  // With the double root at -100, C1 would be 100·(-1E307) =
                                  // -1E309, beyond the range of a double.
                                  s.Valeur_E = 1E307;
                                },
                                FloatError::Kind::Overflow, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecomputeErrors, ZeroResistanceChangesNothing) {
  CircuitState state;
  SetStartValues(state);
  state.Valeur_R = 0;
  const CircuitState before = state;
  EXPECT_THROW(RecomputeCoefficients(state), FloatError);
  // Compares the bytes of the whole state, so it also covers the fields that StopsAtTheFailingStep
  // does not look at.
  EXPECT_EQ(std::memcmp(&state, &before, sizeof state), 0);
}

TEST(RecomputeErrors, OverflowKeepsTheRootsAlreadyStored) {
  CircuitState state;
  SetStartValues(state);
  // C1 itself would be about -1.1E307 and fit; it is the product of 1E307 and r2 = -887 on the way
  // to it that overflows.
  state.Valeur_E = 1E307;
  EXPECT_THROW(RecomputeCoefficients(state), FloatError);
  // r1 and r2 come before C1: they hold the recomputed roots, C1 and C2 the
  // start values.
  EXPECT_TRUE(RelativelyNear(state.Racine_r1, -500 + std::sqrt(150000.0), 1E-12));
  // The tolerance of 1E-12 tells the recomputed root from the start value -887.298, which is
  // rounded to six figures.
  EXPECT_TRUE(RelativelyNear(state.Racine_r2, -500 - std::sqrt(150000.0), 1E-12));
  EXPECT_EQ(state.Constante_C1, -57.275);
  EXPECT_EQ(state.Constante_C2, 7.275);
}

// Alpha and beta depend on R, L and C only and are stored before uc0 - E overflows, so they hold
// new values while C1 and the amplitude keep their start values.
TEST(RecomputeErrors, UnderdampedOverflowKeepsAlphaAndBeta) {
  CircuitState state;
  SetStartValues(state);
  state.Valeur_R = 20;
  state.Valeur_E = -1E308;
  state.Valeur_uc0 = 1E308;
  EXPECT_THROW(RecomputeCoefficients(state), FloatError);
  EXPECT_TRUE(RelativelyNear(state.Coeff_Alpha, -100, 1E-12));
  EXPECT_TRUE(RelativelyNear(state.Coeff_Beta, 300, 1E-12));
  EXPECT_EQ(state.Constante_C1, -57.275);
  EXPECT_EQ(state.Amplitude_A, 0);
}

struct MessageCase {
  const char* name;
  FloatError::Kind kind;
  const char* message;
};

class FloatErrorMessageTest : public ::testing::TestWithParam<MessageCase> {};

TEST_P(FloatErrorMessageTest, IsTheFrenchText) {
  const FloatError error(GetParam().kind);
  // Compares the characters and not the pointers. The accented letters must have the same encoding
  // in this source and in the one that defines the messages.
  EXPECT_STREQ(error.what(), GetParam().message);
  EXPECT_EQ(error.kind(), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FloatErrorMessageTest,
                         ::testing::Values(MessageCase{"Overflow", FloatError::Kind::Overflow,
                                                       "Débordement en virgule flottante"},
                                           MessageCase{"ZeroDivide", FloatError::Kind::ZeroDivide,
                                                       "Division par zéro en virgule flottante"},
                                           MessageCase{
                                               "Invalid", FloatError::Kind::Invalid,
                                               "Opération en virgule flottante incorrecte"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace model
