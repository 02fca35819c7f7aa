#include "model/measure_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <span>
#include <string_view>

namespace model {

namespace {

constexpr int kSignificantDigits = 4;

struct Prefix {
  int exponent;  // power of ten of the prefix
  std::string_view text;
};

// The prefixes each unit takes, smallest first.
constexpr Prefix kElectric[] = {{-6, "µ"}, {-3, "m"}, {0, ""}, {3, "k"}};
constexpr Prefix kTime[] = {{-9, "n"}, {-6, "µ"}, {-3, "m"}, {0, ""}};
constexpr Prefix kFrequency[] = {{0, ""}, {3, "k"}, {6, "M"}};
constexpr Prefix kUnscaled[] = {{0, ""}};

std::span<const Prefix> PrefixesOf(MeasureUnit unit) {
  switch (unit) {
    case MeasureUnit::Volt:
    case MeasureUnit::Ampere:
      return kElectric;
    case MeasureUnit::Second:
      return kTime;
    case MeasureUnit::Hertz:
      return kFrequency;
    case MeasureUnit::Percent:
    case MeasureUnit::None:
      break;
  }
  return kUnscaled;
}

std::string_view Symbol(MeasureUnit unit) {
  switch (unit) {
    case MeasureUnit::Volt:
      return "V";
    case MeasureUnit::Ampere:
      return "A";
    case MeasureUnit::Second:
      return "s";
    case MeasureUnit::Hertz:
      return "Hz";
    case MeasureUnit::Percent:
      return "%";
    case MeasureUnit::None:
      break;
  }
  return "";
}

// The value rounded to the significant digits, as digits and the power of
// ten of the first one ("3509", 1 for 35.09), rounded from the binary value
// so that a figure like 999.96 carries into the next power.
struct Digits {
  bool negative;
  std::string digits;
  int exponent;
};

Digits Rounded(double value) {
  // to_chars, unlike printf, writes the same digits whatever the C locale
  // the toolkit has set from the user's settings.
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, std::fabs(value),
                                    std::chars_format::scientific, kSignificantDigits - 1);
  Digits d{std::signbit(value), {}, 0};
  const char* p = text;
  for (; p < result.ptr && *p != 'e'; ++p)
    if (*p != '.') d.digits.push_back(*p);
  if (p < result.ptr) std::from_chars(*(p + 1) == '+' ? p + 2 : p + 1, result.ptr, d.exponent);
  return d;
}

// Digits with the decimal comma after the first `whole` of them.
std::string Placed(const std::string& digits, int whole) {
  std::string text = digits.substr(0, static_cast<std::size_t>(whole));
  if (whole < static_cast<int>(digits.size())) text += ',' + digits.substr(whole);
  return text;
}

std::string WithUnit(std::string number, std::string_view prefix, MeasureUnit unit) {
  const std::string_view symbol = Symbol(unit);
  if (prefix.empty() && symbol.empty()) return number;
  number += ' ';
  number += prefix;
  number += symbol;
  return number;
}

}  // namespace

std::string MeasureText(double value, MeasureUnit unit) {
  if (!std::isfinite(value)) return "—";
  if (value == 0) return WithUnit("0", "", unit);
  const Digits d = Rounded(value);
  const std::string sign = d.negative ? "-" : "";
  const auto prefixes = PrefixesOf(unit);
  // The largest prefix not above the value; the smallest one below.
  const Prefix* chosen = nullptr;
  for (const Prefix& prefix : prefixes)
    if (prefix.exponent <= d.exponent) chosen = &prefix;
  const bool unscaled = prefixes.size() == 1;
  if (chosen && (unscaled || d.exponent - chosen->exponent < 3)) {
    const int whole = d.exponent - chosen->exponent + 1;
    if (whole >= 1 && whole <= kSignificantDigits + 2) {
      std::string digits = d.digits;
      while (static_cast<int>(digits.size()) < whole) digits.push_back('0');
      return WithUnit(sign + Placed(digits, whole), chosen->text, unit);
    }
  }
  if (!chosen && unscaled && d.exponent >= -4) {
    // A small pure number: plain decimals down to 0,0001.
    const std::string zeros(static_cast<std::size_t>(-d.exponent - 1), '0');
    return WithUnit(sign + "0," + zeros + d.digits, "", unit);
  }
  return WithUnit(sign + Placed(d.digits, 1) + 'E' + std::to_string(d.exponent), "", unit);
}

std::string GapText(double reading, double theory) {
  if (!std::isfinite(reading) || !std::isfinite(theory) || theory == 0) return "—";
  const double gap = (reading - theory) / std::fabs(theory) * 100;
  if (!std::isfinite(gap)) return "—";
  char text[64];
  const auto end =
      std::to_chars(text, text + sizeof text, std::fabs(gap), std::chars_format::fixed, 2).ptr;
  std::string result = (gap < 0 ? "-" : "+") + std::string(text, end) + " %";
  for (char& c : result)
    if (c == '.') c = ',';
  // A gap that rounds to zero has no sign.
  if (result == "-0,00 %" || result == "+0,00 %") result = "0,00 %";
  return result;
}

}  // namespace model
