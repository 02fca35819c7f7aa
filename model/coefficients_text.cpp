/*
 * Builds the tab-separated report of a circuit from two sources: the set values come from the
 * state and are formatted here, while the coefficients are texts already made in fields. The
 * caller must pass both for the same circuit state, or the lines will disagree.
 */
#include "model/coefficients_text.h"

#include "model/circuit_values_text.h"

namespace model {

namespace {

void AppendLine(std::string& text, const char* name, const std::string& value, const char* unit) {
  text += name;
  text += '\t';
  text += value;
  text += '\t';
  text += unit;
  text += '\n';
}

}  // namespace

const char* CircuitName(CircuitKind kind) {
  switch (kind) {
    case CircuitKind::RL:
      return "RL";
    case CircuitKind::RC:
      return "RC";
    case CircuitKind::RLC:
      break;
  }
  return "RLC";
}

std::string CoefficientsText(const CircuitState& state, CircuitKind kind,
                             const ReadoutTexts& fields) {
  std::string text;
  AppendLine(text, "Circuit", CircuitName(kind), "");
  // The same list as in CircuitValuesLine, so the report and the picture's key name the same
  // values in the same order.
  for (const CircuitValue& v : ValuesOf(kind)) {
    const PrefixedValue value = WithPrefix(state.*v.value, v.unit);
    AppendLine(text, v.symbol, value.figure, value.unit.c_str());
  }
  // RL and RC end at their time constant; only RLC goes on to the second-order lines.
  switch (kind) {
    case CircuitKind::RL:
      AppendLine(text, "Constante L/R", fields.LsurR, "s");
      return text;
    case CircuitKind::RC:
      AppendLine(text, "Constante RC", fields.RC, "s");
      return text;
    case CircuitKind::RLC:
      break;
  }
  AppendLine(text, "Coefficient m", fields.m, "");
  AppendLine(text, "Pulsation Propre", fields.w0, "rad/s");
  // The roots when m >= 1, alpha and beta below: the read-out fills one pair.
  const auto appendFilled = [&](const char* name, const std::string& value, const char* unit) {
    // An empty text means the quantity does not apply, so its line is left out.
    if (!value.empty()) AppendLine(text, name, value, unit);
  };
  appendFilled("Racine r1", fields.r1, "1/s");
  appendFilled("Racine r2", fields.r2, "1/s");
  appendFilled("Coeff Alpha", fields.alpha, "1/s");
  appendFilled("Coeff Béta", fields.beta, "rad/s");
  AppendLine(text, "Constante C1", fields.C1, state.Coeff_m == 1.0 ? "V/s" : "V");
  AppendLine(text, "Constante C2", fields.C2, "V");
  return text;
}

}  // namespace model
