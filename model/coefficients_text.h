#pragma once

#include <string>

#include "model/circuit_state.h"
#include "model/readout.h"

namespace model {

/// The circuit for a lab report, one line per quantity, each
/// "name<TAB>value<TAB>unit" (an empty unit for pure numbers): the circuit,
/// R, L, C, E, i0 and uc0 as General number text (i0 empty in RC and RLC,
/// where it enters no result), then the ten read-out
/// fields with their texts as they stand, under their labels' names. C1 is
/// in V/s in the critical case (m = 1), where it multiplies t. Lines end in
/// LF; the text is UTF-8.
std::string CoefficientsText(const CircuitState& state, CircuitKind kind,
                             const ReadoutTexts& fields);

/// The circuit's name: "RL", "RC" or "RLC".
const char* CircuitName(CircuitKind kind);

}  // namespace model
