#pragma once

#include <string>

#include "model/circuit_state.h"

namespace model {

/// Text of a value x rounded to a multiple of step (10^-9 or 0.001):
/// quotient rounded to nearest (halves to even), multiplied back, unsigned
/// zero, written as General number text. A value whose quotient does not fit
/// a 64-bit integer is written unrounded instead.
std::string StepText(double x, double step);

/// The ten read-out texts, in the order the fields are refreshed.
struct ReadoutTexts {
  std::string LsurR, RC, m, w0, r1, r2, alpha, beta, C1, C2;
};

/// The read-out of the current coefficients: r1 and r2 when m >= 1 (alpha
/// and beta empty), alpha and beta when m < 1 (r1 and r2 empty).
ReadoutTexts ComputeReadout(const CircuitState& state);

}  // namespace model
