/*
 * Builds a tab-separated report from two sources: the component values are formatted here from the
 * state, while the coefficients are copied from the read-out's texts. Both arguments have to
 * describe the same circuit, since nothing here compares them.
 */
#include "model/coefficients_text.h"

#include "model/number_text.h"

namespace model {

namespace {

// Both tabs are written even when the value or the unit is empty, so each line keeps its three
// columns.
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
  AppendLine(text, "R", FloatToText(state.Valeur_R), "Ω");
  AppendLine(text, "L", FloatToText(state.Valeur_L), "H");
  AppendLine(text, "C", FloatToText(state.Valeur_C), "F");
  AppendLine(text, "E", FloatToText(state.Valeur_E), "V");
  // i0 enters no RC or RLC result; its field is disabled there.
  AppendLine(text, "i0", kind == CircuitKind::RL ? FloatToText(state.Valeur_i0) : "", "A");
  AppendLine(text, "uc0", FloatToText(state.Valeur_uc0), "V");
  AppendLine(text, "Constante L/R", fields.LsurR, "s");
  AppendLine(text, "Constante RC", fields.RC, "s");
  AppendLine(text, "Coefficient m", fields.m, "");
  AppendLine(text, "Pulsation Propre", fields.w0, "rad/s");
  AppendLine(text, "Racine r1", fields.r1, "1/s");
  AppendLine(text, "Racine r2", fields.r2, "1/s");
  AppendLine(text, "Coeff Alpha", fields.alpha, "1/s");
  AppendLine(text, "Coeff Béta", fields.beta, "rad/s");
  // The exact test matches the one that selects Critical, where C1 = (uc0 - E)·w0: with uc0 = 0, E
  // = 50 and w0 = 100 it is -5000 V/s.
  AppendLine(text, "Constante C1", fields.C1, state.Coeff_m == 1.0 ? "V/s" : "V");
  AppendLine(text, "Constante C2", fields.C2, "V");
  return text;
}

}  // namespace model
