#pragma once

#include "model/channel.h"
#include "model/circuit_state.h"

namespace model {

/// The seven channels' values at one time, in volts and amperes (the
/// current itself, not the probe's voltage). A channel the circuit does not
/// have is 0, where the screen draws it on the zero row.
struct ChannelValues {
  double E = 0;
  double i = 0;
  double Ri = 0;
  double Li = 0;
  double I0 = 0;
  double uc = 0;
  double Uc0 = 0;
};

/// The channel's value among the seven.
double ChannelValue(const ChannelValues& values, Channel channel);

/// The analytic solution of the circuit at t seconds after the switch
/// closes (t >= 0), from the stored coefficients, in full double precision:
/// the same solutions the curve tables draw, before any scaling or rounding
/// to rows. The RLC inductor voltage is E - R·i - uc of these values.
ChannelValues ValuesAt(const CircuitState& state, CircuitKind kind, double t);

}  // namespace model
