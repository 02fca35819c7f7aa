// Zero is written 0: a value below the rounding noise of the circuit's
// scale is 0 in the curves file (and the cursors, the measurements and the
// aids' words), with the one rule of model/noise_floor.h, while every value a
// student could read is kept.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "model/channel_values.h"
#include "model/curves_csv.h"
#include "model/noise_floor.h"
#include "model/step_response.h"
#include "support/state_values.h"

namespace model {
namespace {

struct NoiseCase {
  const char* name;
  double value, scale, written;
};

void PrintTo(const NoiseCase& c, std::ostream* os) { *os << c.name; }

class NoiseRule : public ::testing::TestWithParam<NoiseCase> {};

TEST_P(NoiseRule, BelowTheNoiseOfItsScaleIsZero) {
  EXPECT_EQ(WithoutNoise(GetParam().value, GetParam().scale), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(Values, NoiseRule,
                         ::testing::Values(NoiseCase{"UcAtTheSwitch", 7.105E-15, 50, 0},
                                           NoiseCase{"NegativeNoise", -4.44E-15, 50, 0},
                                           NoiseCase{"JustAboveTheNoise", 5.1E-13, 50, 5.1E-13},
                      NoiseCase{"TrueValueFarAlongTheDecay", 4.76E-11, 50, 4.76E-11},
                                           NoiseCase{"SmallestRowOfTheScreen", 3E-4, 150, 3E-4},
                                           NoiseCase{"TinyCurrentOfATinyCircuit", 1E-9, 1E-6, 1E-9},
                                           NoiseCase{"NoScale", 1E-300, 0, 1E-300},
                                           NoiseCase{"ExactZero", 0, 50, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The RLC of the start values (R = 100 Ω, L = 0,1 H, C = 100 µF, E = 50 V,
// uc0 = 0) and an underdamped one: their closed forms give uc(0) and the
// inductor's final voltage as a few 1E-15 V, not 0.
struct Circuit {
  const char* name;
  double R, L, C, E, uc0;
};

const Circuit kCircuits[] = {{"Overdamped", 100, 0.1, 1E-4, 50, 0},
                             {"Underdamped", 20, 0.1, 1E-4, 50, 0},
                             {"UnderdampedCharged", 10, 0.047, 22E-6, 12, 12}};

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream stream(line);
  for (std::string field; std::getline(stream, field, ';');) fields.push_back(field);
  return fields;
}

TEST(NoiseFloor, TheCurvesFileWritesZeroWhereTheSolutionIsZero) {
  for (const Circuit& c : kCircuits) {
    SCOPED_TRACE(c.name);
    const CircuitState state = ComputedCircuit(c.R, c.L, c.C, c.E, 0, c.uc0);
    const CsvTiming timing{0.05, 100, 401, 0};
    const std::string text = CurvesCsv(state, CircuitKind::RLC, timing);
    // The first line after the header: t = 0.
    const std::size_t header = text.find("Temps");
    ASSERT_NE(header, std::string::npos);
    const std::size_t start = text.find("\r\n", header) + 2;
    const std::vector<std::string> first =
        Fields(text.substr(start, text.find("\r\n", start) - start));
    ASSERT_EQ(first.size(), 8u);
    EXPECT_EQ(first[0], "0");
    EXPECT_EQ(first[2], "0") << "i(0)";
    EXPECT_EQ(first[3], "0") << "Ri(0)";
    EXPECT_EQ(first[6], c.uc0 == 0 ? "0" : "12") << "uc(0)";
  }
}

TEST(NoiseFloor, ScalesAreTheCircuitsMagnitudesPerUnit) {
  const CircuitState rlc = ComputedCircuit(20, 0.1, 1E-4, 50, 0, 0);
  EXPECT_GE(NoiseScale(rlc, CircuitKind::RLC, false), 50);
  // The current peaks near E / (L·ω) = 0,16 A: its scale is of that order.
  const double amperes = NoiseScale(rlc, CircuitKind::RLC, true);
  EXPECT_GT(amperes, 0.05);
  EXPECT_LT(amperes, 2);
  // A circuit at rest at E: the inductor's voltage is 0 for ever, yet the
  // voltages still have E's scale.
  const CircuitState still = ComputedCircuit(20, 0.1, 1E-4, 12, 0, 12);
  EXPECT_EQ(NoiseScale(ResponseOf(still, CircuitKind::RLC, Channel::LI)), 0);
  EXPECT_GE(NoiseScale(still, CircuitKind::RLC, false), 12);
}

}  // namespace
}  // namespace model
