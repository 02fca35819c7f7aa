/*
 * Writes circuit values as figures with SI prefixes, and lists which values each circuit takes.
 * The lists hold pointers to members of CircuitState, so one table serves whatever state is passed
 * in.
 */
#include "model/circuit_values_text.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "model/coefficients_text.h"
#include "model/number_text.h"

namespace model {

namespace {

constexpr const char* kPrefixes[] = {"p", "n", "µ", "m", "", "k", "M", "G"};
// The index of the empty prefix; each step away from it is a factor of 1000, so it must follow
// changes to the table.
constexpr int kUnitPrefix = 4;
constexpr int kLastPrefix = static_cast<int>(std::size(kPrefixes)) - 1;

// The figure must not be 0, whose logarithm is infinite. For 12.345 and 3 digits, the logarithm's
// floor is 1, leaving 1 decimal.
double Rounded(double figure, int digits) {
  const int decimals =
      std::max(0, digits - 1 - static_cast<int>(std::floor(std::log10(std::abs(figure)))));
  return RoundToDecimals(figure, decimals);
}

constexpr CircuitValue kR{"R", &CircuitState::Valeur_R, "Ω"};
constexpr CircuitValue kL{"L", &CircuitState::Valeur_L, "H"};
constexpr CircuitValue kC{"C", &CircuitState::Valeur_C, "F"};
constexpr CircuitValue kE{"E", &CircuitState::Valeur_E, "V"};
constexpr CircuitValue kI0{"i0", &CircuitState::Valeur_i0, "A"};
constexpr CircuitValue kUc0{"uc0", &CircuitState::Valeur_uc0, "V"};

constexpr CircuitValue kRL[] = {kR, kL, kE, kI0};
constexpr CircuitValue kRC[] = {kR, kC, kE, kUc0};
constexpr CircuitValue kRLC[] = {kR, kL, kC, kE, kUc0};

}  // namespace

PrefixedValue WithPrefix(double value, std::string_view unit, int digits) {
  int prefix = kUnitPrefix;
  double figure = value;
  if (value != 0 && std::isfinite(value)) {
    // For 1E-5 the logarithm is -5, a third of it floors to -2, and prefix 2 is "µ" with the
    // figure 10.
    const int thousands = static_cast<int>(std::floor(std::log10(std::abs(value)) / 3));
    prefix = std::clamp(kUnitPrefix + thousands, 0, kLastPrefix);
    figure = Rounded(value / std::pow(1000.0, prefix - kUnitPrefix), digits);
    // 999.99996 rounds to 1000: the next prefix up says it.
    if (std::abs(figure) >= 1000 && prefix < kLastPrefix) {
      ++prefix;
      // Starts again from value, not from the rounded figure: 999.6 at 3 digits rounds to 1000,
      // then 0.9996 rounds to 1 with "k".
      figure = Rounded(value / std::pow(1000.0, prefix - kUnitPrefix), digits);
    }
  }
  return {FloatToText(figure), std::string(kPrefixes[prefix]) + std::string(unit)};
}

std::string QuantityText(std::string_view symbol, double value, std::string_view unit, int digits) {
  const PrefixedValue prefixed = WithPrefix(value, unit, digits);
  return std::string(symbol) + " = " + prefixed.figure + ' ' + prefixed.unit;
}

// The spans view constant tables, so callers may keep them.
std::span<const CircuitValue> ValuesOf(CircuitKind kind) {
  switch (kind) {
    case CircuitKind::RL:
      return kRL;
    case CircuitKind::RC:
      return kRC;
    case CircuitKind::RLC:
      break;
  }
  return kRLC;
}

std::string CircuitValuesLine(const CircuitState& state, CircuitKind kind) {
  std::string line = std::string(CircuitName(kind)) + " : ";
  bool first = true;
  for (const CircuitValue& v : ValuesOf(kind)) {
    if (!first) line += ", ";
    first = false;
    line += QuantityText(v.symbol, state.*v.value, v.unit);
  }
  return line;
}

}  // namespace model
