/*
 * Feeds circuit values through the model and compares the ten read-out strings, and the rounding
 * behind them, with literal texts. A table case starts from SetStartValues, replaces R, L and C,
 * and calls RecomputeCoefficients before ComputeReadout, because changed components leave the
 * coefficients out of date until then. StepText is tested by itself with a value and a step.
 * Expected texts use a decimal comma.
 */
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

#include "model/circuit_state.h"
#include "model/readout.h"

namespace model {
namespace {

// Names the row of a case table in the test output.
template <typename Case>
requires requires(const Case& c) { c.name; }
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// case structs. The constraint limits the template to types that have a name member.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

struct ReadoutCase {
  const char* name;
  double R, L, C;
  ReadoutTexts texts;
};

class ReadoutTest : public ::testing::TestWithParam<ReadoutCase> {};

TEST_P(ReadoutTest, ShowsTheCoefficientsOfTheCaseOfM) {
  const ReadoutCase& c = GetParam();
  CircuitState state;
  SetStartValues(state);
  state.Valeur_R = c.R;
  state.Valeur_L = c.L;
  state.Valeur_C = c.C;
  RecomputeCoefficients(state);
  const ReadoutTexts texts = ComputeReadout(state);
  EXPECT_EQ(texts.LsurR, c.texts.LsurR);
  EXPECT_EQ(texts.RC, c.texts.RC);
  EXPECT_EQ(texts.m, c.texts.m);
  EXPECT_EQ(texts.w0, c.texts.w0);
  EXPECT_EQ(texts.r1, c.texts.r1);
  EXPECT_EQ(texts.r2, c.texts.r2);
  EXPECT_EQ(texts.alpha, c.texts.alpha);
  EXPECT_EQ(texts.beta, c.texts.beta);
  EXPECT_EQ(texts.C1, c.texts.C1);
  EXPECT_EQ(texts.C2, c.texts.C2);
}

// Roots are filled for m >= 1, alpha and beta for m < 1, and the other pair is blank. Defaults
// gives C1 = 50·(-887,298) / 774,597 = -57,275. At m = 1 the difference r1 - r2 is zero, so C1
// comes from 50·(-100) = -5000 instead.
INSTANTIATE_TEST_SUITE_P(
    Circuits, ReadoutTest,
    ::testing::Values(
        ReadoutCase{"Defaults",
                    100,
                    0.1,
                    1E-4,
                    {"0,001", "0,01", "1,581", "316,228", "-112,702", "-887,298", "", "", "-57,275",
                     "7,275"}},
        ReadoutCase{"Critical",
                    200,
                    1,
                    1E-4,
                    {"0,005", "0,02", "1", "100", "-100", "-100", "", "", "-5000", "-50"}},
        ReadoutCase{
            "Underdamped",
            20,
            0.1,
            1E-4,
            {"0,005", "0,002", "0,316", "316,228", "", "", "-100", "300", "-50", "-16,667"}},
        ReadoutCase{"FastOverdamped",
                    1000,
                    1E-3,
                    1E-6,
                    {"1E-6", "0,001", "15,811", "31622,777", "-1001,002", "-998998,998", "", "",
                     "-50,05", "0,05"}},
        ReadoutCase{
            "SmallTimeConstants",
            10,
            1E-3,
            1E-6,
            {"0,0001", "1E-5", "0,158", "31622,777", "", "", "-5000", "31224,99", "-50", "-8,006"}},
        // m = 1E8, w0 = 5E6: r1 = -w0 / (m + s) is -0,025; r2 = -w0·(m + s)
        // is -1E15, C1 = 50·r2 / (r1 - r2) is -50 and C2 is about 1E-15.
        ReadoutCase{"LargestDamping",
                    1E6,
                    1E-9,
                    4E-5,
                    {"0", "40", "100000000", "5000000", "-0,025", "-1E15", "", "", "-50", "0"}},
        ReadoutCase{"TimeConstantBelowHalfANanosecond",
                    0.001,
                    0.1,
                    1E-9,
                    {"100", "0", "0", "100000", "", "", "-0,005", "100000", "-50", "0"}}),
    [](const auto& info) { return std::string(info.param.name); });

// RecomputeCoefficients is not called here: the texts match only if SetStartValues leaves
// coefficients that agree with its own R, L and C.
TEST(Readout, StartTextsMatchTheStartValues) {
  CircuitState state;
  SetStartValues(state);
  const ReadoutTexts texts = ComputeReadout(state);
  EXPECT_EQ(texts.LsurR, "0,001");
  EXPECT_EQ(texts.m, "1,581");
  EXPECT_EQ(texts.r2, "-887,298");
  EXPECT_EQ(texts.alpha, "");
  EXPECT_EQ(texts.C1, "-57,275");
  EXPECT_EQ(texts.C2, "7,275");
}

struct StepCase {
  const char* name;
  double value;
  double step;
  const char* text;
};

class StepTextTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepTextTest, RoundsToTheStep) {
  EXPECT_EQ(StepText(GetParam().value, GetParam().step), GetParam().text);
}

// The value is rounded as a whole number of steps, ties going to the even one: 0.0025 / 0.001 =
// 2,5 gives 2, while 3,5 gives 4. 9.2E15 / 0.001 = 9,2E18 still lies below 2^63, about 9,223E18,
// so it is rounded. A result of zero loses its minus sign.
INSTANTIATE_TEST_SUITE_P(
    Values, StepTextTest,
    ::testing::Values(
        StepCase{"ThreeDecimals", 1.58113883, 0.001, "1,581"},
        StepCase{"RoundsUp", -57.27486, 0.001, "-57,275"},
        StepCase{"HalfToEvenDown", 0.0025, 0.001, "0,002"},
        StepCase{"HalfToEvenUp", 0.0035, 0.001, "0,004"},
        StepCase{"NegativeToZero", -0.0004, 0.001, "0"},
        StepCase{"Nanoseconds", 1.23456789012E-4, 1E-9, "0,000123457"},
        StepCase{"BelowHalfANanosecond", 4E-10, 1E-9, "0"},
        StepCase{"OneNanosecond", 7E-10, 1E-9, "1E-9"},
        StepCase{"LargeButRounded", 9.2E15, 0.001, "9,2E15"},
        // Quotients of 2^63 and beyond cannot be rounded: the value is written as it is.
        StepCase{"BeyondIntegerRange", 1.2345678912345678E16, 0.001, "1,23456789123457E16"},
        StepCase{"BeyondIntegerRangeTime", 12345678901.2345, 1E-9, "12345678901,2345"},
        StepCase{"Huge", -1.1454972243679E300, 0.001, "-1,1454972243679E300"},
        StepCase{"Infinite", std::numeric_limits<double>::infinity(), 0.001, "INF"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Readout, HugeSourceIsWrittenWithoutRounding) {
  CircuitState state;
  SetStartValues(state);
  state.Valeur_E = 1E300;
  RecomputeCoefficients(state);
  const ReadoutTexts texts = ComputeReadout(state);
  // C1 = -E·r2 / (r1 - r2) with r1, r2 = -500 ± sqrt(150000).
  EXPECT_EQ(texts.C1.substr(0, 6), "-1,145") << texts.C1;
  // The quotient 1E300 / 0.001 is far beyond 2^63, so C1 keeps its full digits; checking the two
  // ends of the text leaves the last digits free. The roots depend on R, L and C alone, hence the
  // unchanged r1.
  EXPECT_EQ(texts.C1.substr(texts.C1.size() - 4), "E300") << texts.C1;
  EXPECT_EQ(texts.r1, "-112,702");
}

}  // namespace
}  // namespace model
