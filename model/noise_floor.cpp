#include "model/noise_floor.h"

#include <algorithm>
#include <cmath>

#include "model/step_response.h"

namespace model {

double WithoutNoise(double value, double scale) {
  return std::fabs(value) < kNoiseRatio * std::fabs(scale) ? 0.0 : value;
}

double NoiseScale(const CircuitState& state, CircuitKind kind, bool current) {
  double scale = 0;
  const auto take = [&scale](double magnitude) {
    if (std::isfinite(magnitude)) scale = std::max(scale, std::fabs(magnitude));
  };
  for (const Channel channel : kChannels) {
    if (IsCurrent(channel) != current) continue;
    const StepResponse r = ResponseOf(state, kind, channel);
    // The critical mode b·t·e^(p·t) peaks at |b/p|/e.
    const double b = r.regime == StepResponse::Regime::Critical ? r.b / r.p : r.b;
    for (const double magnitude : {r.initial, r.final, r.a, b}) take(magnitude);
  }
  return scale;
}

}  // namespace model
