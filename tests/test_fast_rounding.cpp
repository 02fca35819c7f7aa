// The tabulation's own rounding against the C library's: nearest, an exact
// half to the even neighbour, in the default rounding mode.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "model/curve_tables.h"
#include "model/fast_rounding.h"

namespace {

using model::NearestEven;

// The results are compared with ==, which takes -0.0 and 0.0 as equal, so the row for -0.5 can
// list plain 0.0 and the sign of a zero is left unchecked.
struct Case {
  const char* name;
  double value;
  double whole;
};

// Expected values written from the rule, not from a run.
const Case kCases[] = {
    {"zero", 0.0, 0.0},
    {"half", 0.5, 0.0},
    {"one and a half", 1.5, 2.0},
    {"two and a half", 2.5, 2.0},
    {"three and a half", 3.5, 4.0},
    {"minus half", -0.5, 0.0},
    {"minus one and a half", -1.5, -2.0},
    {"minus two and a half", -2.5, -2.0},
    {"just under a half", 0.49999999999999994, 0.0},
    {"just over a half", 0.5000000000000001, 1.0},
    {"row 59.6875", 59.6875, 60.0},
    {"minus 160.5", -160.5, -160.0},
    {"2^31 - 0.5", 2147483647.5, 2147483648.0},
    {"-2^31 - 0.5", -2147483648.5, -2147483648.0},
    {"2^51 - 0.5", 2251799813685247.5, 2251799813685248.0},
    {"-(2^51 - 1.5)", -2251799813685246.5, -2251799813685246.0},
    {"2^51 + 0.5", 2251799813685248.5, 2251799813685248.0},
    {"2^51 + 1.5", 2251799813685249.5, 2251799813685250.0},
    {"2^52 + 1", 4503599627370497.0, 4503599627370497.0},
    {"1e300", 1e300, 1e300},
    {"-1e300", -1e300, -1e300},
    {"tiny", 1e-300, 0.0},
};

TEST(FastRounding, HalvesGoToEvenAndLargeValuesStayWhole) {
  // std::nearbyint follows the current rounding mode, so it is a reference for half to even only
  // in this mode; the assertion stops the test before any comparison in another.
  ASSERT_EQ(std::fegetround(), FE_TONEAREST);
  for (const Case& c : kCases) {
    EXPECT_EQ(NearestEven(c.value), c.whole) << c.name;
    EXPECT_EQ(NearestEven(c.value), std::nearbyint(c.value)) << c.name;
  }
}

TEST(FastRounding, EqualsTheLibraryOnRandomValuesAndAllQuarters) {
  // The fixed seed makes a failure repeat with the same standard library.
  std::mt19937_64 random(14);
  // The range passes ±2147483648 on both sides, so values that need more than 32 bits are drawn
  // too.
  std::uniform_real_distribution<double> rows(-3e9, 3e9);
  std::uniform_int_distribution<int> exponent(-60, 60);
  for (int i = 0; i < 200000; ++i) {
    const double near = rows(random);
    // A fraction between -1 and 1 scaled by 2^-60 to 2^60 covers values far below a half and
    // values past 2^52, where a double has no fractional part left.
    const double wide = std::ldexp(rows(random) / 3e9, exponent(random));
    EXPECT_EQ(NearestEven(near), std::nearbyint(near)) << near;
    EXPECT_EQ(NearestEven(wide), std::nearbyint(wide)) << wide;
  }
  // Quarters are exact in binary, so true halves come up at every whole number from -1000 to 1000:
  // quarter 10 is 2.5 and goes to 2, quarter 14 is 3.5 and goes to 4.
  for (int quarter = -4000; quarter <= 4000; ++quarter) {
    const double value = quarter / 4.0;
    EXPECT_EQ(NearestEven(value), std::nearbyint(value)) << value;
  }
}

TEST(FastRounding, NotANumberStaysNotANumber) {
  // NaN is unequal to itself, so EXPECT_EQ could not check this one.
  EXPECT_TRUE(std::isnan(NearestEven(std::numeric_limits<double>::quiet_NaN())));
  EXPECT_EQ(NearestEven(std::numeric_limits<double>::infinity()),
            std::numeric_limits<double>::infinity());
}

TEST(FastRounding, RowsKeepTheirRuleAtTheEdgesOfThe32BitRange) {
  EXPECT_EQ(model::RowFromValue(2.5), 2);
  EXPECT_EQ(model::RowFromValue(-2.5), -2);
  EXPECT_EQ(model::RowFromValue(2147483646.5), 2147483646);
  // The tie lies between -2147483649 and -2147483648; the even one is the smallest 32-bit value,
  // so it still fits.
  EXPECT_EQ(model::RowFromValue(-2147483648.5), std::numeric_limits<std::int32_t>::min());
  // Beyond the range the row is held off the screen on its own side.
  EXPECT_GT(model::RowFromValue(2147483647.5), 321);
  // This tie goes to -2147483650, which no 32-bit row can hold, so only the side is checked and
  // not an exact row.
  EXPECT_LT(model::RowFromValue(-2147483649.5), 0);
}

}  // namespace
