#pragma once

#include "model/circuit_state.h"
#include "model/step_response.h"

namespace model {

/// A value computed in double precision carries rounding noise of a few
/// 1E-16 of the magnitudes it is formed from (uc = E + C1·e^(r1·t) +
/// C2·e^(r2·t) at t = 0 gives 4E-15 V for 0 V of a 50 V circuit); below
/// this part of its scale it is that noise, and is written 0. A hundred
/// times the noise, and no more: the curves file carries the solution to
/// 1E-13 of a channel's scale, so that a true 5E-11 V (Li' of an RL circuit
/// 28 τ after the switch) is still written.
inline constexpr double kNoiseRatio = 1E-14;

/// 0 for a value whose magnitude is below kNoiseRatio of scale, the value
/// otherwise.
double WithoutNoise(double value, double scale);

/// The scale of one channel's values: the largest magnitude its closed form
/// takes or is formed from over all t >= 0 (its initial and final values and
/// its modes' amplitudes).
double NoiseScale(const StepResponse& response);

/// The scale of the circuit's voltages (or currents): the largest magnitude
/// any channel of that unit takes or is formed from: the largest of their
/// NoiseScale. A channel that stays at 0 (the RLC inductor's with uc0 = E)
/// thus still has a scale.
double NoiseScale(const CircuitState& state, CircuitKind kind, bool current);

}  // namespace model
