/*
 * Finds how large a circuit's values can get and replaces by 0 those too small beside that scale
 * to be more than rounding noise.
 */
#include "model/noise_floor.h"

#include <algorithm>
#include <cmath>

namespace model {

double WithoutNoise(double value, double scale) {
  return std::fabs(value) < kNoiseRatio * std::fabs(scale) ? 0.0 : value;
}

double NoiseScale(const StepResponse& r) {
  double scale = 0;
  // The critical mode b·t·e^(p·t) peaks at |b/p|/e.
  const double b = r.regime == StepResponse::Regime::Critical ? r.b / r.p : r.b;
  // An infinite amplitude would make the threshold infinite and blank every finite value, so
  // non-finite ones are skipped.
  for (const double magnitude : {r.initial, r.final, r.a, b})
    if (std::isfinite(magnitude)) scale = std::max(scale, std::fabs(magnitude));
  return scale;
}

double NoiseScale(const CircuitState& state, CircuitKind kind, bool current) {
  double scale = 0;
  for (const Channel channel : kChannels)
    if (IsCurrent(channel) == current)
      scale = std::max(scale, NoiseScale(ResponseOf(state, kind, channel)));
  return scale;
}

}  // namespace model
