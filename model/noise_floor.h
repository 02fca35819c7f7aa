#pragma once

#include "model/circuit_state.h"

namespace model {

/// A value computed in double precision carries rounding noise of a few
/// 1E-16 of the magnitudes it is formed from (uc = E + A·e^(αt)·cos(βt + φ)
/// at t = 0 gives 7E-15 V for 0 V); below this part of its scale it is that
/// noise, and is written 0.
inline constexpr double kNoiseRatio = 1E-12;

/// 0 for a value whose magnitude is below kNoiseRatio of scale, the value
/// otherwise.
double WithoutNoise(double value, double scale);

/// The scale of the circuit's voltages (or currents): the largest magnitude
/// any channel of that unit takes or is formed from, over all t >= 0 (the
/// initial and final values and the modes' amplitudes of its closed form).
double NoiseScale(const CircuitState& state, CircuitKind kind, bool current);

}  // namespace model
