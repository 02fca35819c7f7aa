#pragma once

#include <vector>

#include "model/channel.h"
#include "model/circuit_state.h"

namespace model {

/// One channel's step response in closed form, from the coefficients of the
/// solution. With d(t) = f(t) - final:
/// - first order: d(t) = (initial - final)·e^(-t/tau);
/// - underdamped: d(t) = e^(p·t)·(a·cos(q·t) + b·sin(q·t)), p = alpha, q = beta;
/// - critical: d(t) = (a + b·t)·e^(p·t), p = -w0;
/// - overdamped: d(t) = a·e^(p·t) + b·e^(q·t), p = r1, q = r2.
/// A channel that does not change (E, the constant lines, a quantity the
/// circuit does not have) has initial == final and a == b == 0.
struct StepResponse {
  enum class Regime { FirstOrder, Underdamped, Critical, Overdamped };
  Regime regime = Regime::FirstOrder;
  double initial = 0;
  double final = 0;
  double tau = 0;
  double a = 0, b = 0, p = 0, q = 0;
  double m = 0;  ///< damping coefficient of the second-order circuit

  /// f(t) at t seconds after the switch closes.
  double Value(double t) const;
  /// final - initial, the whole change.
  double Change() const { return final - initial; }
};

/// The response of one channel of the circuit, from the coefficients stored
/// in state (recomputed in full precision by the caller).
StepResponse ResponseOf(const CircuitState& state, CircuitKind kind, Channel channel);

/// The first `count` instants t > 0 where the response has an extremum, in
/// order; fewer when it has fewer (none in the first order, at most one when
/// m >= 1). A flat start, as uc's at t = 0, is not counted.
std::vector<double> ExtremumTimes(const StepResponse& response, int count);

/// The instant after which the response stays within band (> 0) of its final
/// value for ever; 0 when it starts there.
double SettlingTime(const StepResponse& response, double band);

}  // namespace model
