#include "model/step_response.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace model {

namespace {

using Regime = StepResponse::Regime;

// tau, a and b stay 0, so Value and Slope must recognise a flat channel by initial == final before
// they divide by tau.
StepResponse Constant(Regime regime, double value) {
  StepResponse r;
  r.regime = regime;
  r.initial = r.final = value;
  return r;
}

StepResponse FirstOrder(double tau, double initial, double final) {
  StepResponse r;
  r.tau = tau;
  r.initial = initial;
  r.final = final;
  return r;
}

StepResponse FirstOrderOf(const CircuitState& s, CircuitKind kind, Channel channel) {
  const double E = s.Valeur_E, R = s.Valeur_R;
  if (kind == CircuitKind::RL) {
    const double tau = s.Constante_LsurR, i0 = s.Valeur_i0;
    switch (channel) {
      case Channel::I:
        return FirstOrder(tau, i0, E / R);
      case Channel::RI:
        return FirstOrder(tau, R * i0, E);
      case Channel::LI:
        return FirstOrder(tau, E - R * i0, 0);
      case Channel::E:
        return Constant(Regime::FirstOrder, E);
      case Channel::I0:
        return Constant(Regime::FirstOrder, i0);
      case Channel::Uc:
      case Channel::Uc0:
        break;
    }
    return Constant(Regime::FirstOrder, 0);
  }
  const double tau = s.Constante_RC, uc0 = s.Valeur_uc0;
  switch (channel) {
    case Channel::Uc:
      return FirstOrder(tau, uc0, E);
    case Channel::I:
      return FirstOrder(tau, (E - uc0) / R, 0);
    case Channel::RI:
      return FirstOrder(tau, E - uc0, 0);
    case Channel::E:
      return Constant(Regime::FirstOrder, E);
    case Channel::Uc0:
      return Constant(Regime::FirstOrder, uc0);
    case Channel::I0:
    case Channel::LI:
      break;
  }
  return Constant(Regime::FirstOrder, 0);
}

// The modes of uc - E and of the current C·duc/dt, from which Ri and Li'
// follow: Ri = R·i, Li' = E - Ri - uc.
struct Modes {
  double a, b;
};

StepResponse SecondOrderOf(const CircuitState& s, Channel channel) {
  const double C = s.Valeur_C, R = s.Valeur_R, E = s.Valeur_E;
  StepResponse r;
  r.m = s.Coeff_m;
  Modes uc{s.Constante_C1, s.Constante_C2};
  Modes i{};
  if (s.Coeff_m > 1.0) {
    r.regime = Regime::Overdamped;
    r.p = s.Racine_r1;
    r.q = s.Racine_r2;
    i = {C * uc.a * r.p, C * uc.b * r.q};
  } else if (s.Coeff_m == 1.0) {
    r.regime = Regime::Critical;
    r.p = s.Racine_r1;
    // uc - E = (C2 + C1·t)·e^(p·t).
    uc = {s.Constante_C2, s.Constante_C1};
    i = {C * (uc.b + r.p * uc.a), C * r.p * uc.b};
  } else {
    r.regime = Regime::Underdamped;
    r.p = s.Coeff_Alpha;
    r.q = s.Coeff_Beta;
    i = {C * (r.p * uc.a + r.q * uc.b), C * (r.p * uc.b - r.q * uc.a)};
  }
  Modes modes{};
  double final = 0;
  switch (channel) {
    case Channel::Uc:
      modes = uc;
      final = E;
      break;
    case Channel::I:
      modes = i;
      break;
    case Channel::RI:
      modes = {R * i.a, R * i.b};
      break;
    case Channel::LI:
      modes = {-(R * i.a + uc.a), -(R * i.b + uc.b)};
      break;
    case Channel::E:
      final = E;
      break;
    case Channel::I0:
      final = s.Valeur_i0;
      break;
    case Channel::Uc0:
      final = s.Valeur_uc0;
      break;
  }
  r.a = modes.a;
  r.b = modes.b;
  r.final = final;
  r.initial = final + (r.regime == Regime::Overdamped ? modes.a + modes.b : modes.a);
  return r;
}

// An extremum this close to the switching instant, in radians or in units
// of the slow time constant, is the flat start and not an extremum after it.
constexpr double kAtStart = 1E-9;

}  // namespace

StepResponse ResponseOf(const CircuitState& state, CircuitKind kind, Channel channel) {
  if (kind == CircuitKind::RLC) return SecondOrderOf(state, channel);
  return FirstOrderOf(state, kind, channel);
}

double StepResponse::Value(double t) const {
  switch (regime) {
    case Regime::FirstOrder:
      // A channel that does not change has no time constant (0): e^(-0/0)
      // would make its value at the switch NaN.
      if (initial == final) return final;
      return final + (initial - final) * std::exp(-t / tau);
    case Regime::Underdamped:
      return final + std::exp(p * t) * (a * std::cos(q * t) + b * std::sin(q * t));
    case Regime::Critical:
      return final + (a + b * t) * std::exp(p * t);
    case Regime::Overdamped:
      break;
  }
  return final + a * std::exp(p * t) + b * std::exp(q * t);
}

std::vector<double> ExtremumTimes(const StepResponse& r, int count) {
  std::vector<double> times;
  if (count <= 0 || (r.a == 0 && r.b == 0)) return times;
  switch (r.regime) {
    case Regime::FirstOrder:
      break;
    case Regime::Underdamped: {
      // The slope is e^(p·t)·(c1·cos(q·t) + c2·sin(q·t)), zero where q·t is
      // gamma + pi/2 modulo pi.
      const double c1 = r.p * r.a + r.q * r.b, c2 = r.p * r.b - r.q * r.a;
      // atan2 + pi/2 can be negative and fmod keeps the sign, so pi is added to land in [0, pi).
      // With c1 = 0 and c2 < 0 the angle is -pi/2 + pi/2 = 0, the flat start, and the next test
      // moves the first extremum to pi.
      double first = std::fmod(std::atan2(c2, c1) + std::numbers::pi / 2, std::numbers::pi);
      if (first < 0) first += std::numbers::pi;
      if (first < kAtStart) first += std::numbers::pi;
      for (int n = 0; n < count; ++n) times.push_back((first + n * std::numbers::pi) / r.q);
      break;
    }
    case Regime::Critical: {
      if (r.b == 0) break;
      // Zero of b + p·(a + b·t). With a = 0, b = 1 and p = -100 it is 0.01 s; a negative result
      // lies before the switch and is dropped below.
      const double t = -(r.b + r.p * r.a) / (r.p * r.b);
      if (t * std::fabs(r.p) > kAtStart) times.push_back(t);
      break;
    }
    case Regime::Overdamped: {
      if (r.a == 0 || r.b == 0) break;
      // The slope vanishes where e^((p - q)·t) equals this ratio, so it must be positive. With a =
      // 1, b = -1, p = -1 and q = -4 the ratio is 4 and t = ln 4 / 3, about 0.46.
      const double ratio = -(r.b * r.q) / (r.a * r.p);
      if (!(ratio > 0)) break;
      const double t = std::log(ratio) / (r.p - r.q);
      if (t * std::fabs(r.p) > kAtStart) times.push_back(t);
      break;
    }
  }
  return times;
}

namespace {

// The instant in [from, to] where sign·d(t) falls to band, d being
// monotone there with sign·d(from) > band >= sign·d(to); to may be infinite,
// then the bracket is widened by the slow time constant.
double BandCrossing(const StepResponse& r, double band, double from, double to) {
  const double sign = r.Value(from) - r.final < 0 ? -1 : 1;
  const auto above = [&](double t) { return sign * (r.Value(t) - r.final) > band; };
  if (std::isinf(to)) {
    const double step = 1 / std::fabs(r.p);
    to = from + step;
    // Each pass doubles the bracket's width, from one time constant to 2, 4, 8, until its far end
    // is inside the band.
    for (int widen = 0; widen < 2000 && above(to); ++widen) to = from + 2 * (to - from);
  }
  for (int halve = 0; halve < 200; ++halve) {
    // from stays outside the band and to inside it; the loop ends early once no double lies
    // between them, and the inside end is returned.
    const double middle = from + (to - from) / 2;
    if (middle <= from || middle >= to) break;
    (above(middle) ? from : to) = middle;
  }
  return to;
}

}  // namespace

double SettlingTime(const StepResponse& r, double band) {
  const double start = std::fabs(r.initial - r.final);
  switch (r.regime) {
    case Regime::FirstOrder:
      return start > band ? r.tau * std::log(start / band) : 0;
    case Regime::Underdamped: {
      const std::vector<double> first = ExtremumTimes(r, 1);
      if (first.empty()) return 0;
      // The extrema are pi/q apart and shrink by e^(p·pi/q) each: the last one
      // outside the band is found from the first one, then checked.
      const double halfPeriod = std::numbers::pi / r.q;
      const auto extremum = [&](double n) { return first[0] + (n - 1) * halfPeriod; };
      const auto outside = [&](double n) {
        return std::fabs(r.Value(extremum(n)) - r.final) > band;
      };
      double last = 0;
      if (outside(1)) {
        const double shrink = -r.p * halfPeriod;
        const double ratio = std::fabs(r.Value(first[0]) - r.final) / band;
        last = shrink > 0 ? 1 + std::floor(std::log(ratio) / shrink) : 1;
        // The closed form is right but for rounding: a few steps either way
        // settle it. Walked one extremum at a time, a nearly lossless
        // circuit (10^13 extrema, sines of late instants rounded) never
        // ended.
        for (int step = 0; step < 4 && last > 1 && !outside(last); ++step) --last;
        for (int step = 0; step < 4 && outside(last + 1); ++step) ++last;
      } else if (start <= band) {
        return 0;
      }
      const double from = last == 0 ? 0 : extremum(last);
      return BandCrossing(r, band, from, extremum(last + 1));
    }
    case Regime::Critical:
    case Regime::Overdamped:
      break;
  }
  const std::vector<double> extremum = ExtremumTimes(r, 1);
  if (!extremum.empty() && std::fabs(r.Value(extremum[0]) - r.final) > band)
    return BandCrossing(r, band, extremum[0], INFINITY);
  if (start <= band) return 0;
  return BandCrossing(r, band, 0, extremum.empty() ? INFINITY : extremum[0]);
}

}  // namespace model
