/*
 * Converts doubles to decimal-comma text and back, through to_chars and from_chars so that the C
 * locale has no say. Reading takes two passes: SplitNumber checks the grammar and keeps views into
 * the caller's text, then ConvertParts rebuilds those pieces with a full stop for from_chars.
 * TryTextToFloat chains the two passes, and TextToFloat turns its false into a ConversionError.
 * Writing rounds once to the significant digits, then places the comma and zeros by the decimal
 * exponent alone.
 */
#include "model/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <system_error>

#include "model/errors.h"

namespace model {

namespace {

// Powers of ten that a double holds exactly; their reciprocals are then the
// doubles nearest to the negative powers.
constexpr std::array<double, 23> kExactPowersOfTen = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Any decimal of up to 15 digits survives a trip through a normal double, so 0.1 + 0.2 is written
// "0,3" and not "0,30000000000000004".
constexpr int kSignificantDigits = 15;
// Decimal exponents written in plain notation: 0.0001 up to below 1E15.
constexpr int kPlainLowestExponent = -4;
// One less than the digit count, so zeros padded onto a plain whole number only restore those
// stripped after rounding and never stand for unknown digits.
constexpr int kPlainHighestExponent = 14;

// Decimal exponents beyond this are saturated while parsing; anything that
// large is far outside the range of a double whatever the digits are.
constexpr std::int64_t kExponentLimit = 1'000'000'000;

double NegativePowerOfTen(int decimals) {
  if (decimals >= 0 && decimals < static_cast<int>(kExactPowersOfTen.size())) {
    return 1.0 / kExactPowersOfTen[decimals];
  }
  // A negative count rounds to the left of the comma: -2 gives a step of 100.
  if (decimals < 0 && -decimals < static_cast<int>(kExactPowersOfTen.size())) {
    return kExactPowersOfTen[-decimals];
  }
  return std::pow(10.0, -decimals);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Moves pos past the run of digits; the result may be empty, which callers test, and points into
// the text passed in.
std::string_view TakeDigits(std::string_view text, std::size_t& pos) {
  const std::size_t start = pos;
  while (pos < text.size() && IsDigit(text[pos])) ++pos;
  return text.substr(start, pos - start);
}

// Value of an exponent's digits, saturated at kExponentLimit.
std::int64_t ExponentValue(std::string_view digits) {
  std::int64_t value = 0;
  for (char c : digits) {
    value = value * 10 + (c - '0');
    // Checked after each digit: value is below 10^9 before the multiplication, so it stays below
    // 10^10 and cannot overflow however long the exponent is.
    if (value >= kExponentLimit) return kExponentLimit;
  }
  return value;
}

// The pieces of a text that follows the grammar of the value edits.
struct NumberParts {
  bool negative = false;
  std::string_view wholeDigits;
  std::string_view fractionDigits;
  std::int64_t exponent = 0;
};

// Expects freshly constructed parts, since absent pieces are not reset, and may leave them half
// filled when it returns false.
bool SplitNumber(std::string_view text, NumberParts& parts) {
  std::size_t pos = 0;
  while (pos < text.size() && text[pos] == ' ') ++pos;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    parts.negative = text[pos] == '-';
    ++pos;
  }
  parts.wholeDigits = TakeDigits(text, pos);
  if (pos < text.size() && text[pos] == ',') {
    ++pos;
    parts.fractionDigits = TakeDigits(text, pos);
  }
  // Lets ",5" and "5," through but refuses a lone comma, a lone sign and an empty text.
  if (parts.wholeDigits.empty() && parts.fractionDigits.empty()) return false;
  if (pos < text.size() && (text[pos] == 'E' || text[pos] == 'e')) {
    ++pos;
    bool exponentNegative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
      exponentNegative = text[pos] == '-';
      ++pos;
    }
    const std::string_view exponentDigits = TakeDigits(text, pos);
    if (exponentDigits.empty()) return false;
    parts.exponent = ExponentValue(exponentDigits);
    if (exponentNegative) parts.exponent = -parts.exponent;
  }
  while (pos < text.size() && text[pos] == ' ') ++pos;
  // Anything left over refuses the text: "1.5" stops at the full stop, "1 000" at the digit after
  // the blank.
  return pos == text.size();
}

// Decimal exponent of the first significant digit; false when every digit is 0.
bool LeadingExponent(const NumberParts& parts, std::int64_t& exponent) {
  const auto whole = parts.wholeDigits.find_first_not_of('0');
  if (whole != std::string_view::npos) {
    // For "0350" the first non-zero digit is at 1, giving 4 - 1 - 1 = 2, as in 3.5 × 10^2.
    exponent = parts.exponent + static_cast<std::int64_t>(parts.wholeDigits.size() - whole) - 1;
    return true;
  }
  const auto fraction = parts.fractionDigits.find_first_not_of('0');
  if (fraction != std::string_view::npos) {
    // For "0,0025" the first non-zero digit is at 2, giving -2 - 1 = -3.
    exponent = parts.exponent - static_cast<std::int64_t>(fraction) - 1;
    return true;
  }
  return false;
}

bool ConvertParts(const NumberParts& parts, double& value) {
  const double zero = parts.negative ? -0.0 : 0.0;
  std::int64_t leading = 0;
  // Tested before the exponent, so that "0E999999" is zero and not an overflow.
  if (!LeadingExponent(parts, leading)) {
    value = zero;
    return true;
  }
  // A saturated exponent is no longer the one typed, so it is settled here without from_chars.
  // Half the limit leaves room for the digit count to shift the leading exponent.
  if (leading >= kExponentLimit / 2) return false;
  if (leading <= -kExponentLimit / 2) {
    value = zero;
    return true;
  }
  // from_chars ignores the locale; it wants a full stop and a plain exponent.
  std::string normal;
  normal.reserve(parts.wholeDigits.size() + parts.fractionDigits.size() + 16);
  if (parts.negative) normal += '-';
  normal += parts.wholeDigits.empty() ? std::string_view("0") : parts.wholeDigits;
  if (!parts.fractionDigits.empty()) {
    normal += '.';
    normal += parts.fractionDigits;
  }
  normal += 'e';
  normal += std::to_string(parts.exponent);
  double parsed = 0;
  const auto result = std::from_chars(normal.data(), normal.data() + normal.size(), parsed);
  // This error covers both ends of the range, so the leading exponent tells them apart: "1E-400"
  // becomes zero, "1E400" is refused.
  if (result.ec == std::errc::result_out_of_range) {
    // Too small for a double underflows quietly; too large is no number.
    if (leading < 0) {
      value = zero;
      return true;
    }
    return false;
  }
  if (result.ec != std::errc() || result.ptr != normal.data() + normal.size() ||
      !std::isfinite(parsed)) {
    return false;
  }
  value = parsed;
  return true;
}

}  // namespace

// Follows the rounding mode in force; in the default one 2.5 gives 2 and 3.5 gives 4.
double NearestWhole(double x) { return std::nearbyint(x); }

// With two decimals, 1.234 becomes about 123.4 steps of 0.01, then 123, then 1.23.
double RoundToDecimals(double x, int decimals) {
  const double step = NegativePowerOfTen(decimals);
  return NearestWhole(x / step) * step;
}

std::string FloatToText(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  // Negative zero compares equal to 0 and is caught here too, before its sign could be written.
  if (value == 0) return "0";

  // Exact decimal rounding to 15 significant digits: "[-]d.dddddddddddddde±x".
  char buffer[40];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                    std::chars_format::scientific, kSignificantDigits - 1);
  const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const bool negative = scientific.front() == '-';
  const std::size_t mark = scientific.find('e');

  std::string digits;
  for (char c : scientific.substr(0, mark)) {
    if (IsDigit(c)) digits += c;
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string_view exponentText = scientific.substr(mark + 1);
  // from_chars does not accept a leading plus sign, which to_chars writes for exponents from 0 up.
  if (exponentText.front() == '+') exponentText.remove_prefix(1);
  int exponent = 0;
  std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

  std::string text;
  if (negative) text += '-';
  const int count = static_cast<int>(digits.size());
  if (exponent >= kPlainLowestExponent && exponent <= kPlainHighestExponent) {
    if (exponent >= 0) {
      const int whole = exponent + 1;
      // 1500 has digits "15" and exponent 3: four whole digits are needed, so two zeros follow.
      // 12.5 has "125" and exponent 1, so the comma goes after the second digit.
      if (count <= whole) {
        text += digits;
        text.append(static_cast<std::size_t>(whole - count), '0');
      } else {
        text.append(digits, 0, static_cast<std::size_t>(whole));
        text += ',';
        text.append(digits, static_cast<std::size_t>(whole));
      }
    } else {
      text += "0,";
      // 0.00025 has exponent -4, so three zeros stand between the comma and "25".
      text.append(static_cast<std::size_t>(-exponent - 1), '0');
      text += digits;
    }
  } else {
    text += digits.front();
    if (count > 1) {
      text += ',';
      text.append(digits, 1);
    }
    text += 'E';
    if (exponent < 0) text += '-';
    text += std::to_string(std::abs(exponent));
  }
  return text;
}

// Leaves value untouched when it returns false.
bool TryTextToFloat(std::string_view text, double& value) {
  NumberParts parts;
  if (!SplitNumber(text, parts)) return false;
  return ConvertParts(parts, value);
}

double TextToFloat(std::string_view text) {
  double value = 0;
  if (!TryTextToFloat(text, value)) throw ConversionError(std::string(text));
  return value;
}

}  // namespace model
