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
  // A record that starts on the way: no level to leave, the step is its start.
  for (std::size_t k = 0; k < head; ++k)
    if (std::fabs(s[k].v - level) > h / 2) return s.front().t;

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
  // Back from the samples between the crossings of h and 4h to where the
  // curve leaves the level: a parabola fitted to them by least squares and
  // followed back to the level (its root towards the crossing, or its
  // vertex where a curve that starts flat only touches the level), so that
  // neither a ramp, nor a first order's curve, nor a second order's flat
  // start reads late, with the noise averaged over the samples.
  std::size_t i4 = i;
  if (4 * h >= std::fabs(change) || std::isnan(Crossing(s, level, sign, 4 * h, i, i4)) ||
      i4 < i + 3)
    return t1;  // a jump, or too few samples on the way up
  const double origin = s[i].t;
  const double scale = s[i4].t - origin;
  Eigen::Matrix3d normal = Eigen::Matrix3d::Zero();
  Eigen::Vector3d right = Eigen::Vector3d::Zero();
  for (std::size_t k = i; k <= i4; ++k) {
    const double u = (s[k].t - origin) / scale;
    const Eigen::Vector3d powers(1, u, u * u);
    normal += powers * powers.transpose();
    right += powers * (sign * (s[k].v - level));
  }
  const Eigen::Vector3d abc = normal.ldlt().solve(right);
  const double a = abc[0];
  const double b = abc[1];
  const double c = abc[2];
  double u0 = NAN;
  const double disc = b * b - 4 * a * c;
  if (std::fabs(c) < 1e-9 * std::fabs(b)) {
    u0 = -a / b;
  } else if (disc < 0) {
    u0 = -b / (2 * c);
  } else {
    const double q = std::sqrt(disc);
    const double r1 = (-b - q) / (2 * c);
    const double r2 = (-b + q) / (2 * c);
    // The root nearest the first samples from below.
    const double low = std::min(r1, r2);
    const double high = std::max(r1, r2);
    u0 = high <= 0 ? high : low;
  }
  if (!std::isfinite(u0)) return t1;
  const double t0 = origin + u0 * scale;
  return std::clamp(t0, s.front().t, t1);
}

double StepInstant(const Capture& capture) {
  if (capture.channel < capture.channels.size()) {
    const double step = capture.channels[capture.channel].step;
    if (!std::isnan(step)) return step + capture.shift;
  }
  return capture.timeFirst + capture.shift;
}

}  // namespace model
