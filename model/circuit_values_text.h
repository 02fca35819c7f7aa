#pragma once

#include <span>
#include <string>
#include <string_view>

#include "model/circuit_state.h"

namespace model {

/// A value as a figure and its unit with the SI prefix (p to G) that puts
/// the figure between 1 and 1000: {"10", "µF"} for 1E-5 F. The figure is
/// General number text rounded to at most digits significant digits; 0,
/// and values beyond the prefixes, keep the plain unit.
struct PrefixedValue {
  std::string figure;
  std::string unit;
};
PrefixedValue WithPrefix(double value, std::string_view unit, int digits = 15);

/// "C = 10 µF": the symbol, " = ", the figure, a space, the prefixed unit.
std::string QuantityText(std::string_view symbol, double value, std::string_view unit,
                         int digits = 15);

/// One of the values the user sets, with its SI unit.
struct CircuitValue {
  const char* symbol;
  double CircuitState::*value;
  const char* unit;
};

/// The values a circuit takes, in the window's order: R, L (RL and RLC),
/// C (RC and RLC), E, then its initial condition (i0 in RL, uc0 in RC and
/// RLC, where i0 enters no result).
std::span<const CircuitValue> ValuesOf(CircuitKind kind);

/// The circuit and its values in one line, for a picture's key:
/// "RC : R = 1 kΩ, C = 10 µF, E = 50 V, uc0 = 0 V".
std::string CircuitValuesLine(const CircuitState& state, CircuitKind kind);

}  // namespace model
