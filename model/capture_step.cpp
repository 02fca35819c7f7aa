// The step instant of a capture, from its samples alone.
#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <vector>

#include "model/capture.h"

namespace model {

namespace {

double Median(std::vector<double> values) {
  if (values.empty()) return NAN;
  const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// The instant the samples' signed departure from the level first reaches h
// at index from or later, linearly between the two samples around it; NaN
// when it never does. index gets the first sample at or beyond h.
double Crossing(const std::vector<CapturePoint>& s, double level, double sign, double h,
                std::size_t from, std::size_t& index) {
  for (std::size_t i = std::max<std::size_t>(from, 1); i < s.size(); ++i) {
    const double d = sign * (s[i].v - level);
    if (d < h) continue;
    const double before = sign * (s[i - 1].v - level);
    index = i;
    if (before >= h) return s[i - 1].t;
    return s[i - 1].t + (h - before) / (d - before) * (s[i].t - s[i - 1].t);
  }
  return NAN;
}

}  // namespace

double DetectStep(const std::vector<CapturePoint>& s) {
  constexpr std::size_t kFewest = 8;
  if (s.size() < kFewest) return NAN;
  // The noise from the differences of neighbours, which a transient sampled
  // finely hardly moves: σ of one sample is that of a difference over √2.
  std::vector<double> differences(s.size() - 1);
  for (std::size_t i = 1; i < s.size(); ++i) differences[i - 1] = std::fabs(s[i].v - s[i - 1].v);
  const double sigma = 1.4826 * Median(std::move(differences)) / std::sqrt(2.0);
  // The initial level from the first half percent of the record.
  const std::size_t head = std::max<std::size_t>(4, s.size() / 200);
  std::vector<double> first(head);
  for (std::size_t i = 0; i < head; ++i) first[i] = s[i].v;
  const double level = Median(std::move(first));

  double change = 0;
  for (const CapturePoint& p : s)
    if (std::fabs(p.v - level) > std::fabs(change)) change = p.v - level;
  const double h = std::max(6 * sigma, 0.03 * std::fabs(change));
  if (!(std::fabs(change) > h) || !(std::fabs(change) > 0)) return NAN;
  const double sign = change > 0 ? 1 : -1;
  // A record that starts on the way: no level to leave, the step is its
  // start. Told from the straight line fitted to the first samples by least
  // squares: its change across them beyond h/4 and beyond 4 of its own
  // standard deviations from the noise, so that neither one noisy sample
  // (one in 370 is beyond 3σ) nor the noise of a short head reads as a slope.
  double meanT = 0;
  double meanV = 0;
  for (std::size_t k = 0; k < head; ++k) {
    meanT += s[k].t;
    meanV += s[k].v;
  }
  meanT /= double(head);
  meanV /= double(head);
  double stt = 0;
  double stv = 0;
  for (std::size_t k = 0; k < head; ++k) {
    stt += (s[k].t - meanT) * (s[k].t - meanT);
    stv += (s[k].t - meanT) * (s[k].v - meanV);
  }
  if (stt > 0) {
    const double across = s[head - 1].t - s.front().t;
    const double headChange = std::fabs(stv / stt) * across;
    const double spread = sigma / std::sqrt(stt) * across;
    if (headChange > h / 4 && headChange > 4 * spread) return s.front().t;
  }

  // The first departure that lasts three samples, so a lone spike is none.
  std::size_t i = 1;
  double t1 = NAN;
  for (;;) {
    t1 = Crossing(s, level, sign, h, i, i);
    if (std::isnan(t1)) return NAN;
    bool lasts = true;
    for (std::size_t k = i + 1; k < std::min(s.size(), i + 3); ++k)
      lasts = lasts && sign * (s[k].v - level) >= h;
    if (lasts) break;
    ++i;
  }
  // The instant itself from the samples around the departure, up to the
  // crossing of 4h: the hinge that holds the level until t0 and then
  // leaves it as b·(t − t0) + c·(t − t0)², b ≥ 0, fitting them best by
  // least squares. So neither a ramp, nor a first order's curve, nor a
  // second order's flat start reads late, and the noise is averaged over
  // the samples on both sides.
  std::size_t i4 = i;
  if (4 * h >= std::fabs(change) || std::isnan(Crossing(s, level, sign, 4 * h, i, i4)) ||
      i4 < i + 3)
    return t1;  // a jump, or too few samples on the way up
  const std::size_t from = i > 2 * (i4 - i) + 4 ? i - 2 * (i4 - i) - 4 : 0;
  const double scale = s[i4].t - s[from].t;
  auto residual = [&](double t0) {
    double s11 = 0, s12 = 0, s22 = 0, r1 = 0, r2 = 0, after = 0, before = 0;
    for (std::size_t k = from; k <= i4; ++k) {
      const double d = sign * (s[k].v - level);
      if (s[k].t <= t0) {
        before += d * d;
        continue;
      }
      const double u = (s[k].t - t0) / scale;
      s11 += u * u;
      s12 += u * u * u;
      s22 += u * u * u * u;
      r1 += d * u;
      r2 += d * u * u;
      after += d * d;
    }
    const double det = s11 * s22 - s12 * s12;
    if (!(det > 0)) return HUGE_VAL;
    double b = (r1 * s22 - r2 * s12) / det;
    double c = (s11 * r2 - s12 * r1) / det;
    if (b < 0) {  // a departure that starts the wrong way: flat, then curving
      b = 0;
      c = r2 / s22;
    }
    return before + after - 2 * (b * r1 + c * r2) + b * b * s11 + 2 * b * c * s12 + c * c * s22;
  };
  // A coarse search over the samples before the crossing, then a finer one
  // around the best instant.
  double low = s[from].t;
  double high = s[i].t;
  double best = t1;
  for (int pass = 0; pass < 2; ++pass) {
    constexpr int kSteps = 64;
    const double step = (high - low) / kSteps;
    double bestResidual = HUGE_VAL;
    for (int k = 0; k <= kSteps; ++k) {
      const double t0 = low + k * step;
      const double r = residual(t0);
      if (r < bestResidual) {
        bestResidual = r;
        best = t0;
      }
    }
    low = best - step;
    high = best + step;
  }
  return std::clamp(best, s.front().t, t1);
}

double StepInstant(const Capture& capture) {
  if (capture.channel < capture.channels.size()) {
    const double step = capture.channels[capture.channel].step;
    if (!std::isnan(step)) return step + capture.shift;
  }
  return capture.timeFirst + capture.shift;
}

}  // namespace model
