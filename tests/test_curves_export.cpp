// The curves file and the coefficients text, from the state alone: values
// against closed forms solved here from R, L, C, E, i0 and uc0 (not from the
// program's coefficients), times against the time base, vernier and shift.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "model/circuit_state.h"
#include "model/coefficients_text.h"
#include "model/curves_csv.h"
#include "model/readout.h"
#include "support/closed_forms.h"

namespace {

using model::CircuitKind;

// Number of samples, one CSV line each. Sample x lies at x * span / kW, so the last one, x = 400,
// falls one step short of the full span.
constexpr int kW = 401;

using closed_forms::ClosedFormCase;
using closed_forms::kCases;
using closed_forms::Values;

// Splits the CSV into fields and drops the settings lines, so that rows[0] is the header and
// rows[x + 1] is column x of the screen.
std::vector<std::vector<std::string>> Rows(const std::string& csv) {
  std::vector<std::vector<std::string>> rows;
  std::size_t start = 0;
  while (start < csv.size()) {
    const std::size_t end = csv.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "every line ends in CR LF";
    // EXPECT_NE only records the failure. Without this break, end + 2 would wrap round to 1 and
    // the loop would start again near the beginning of the text.
    if (end == std::string::npos) break;
    if (csv.compare(start, 2, "# ") == 0) {  // the settings, read apart
      start = end + 2;
      continue;
    }
    std::vector<std::string> fields;
    std::stringstream line(csv.substr(start, end - start));
    std::string field;
    while (std::getline(line, field, ';')) fields.push_back(field);
    // getline yields nothing after a final ';', so a blank last field has to be added by hand:
    // "a;b;" gives a and b from the loop, and the third, empty field here.
    if (!csv.empty() && csv[end - 1] == ';') fields.push_back("");
    rows.push_back(fields);
    start = end + 2;
  }
  return rows;
}

// Reads a field written with a decimal comma. A point is refused before the commas are turned into
// points for strtod, and the check on end refuses trailing text: "1,2,3" stops at the second
// point. An empty field passes and gives 0, so blank fields have to be tested as strings.
double Number(std::string field) {
  EXPECT_EQ(field.find('.'), std::string::npos) << field;
  for (char& c : field)
    if (c == ',') c = '.';
  char* end = nullptr;
  const double value = std::strtod(field.c_str(), &end);
  EXPECT_EQ(*end, '\0') << field;
  return value;
}

// Sets the six inputs first and recomputes last, because the coefficients are derived from the
// inputs held in the state.
model::CircuitState Computed(const ClosedFormCase& c) {
  model::CircuitState s;
  s.Valeur_R = c.R;
  s.Valeur_L = c.L;
  s.Valeur_C = c.C;
  s.Valeur_E = c.E;
  s.Valeur_i0 = c.i0;
  s.Valeur_uc0 = c.uc0;
  model::RecomputeCoefficients(s);
  return s;
}

const char* kHeader =
    "Temps (s);Tension_E (V);Courant_i (A);Tension_Ri (V);Tension_Li' (V);Courant_I0 (A);"
    "Tension_uc (V);Tension_Uc0 (V)";

class CurvesAgainstClosedForms : public ::testing::TestWithParam<ClosedFormCase> {};

// Works in two passes: the largest magnitude of each channel must be known over the whole screen
// before the first column can be judged.
TEST_P(CurvesAgainstClosedForms, EveryColumnAgreesToMachinePrecision) {
  const ClosedFormCase& c = GetParam();
  // Five time constants across the screen or so: the whole step shows.
  const double duration = c.kind == CircuitKind::RC ? 5 * c.R * c.C : 0.05;
  const model::CsvTiming timing{duration, 100, kW, 0};
  const auto rows = Rows(model::CurvesCsv(Computed(c), c.kind, timing));
  // Has to be an ASSERT: the loops below index rows[x + 1] without checking again.
  ASSERT_EQ(rows.size(), std::size_t{kW} + 1);
  ASSERT_EQ(rows[0].size(), 8u);

  std::vector<Values> expected;
  Values scale{};
  for (int x = 0; x < kW; ++x) {
    expected.push_back(c.at(c, x * duration / kW));
    const Values& v = expected.back();
    // Walks the struct as an array from E on, so Values must hold seven doubles in a row in the
    // order of the CSV columns: element k is compared with field k + 1, field 0 being the time.
    const double* in = &v.E;
    double* out = &scale.E;
    for (int k = 0; k < 7; ++k) out[k] = std::fmax(out[k], std::fabs(in[k]));
  }
  for (int x = 0; x < kW; ++x) {
    const auto& fields = rows[x + 1];
    ASSERT_EQ(fields.size(), 8u) << "column " << x;
    const double* want = &expected[x].E;
    const double* size = &scale.E;
    for (int k = 0; k < 7; ++k) {
      // Element 4 is Courant_I0, which has a value only in RL. The other circuits must leave the
      // field blank, not write 0.
      if (k == 4 && c.kind != CircuitKind::RL) {
        EXPECT_EQ(fields[k + 1], "") << c.name << " column " << x << ": i0 enters no result";
        continue;
      }
      // A channel that peaks at 50 V may be off by 5E-12 V. One that stays at zero has the 1E-300
      // floor as its scale, so anything but 0 fails in practice.
      const double got = Number(fields[k + 1]);
      // Relative to the channel's largest magnitude on the screen, where a
      // value passes near zero.
      EXPECT_LE(std::fabs(got - want[k]), 1E-13 * std::fmax(size[k], 1E-300))
          << c.name << " column " << x << " field " << k + 1 << ": " << got << " against "
          << want[k];
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Circuits, CurvesAgainstClosedForms, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CurvesCsv, HeaderNamesEveryColumnWithItsUnit) {
  const auto rows =
      Rows(model::CurvesCsv(Computed(kCases[2]), CircuitKind::RC, {0.05, 100, kW, 0}));
  ASSERT_FALSE(rows.empty());
  std::string header;
  // Puts the header back together with its separators, so that one comparison covers names, units,
  // order and number of columns.
  for (std::size_t k = 0; k < rows[0].size(); ++k) header += (k ? ";" : "") + rows[0][k];
  EXPECT_EQ(header, kHeader);
}

// The duration is the calibrated span in seconds, the vernier a percentage of it, and the shift a
// number of columns.
struct TimingCase {
  const char* name;
  double duration;
  int vernier;
  int shift;
};

class CurveTimes : public ::testing::TestWithParam<TimingCase> {};

TEST_P(CurveTimes, FollowTheTimeBaseVernierAndShift) {
  const TimingCase& t = GetParam();
  // Picked by position: reordering kCases changes the circuit, and the blank field 5 expected
  // below relies on an RLC case.
  const ClosedFormCase& c = kCases[4];
  const auto rows =
      Rows(model::CurvesCsv(Computed(c), c.kind, {t.duration, t.vernier, kW, t.shift}));
  ASSERT_EQ(rows.size(), std::size_t{kW} + 1);
  for (int x = 0; x < kW; ++x) {
    const auto& fields = rows[x + 1];
    ASSERT_EQ(fields.size(), 8u);
    // Column x shows the sample x - shift; the whole span is the calibrated
    // duration times the vernier over 100.
    const double expected = (x - t.shift) * (t.duration * t.vernier / 100) / kW;
    const double got = Number(fields[0]);
    // The margin is about two units of double rounding on the calibrated duration, 2E-17 s for
    // 0.05 s, so the text must carry every significant digit of the time.
    EXPECT_LE(std::fabs(got - expected), 4E-16 * t.duration) << "column " << x;
    // With a shift of 150, columns 0 to 149 have negative times, from about -0.0187 s for a 0.05 s
    // span, and column 150 is t = 0. Before that only E, as 0, and the constant uc0 line are
    // written.
    if (x < t.shift) {
      EXPECT_EQ(fields[1], "0") << "E before the switch closes, column " << x;
      for (int k : {2, 3, 4, 6}) EXPECT_EQ(fields[k], "") << "column " << x << " field " << k;
      EXPECT_EQ(fields[5], "") << "no I0 line in RLC";
      EXPECT_EQ(Number(fields[7]), c.uc0);
    } else {
      const Values v = c.at(c, expected);
      EXPECT_NEAR(Number(fields[6]), v.uc, 1E-12 * c.E) << "column " << x;
    }
  }
}

// The vernier scales the span: 10 s at 10 gives 1 s across the screen, and 2E-5 s at 73 gives
// 1.46E-5 s.
INSTANTIATE_TEST_SUITE_P(TimeBase, CurveTimes,
                         ::testing::Values(TimingCase{"calibrated_5ms", 0.05, 100, 0},
                                           TimingCase{"vernier_half", 0.05, 50, 0},
                                           TimingCase{"vernier_lowest_at_1s", 10, 10, 0},
                                           TimingCase{"shifted_150", 0.05, 100, 150},
                                           TimingCase{"shifted_and_vernier_at_2us", 2E-5, 73, 37}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NumberCase {
  double value;
  const char* text;
};

TEST(CurvesCsv, NumbersUseTheCommaAndTheShortestDigitsThatReadBack) {
  // Negative zero loses its sign, exponents have at least two digits and a sign, and 1/3 stops at
  // 16 digits because those already read back as the same double.
  const NumberCase cases[] = {{0.0, "0"},
                              {-0.0, "0"},
                              {50, "50"},
                              {-2.5, "-2,5"},
                              {0.1, "0,1"},
                              {1E-7, "1E-07"},
                              {1.5E300, "1,5E+300"},
                              {1.0 / 3, "0,3333333333333333"}};
  for (const NumberCase& c : cases) EXPECT_EQ(model::CsvNumber(c.value), c.text) << c.value;
}

TEST(CurvesCsv, ValuesThatAreNotFiniteAreLeftEmpty) {
  model::CircuitState s = Computed(kCases[2]);
  // Changed after the recompute, which is not run again. Each value is finite by itself, but their
  // difference, 2E308, exceeds the largest double, about 1.8E308; so the current goes blank while
  // the E column still reads 1E308.
  s.Valeur_E = 1E308;
  s.Valeur_uc0 = -1E308;  // E - uc0 overflows
  const auto rows = Rows(model::CurvesCsv(s, CircuitKind::RC, {0.05, 100, kW, 0}));
  ASSERT_EQ(rows.size(), std::size_t{kW} + 1);
  EXPECT_EQ(rows[1][2], "") << "the current overflows";
  EXPECT_EQ(Number(rows[1][1]), 1E308);
}

// The read-out as the fields show it after a recompute, with the figures of
// the circuit cases the read-out is known by: only what the circuit takes,
// the values with their prefixed units; i0 only in RL, C only where there
// is a capacitor, the second-order block (roots, or alpha and beta) in RLC.
struct CoefficientCase {
  const char* name;
  double R, L, C;
  CircuitKind kind;
  const char* expected;
};

// The overdamped figures follow from R/2L = 500 and 1/LC = 1E5: the roots are -500 ± 387,298, and
// C1 + C2 = -50 is uc0 - E. With R = 20 the same L and C give alpha = -100 and beta = sqrt(1E5 -
// 1E4) = 300. The last row keeps those values but selects RL, where the second-order block must
// not appear.
const CoefficientCase kCoefficientCases[] = {
    {"defaults_RC", 100, 0.1, 1E-4, CircuitKind::RC,
     "Circuit\tRC\t\nR\t100\tΩ\nC\t100\tµF\nE\t50\tV\nuc0\t0\tV\nConstante RC\t0,01\ts\n"},
    {"defaults_RL", 100, 0.1, 1E-4, CircuitKind::RL,
     "Circuit\tRL\t\nR\t100\tΩ\nL\t100\tmH\nE\t50\tV\ni0\t100\tmA\n"
     "Constante L/R\t0,001\ts\n"},
    {"overdamped_RLC", 100, 0.1, 1E-4, CircuitKind::RLC,
     "Circuit\tRLC\t\nR\t100\tΩ\nL\t100\tmH\nC\t100\tµF\nE\t50\tV\nuc0\t0\tV\n"
     "Coefficient m\t1,581\t\nPulsation Propre\t316,228\trad/s\nRacine r1\t-112,702\t1/s\n"
     "Racine r2\t-887,298\t1/s\nConstante C1\t-57,275\tV\nConstante C2\t7,275\tV\n"},
    {"critical_RLC", 200, 1, 1E-4, CircuitKind::RLC,
     "Circuit\tRLC\t\nR\t200\tΩ\nL\t1\tH\nC\t100\tµF\nE\t50\tV\nuc0\t0\tV\n"
     "Coefficient m\t1\t\nPulsation Propre\t100\trad/s\nRacine r1\t-100\t1/s\n"
     "Racine r2\t-100\t1/s\nConstante C1\t-5000\tV/s\nConstante C2\t-50\tV\n"},
    {"underdamped_RLC", 20, 0.1, 1E-4, CircuitKind::RLC,
     "Circuit\tRLC\t\nR\t20\tΩ\nL\t100\tmH\nC\t100\tµF\nE\t50\tV\nuc0\t0\tV\n"
     "Coefficient m\t0,316\t\nPulsation Propre\t316,228\trad/s\nCoeff Alpha\t-100\t1/s\n"
     "Coeff Béta\t300\trad/s\nConstante C1\t-50\tV\nConstante C2\t-16,667\tV\n"},
    {"underdamped_values_in_RL", 20, 0.1, 1E-4, CircuitKind::RL,
     "Circuit\tRL\t\nR\t20\tΩ\nL\t100\tmH\nE\t50\tV\ni0\t100\tmA\n"
     "Constante L/R\t0,005\ts\n"},
};

class CoefficientLines : public ::testing::TestWithParam<CoefficientCase> {};

TEST_P(CoefficientLines, NameValueUnitSeparatedByTabs) {
  const CoefficientCase& c = GetParam();
  model::CircuitState s;
  s.Valeur_R = c.R;
  s.Valeur_L = c.L;
  s.Valeur_C = c.C;
  // E is the same for every case, and uc0 is left at the state's initial value, which the expected
  // texts show as 0.
  s.Valeur_E = 50;
  s.Valeur_i0 = 0.1;  // set in RL, it stays in the state when the circuit changes
  model::RecomputeCoefficients(s);
  // The read-out is computed from the state after the recompute, and the whole text is compared,
  // so a line too many, a missing one or a changed order fails too.
  EXPECT_EQ(model::CoefficientsText(s, c.kind, model::ComputeReadout(s)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Circuits, CoefficientLines, ::testing::ValuesIn(kCoefficientCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
