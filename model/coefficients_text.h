#pragma once

#include <string>

#include "model/circuit_state.h"
#include "model/readout.h"

namespace model {

/// The circuit for a lab report, one line per quantity, each
/// "name<TAB>value<TAB>unit" (an empty unit for pure numbers), only what
/// the chosen circuit takes: the circuit, its values (ValuesOf) with their
/// prefixed units ("C<TAB>10<TAB>µF"), then its read-out fields with their
/// texts as they stand, under their labels' names: L/R in RL, RC in RC; in
/// RLC m, the natural frequency, the roots (m >= 1) or alpha and beta
/// (m < 1), C1 and C2. C1 is in V/s in the critical case (m = 1), where it
/// multiplies t. Lines end in LF; the text is UTF-8.
std::string CoefficientsText(const CircuitState& state, CircuitKind kind,
                             const ReadoutTexts& fields);

/// The circuit's name: "RL", "RC" or "RLC".
const char* CircuitName(CircuitKind kind);

}  // namespace model
