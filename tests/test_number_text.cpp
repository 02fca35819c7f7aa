/*
 * Checks how doubles become comma-decimal text and how such text is read back, then the rounding
 * helpers and the quantity and circuit lines that show values with a unit prefix. Tables of named
 * rows feed parameterised tests, so a new case is usually a new row. Reading is checked through
 * both entry points, the throwing TextToFloat and TryTextToFloat, which reports by its result, and
 * the two must agree on what is accepted. One test switches the process-wide C locale and restores
 * it, since the others share that state.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "model/circuit_values_text.h"
#include "model/errors.h"
#include "model/number_text.h"

namespace model {
namespace {

// Names the row of a case table in the test output.
template <typename Case>
requires requires(const Case& c) { c.name; }
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the case structs. The constraint keeps it away from types that have no name member.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

struct TextCase {
  // Becomes the last part of the test's name, so it may hold only ASCII letters, digits and
  // underscores and must be unique within its instantiation.
  const char* name;
  double value;
  const char* text;
};

class FloatToTextTest : public ::testing::TestWithParam<TextCase> {};

// The comparison is exact: a trailing zero, a plus sign in the exponent or a full stop in the
// output fails the row.
TEST_P(FloatToTextTest, WritesGeneralNumberText) {
  EXPECT_EQ(FloatToText(GetParam().value), GetParam().text);
}

// Plain notation covers zero and magnitudes from 0.0001 up to, but not including, 1E15, with at
// most fifteen significant digits. 2.0 / 3 therefore ends in a rounded 7, trailing zeros are
// dropped, and negative zero loses its sign.
INSTANTIATE_TEST_SUITE_P(
    Plain, FloatToTextTest,
    ::testing::Values(TextCase{"Zero", 0.0, "0"}, TextCase{"NegativeZero", -0.0, "0"},
                      TextCase{"Hundred", 100, "100"}, TextCase{"Fraction", 2.345, "2,345"},
                      TextCase{"Thousandth", 0.001, "0,001"}, TextCase{"OneDecimal", 12.3, "12,3"},
                      TextCase{"NegativeHalf", -7.5, "-7,5"}, TextCase{"Hundredths", 0.03, "0,03"},
                      TextCase{"Root", -887.298, "-887,298"},
                      TextCase{"Third", 1.0 / 3, "0,333333333333333"},
                      TextCase{"TwoThirds", 2.0 / 3, "0,666666666666667"},
                      TextCase{"SmallestPlain", 0.0001, "0,0001"},
                      TextCase{"SmallPlainDigits", 0.00012345, "0,00012345"},
                      TextCase{"LargestPlain", 999999999999999, "999999999999999"},
                      TextCase{"FifteenDigits", 12345678901234.5, "12345678901234,5"},
                      TextCase{"Integer", 123456, "123456"},
                      TextCase{"NegativeInteger", -5000, "-5000"},
                      TextCase{"SixteenDigitsRounded", 0.1234567890123456, "0,123456789012346"}),
    [](const auto& info) { return std::string(info.param.name); });

// Outside the plain range the exponent has no plus sign and no padding: 1E15, 1E-5. The
// fifteen-digit limit still holds, so 5E-324, stored as the smallest denormal, shows its nearer
// decimal value 4,94065645841247E-324.
INSTANTIATE_TEST_SUITE_P(
    Scientific, FloatToTextTest,
    ::testing::Values(
        TextCase{"BelowPlain", 1E-5, "1E-5"}, TextCase{"Digits", 2.5E-5, "2,5E-5"},
        TextCase{"Micro", 1E-6, "1E-6"}, TextCase{"NegativeSmall", -1.5E-7, "-1,5E-7"},
        TextCase{"VerySmall", 3E-100, "3E-100"},
        TextCase{"Denormal", 5E-324, "4,94065645841247E-324"}, TextCase{"PowerOfTen", 1E15, "1E15"},
        TextCase{"Rounded", 123456789012345678.0, "1,23456789012346E17"},
        TextCase{"NegativeLarge", -1.234E20, "-1,234E20"},
        TextCase{"Largest", std::numeric_limits<double>::max(), "1,79769313486232E308"},
        TextCase{"Huge", 1E300, "1E300"}),
    [](const auto& info) { return std::string(info.param.name); });

// Values just below a power of ten whose 15-digit rounding reaches it, so the
// notation follows the rounded figure.
INSTANTIATE_TEST_SUITE_P(
    RoundingAcrossPowerOfTen, FloatToTextTest,
    ::testing::Values(TextCase{"BelowOne", std::nextafter(1.0, 0.0), "1"},
                      TextCase{"BelowHundred", 99.99999999999999, "100"},
                      TextCase{"NegativeBelowTen", std::nextafter(-10.0, 0.0), "-10"},
                      TextCase{"BelowSmallestPlain", std::nextafter(0.0001, 0.0), "0,0001"},
                      TextCase{"BelowFirstScientific", std::nextafter(1E15, 0.0), "1E15"},
                      TextCase{"BelowMicro", std::nextafter(1E-6, 0.0), "1E-6"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FloatToTextLocale, UsesCommaWhateverTheLocale) {
  // The C library's locale, put back however the test ends.
  struct Restore {
    // A null locale only queries the current one. The name is copied because a later setlocale
    // call may overwrite the string it returned.
    std::string saved = std::setlocale(LC_ALL, nullptr);
    // Runs even when an ASSERT below returns early, so the French locale can't leak into later
    // tests.
    ~Restore() { std::setlocale(LC_ALL, saved.c_str()); }
  } restore;
  // tools/setup.sh generates it.
  ASSERT_NE(std::setlocale(LC_ALL, "fr_FR.UTF-8"), nullptr) << "the French locale is not installed";
  // Makes sure the locale really changes the decimal point; otherwise the checks below would pass
  // without testing anything about locales.
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  EXPECT_EQ(FloatToText(2.5), "2,5");
  // Seven whole digits show that no thousands separator of the locale slips in.
  EXPECT_EQ(FloatToText(-1234567.25), "-1234567,25");
  EXPECT_EQ(TextToFloat("2,5"), 2.5);
  double value = 0;
  // The full stop stays refused here too, so the accepted grammar doesn't shift with the locale.
  EXPECT_FALSE(TryTextToFloat("2.5", value));
}

struct ParseCase {
  const char* name;
  const char* text;
  double value;
};

class TextToFloatAccepts : public ::testing::TestWithParam<ParseCase> {};

// The value starts at -1, which no row expects, so a true result that stored nothing would be
// caught. Equality is exact, so reading must give the very double the compiler makes of the
// literal, though 0 and -0 compare equal.
TEST_P(TextToFloatAccepts, ReadsTheValue) {
  EXPECT_EQ(TextToFloat(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
  double value = -1;
  EXPECT_TRUE(TryTextToFloat(GetParam().text, value));
  EXPECT_EQ(value, GetParam().value);
}

// Blanks may surround the number, and digits may be missing on one side of the comma. For example
// "   -12,75E+2   " is -12.75 times 100, so -1275. Results too small for a double become zero
// instead of failing, and a zero mantissa stays zero however large its exponent.
INSTANTIATE_TEST_SUITE_P(
    Grammar, TextToFloatAccepts,
    ::testing::Values(
        ParseCase{"Digit", "7", 7}, ParseCase{"Zero", "0", 0}, ParseCase{"NegativeZero", "-0", 0},
        ParseCase{"LeadingZeros", "0001", 1}, ParseCase{"Blanks", "  7 ", 7},
        ParseCase{"LeadingBlanks", "   42", 42}, ParseCase{"TrailingBlanks", "42   ", 42},
        ParseCase{"Plus", "+5", 5}, ParseCase{"Minus", "-5", -5},
        ParseCase{"BlanksBeforeSign", "  -5", -5}, ParseCase{"Comma", "2,5", 2.5},
        ParseCase{"NegativeComma", "-2,5", -2.5}, ParseCase{"NoWholeDigits", ",5", 0.5},
        ParseCase{"NoFractionDigits", "5,", 5}, ParseCase{"SignedFraction", "-,25", -0.25},
        ParseCase{"Exponent", "1E3", 1000}, ParseCase{"LowerExponent", "1e3", 1000},
        ParseCase{"PlusExponent", "1E+3", 1000}, ParseCase{"MinusExponent", "1E-3", 0.001},
        ParseCase{"ExponentZeros", "1E0005", 1E5}, ParseCase{"FractionExponent", "2,5E-5", 2.5E-5},
        ParseCase{"CommaThenExponent", "5,E2", 500},
        ParseCase{"Everything", "   -12,75E+2   ", -1275},
        ParseCase{"ManyDigits", "123456789012345678", 123456789012345678.0},
        ParseCase{"LongFraction", "0,333333333333333333333333", 1.0 / 3},
        ParseCase{"Largest", "1,7976931348623157E308", std::numeric_limits<double>::max()},
        ParseCase{"Denormal", "1E-310", 1E-310}, ParseCase{"Underflow", "1E-400", 0},
        ParseCase{"NegativeUnderflow", "-1E-400", 0},
        ParseCase{"HugeNegativeExponent", "5E-99999999999999999999", 0},
        ParseCase{"ZeroWithHugeExponent", "0E99999999999999999999", 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct RejectCase {
  const char* name;
  const char* text;
};

class TextToFloatRejects : public ::testing::TestWithParam<RejectCase> {};

TEST_P(TextToFloatRejects, RaisesConversionError) {
  const std::string text = GetParam().text;
  try {
    TextToFloat(text);
    // Reached only if nothing was thrown. An exception of another type isn't caught here and fails
    // the test by itself.
    ADD_FAILURE() << '"' << text << "\" was accepted";
  } catch (const ConversionError& error) {
    EXPECT_EQ(std::string(error.what()),
              "'" + text + "' n'est pas une valeur en virgule flottante correcte");
  }
  // A marker value: it must still be 123 after the refusal, so callers can keep their previous
  // value when the text is bad.
  double value = 123;
  EXPECT_FALSE(TryTextToFloat(text, value)) << '"' << text << '"';
  EXPECT_EQ(value, 123) << "a rejected text must leave the value alone";
}

// Overflow is an error, unlike underflow: 1,8E308 lies just above the largest double, about
// 1,797E308. Forms that C's strtod would take, such as hexadecimal, INF, NAN and a leading tab,
// are refused as well.
INSTANTIATE_TEST_SUITE_P(
    Grammar, TextToFloatRejects,
    ::testing::Values(
        RejectCase{"Empty", ""}, RejectCase{"Blank", " "}, RejectCase{"Letters", "abc"},
        RejectCase{"FullStop", "2.5"}, RejectCase{"CommaOnly", ","}, RejectCase{"SignOnly", "-"},
        RejectCase{"PlusOnly", "+"}, RejectCase{"TwoCommas", "1,2,3"},
        RejectCase{"DoubleSign", "--1"}, RejectCase{"MixedSigns", "+-1"},
        RejectCase{"BlankAfterSign", "- 1"}, RejectCase{"InnerBlank", "1 2"},
        RejectCase{"NoExponentDigits", "1E"}, RejectCase{"ExponentSignOnly", "1E+"},
        RejectCase{"ExponentMinusOnly", "1E-"}, RejectCase{"NoMantissa", "E5"},
        RejectCase{"CommaExponentOnly", ",E5"}, RejectCase{"FractionalExponent", "1E2,5"},
        RejectCase{"DoubleExponent", "1E2E3"}, RejectCase{"TrailingLetter", "5V"},
        RejectCase{"Hexadecimal", "0x10"}, RejectCase{"Infinity", "INF"},
        RejectCase{"NotANumber", "NAN"}, RejectCase{"Tab", "\t5"}, RejectCase{"Overflow", "1E400"},
        RejectCase{"JustAboveLargest", "1,8E308"}, RejectCase{"NegativeOverflow", "-1E400"},
        RejectCase{"HugeExponent", "1E99999999999999999999"},
        RejectCase{"ManyDigitsOverflow", "123456789E99999999"}),
    [](const auto& info) { return std::string(info.param.name); });

// The blanks stay inside the quotes, so the message shows the input untrimmed; an empty text
// leaves two adjacent quotes.
TEST(ConversionErrorText, QuotesTheTextAsTyped) {
  EXPECT_STREQ(ConversionError(" 2.5 ").what(),
               "' 2.5 ' n'est pas une valeur en virgule flottante correcte");
  EXPECT_STREQ(ConversionError("").what(), "'' n'est pas une valeur en virgule flottante correcte");
}

struct RoundCase {
  const char* name;
  double value;
  double whole;
};

class NearestWholeTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(NearestWholeTest, HalvesGoToEven) {
  EXPECT_EQ(NearestWhole(GetParam().value), GetParam().whole);
}

// Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The last two rows sit at the edge of
// double precision. Adding 0.5 to 9007199254740991 would itself round up to the next even number,
// so a floor of value plus one half would fail there. 1E300 shows that the result can't pass
// through an integer type.
INSTANTIATE_TEST_SUITE_P(
    Values, NearestWholeTest,
    ::testing::Values(RoundCase{"TwoAndAHalf", 2.5, 2}, RoundCase{"ThreeAndAHalf", 3.5, 4},
                      RoundCase{"MinusTwoAndAHalf", -2.5, -2},
                      RoundCase{"MinusThreeAndAHalf", -3.5, -4}, RoundCase{"Half", 0.5, 0},
                      RoundCase{"OneAndAHalf", 1.5, 2}, RoundCase{"BelowHalf", 2.4999, 2},
                      RoundCase{"AboveHalf", 2.5001, 3}, RoundCase{"NegativeSmall", -0.4, 0},
                      RoundCase{"Whole", 7, 7}, RoundCase{"Huge", 1E300, 1E300},
                      RoundCase{"NegativeHuge", -1E20, -1E20},
                      RoundCase{"LastOddWhole", 9007199254740991.0, 9007199254740991.0},
                      RoundCase{"HalfNearTwoTo52", 4503599627370495.5, 4503599627370496.0}),
    [](const auto& info) { return std::string(info.param.name); });

struct DecimalsCase {
  const char* name;
  double value;
  // Negative counts round to the left of the comma: -2 means whole hundreds.
  int decimals;
  double rounded;
};

class RoundToDecimalsTest : public ::testing::TestWithParam<DecimalsCase> {};

// Allows a few units in the last place, because decimal results such as 7.12 have no exact double
// and scaling may land on a neighbour.
TEST_P(RoundToDecimalsTest, RoundsToTheStep) {
  EXPECT_DOUBLE_EQ(RoundToDecimals(GetParam().value, GetParam().decimals), GetParam().rounded);
}

// Ties are settled on the count of steps: -1.25 at one decimal is -12.5 tenths, which goes to the
// even -12, so -1.2. With -2 decimals, 1234.5678 is 12.345678 hundreds, so 1200.
INSTANTIATE_TEST_SUITE_P(Values, RoundToDecimalsTest,
                         ::testing::Values(DecimalsCase{"Whole", 37.5, 0, 38},
                                           DecimalsCase{"WholeEven", 36.5, 0, 36},
                                           DecimalsCase{"OneDecimalHalf", -1.25, 1, -1.2},
                                           DecimalsCase{"TwoDecimalsHalf", 0.125, 2, 0.12},
                                           DecimalsCase{"TwoDecimals", 7.1234, 2, 7.12},
                                           DecimalsCase{"TwoDecimalsUp", 7.1261, 2, 7.13},
                                           DecimalsCase{"Hundreds", 1234.5678, -2, 1200}),
                         [](const auto& info) { return std::string(info.param.name); });

// A value with the prefix that puts its figure between 1 and 1000, as the
// pictures' key, the curves file and the copied coefficients write it.
TEST(QuantityText, PrefixPutsTheFigureBetweenOneAndAThousand) {
  struct Case {
    const char* name;
    double value;
    const char* unit;
    // Significant digits of the figure, not decimals.
    int digits;
    const char* text;
  };
  // The prefix has to follow the rounded figure: 999.96 at four digits becomes 1000, so it is
  // written 1 kΩ. Fifteen digits also hide the binary error of 0.1 + 0.2. Beyond the p and G
  // prefixes the figure leaves the 1 to 1000 range, as in 0,1 pF and 5000 GΩ.
  const Case cases[] = {
      {"zero keeps the plain unit", 0, "V", 15, "x = 0 V"},
      {"ohms", 100, "Ω", 15, "x = 100 Ω"},
      {"kilo-ohms", 1000, "Ω", 15, "x = 1 kΩ"},
      {"2,2 kΩ", 2200, "Ω", 15, "x = 2,2 kΩ"},
      {"millihenries", 0.1, "H", 15, "x = 100 mH"},
      {"microfarads", 1E-5, "F", 15, "x = 10 µF"},
      {"a sum of bar steps", 0.1 + 0.2, "F", 15, "x = 300 mF"},
      {"negative", -0.012, "A", 15, "x = -12 mA"},
      {"every digit kept", 1234.5678, "Ω", 15, "x = 1,2345678 kΩ"},
      {"four digits", 1234.5678, "Ω", 4, "x = 1,235 kΩ"},
      {"rounding up to the next prefix", 999.96, "Ω", 4, "x = 1 kΩ"},
      {"below the smallest prefix", 1E-13, "F", 15, "x = 0,1 pF"},
      {"above the largest prefix", 5E12, "Ω", 15, "x = 5000 GΩ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(QuantityText("x", c.value, c.unit, c.digits), c.text);
  }
}

TEST(QuantityText, CircuitLineNamesTheValuesTheCircuitTakes) {
  // All six values are set, in base units, so that a line naming one its circuit doesn't take
  // would show it.
  CircuitState state;
  state.Valeur_R = 1000;
  state.Valeur_L = 0.1;
  state.Valeur_C = 1E-5;
  state.Valeur_E = 50;
  state.Valeur_i0 = 0.02;
  state.Valeur_uc0 = 0;
  struct Case {
    CircuitKind kind;
    const char* line;
  };
  // RC leaves out L and i0, RL leaves out C and uc0, and RLC lists uc0 but not i0, although i0 is
  // set to 0.02.
  const Case cases[] = {
      {CircuitKind::RC, "RC : R = 1 kΩ, C = 10 µF, E = 50 V, uc0 = 0 V"},
      {CircuitKind::RL, "RL : R = 1 kΩ, L = 100 mH, E = 50 V, i0 = 20 mA"},
      {CircuitKind::RLC, "RLC : R = 1 kΩ, L = 100 mH, C = 10 µF, E = 50 V, uc0 = 0 V"},
  };
  for (const Case& c : cases) EXPECT_EQ(CircuitValuesLine(state, c.kind), c.line);
}

}  // namespace
}  // namespace model
