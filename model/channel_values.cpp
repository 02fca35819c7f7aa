/*
 * Evaluates the closed-form solution of the RL, RC or RLC circuit at one time and picks single
 * channels out of the result. ValuesAt reads the stored coefficients without recomputing them, so
 * they must already match R, L, C, E and the initial conditions.
 */
#include "model/channel_values.h"

#include <cmath>

namespace model {

namespace {

// The exponential e falls from 1 towards 0, taking i from i0 to E / R; Li and Ri add up to E
// throughout.
ChannelValues FirstOrderRL(const CircuitState& s, double t) {
  const double e = std::exp(-t / s.Constante_LsurR);
  const double E = s.Valeur_E, R = s.Valeur_R, i0 = s.Valeur_i0;
  ChannelValues v;
  v.E = E;
  v.I0 = i0;
  v.Li = (E - R * i0) * e;
  v.i = E / R + (i0 - E / R) * e;
  v.Ri = E + (R * i0 - E) * e;
  return v;
}

ChannelValues FirstOrderRC(const CircuitState& s, double t) {
  const double e = std::exp(-t / s.Constante_RC);
  const double E = s.Valeur_E, R = s.Valeur_R, uc0 = s.Valeur_uc0;
  ChannelValues v;
  v.E = E;
  v.Uc0 = uc0;
  v.uc = E + (uc0 - E) * e;
  v.i = (E - uc0) / R * e;
  v.Ri = (E - uc0) * e;
  return v;
}

// The tests on m must stay those of RecomputeCoefficients, because C1 and C2 have another meaning
// in each case.
ChannelValues SecondOrder(const CircuitState& s, double t) {
  const double E = s.Valeur_E, C = s.Valeur_C, uc0 = s.Valeur_uc0;
  ChannelValues v;
  v.E = E;
  v.Uc0 = uc0;
  v.I0 = s.Valeur_i0;
  if (s.Coeff_m > 1.0) {
    const double r1 = s.Racine_r1, r2 = s.Racine_r2;
    const double e1 = std::exp(r1 * t), e2 = std::exp(r2 * t);
    v.uc = E + s.Constante_C1 * e1 + s.Constante_C2 * e2;
    // This is C times the derivative of uc, with C1 and C2 written out; e1 - e2 makes it exactly 0
    // at t = 0.
    v.i = C * r1 * r2 * (E - uc0) / (r1 - r2) * (e1 - e2);
  } else if (s.Coeff_m == 1.0) {
    // The double root r1 = r2 = -w0.
    const double w0 = s.Coeff_w0;
    const double e = std::exp(s.Racine_r1 * t);
    v.uc = E + (s.Constante_C1 * t + s.Constante_C2) * e;
    v.i = C * w0 * w0 * (E - uc0) * t * e;
  } else {
    const double alpha = s.Coeff_Alpha, beta = s.Coeff_Beta, A = s.Amplitude_A;
    const double envelope = A * std::exp(alpha * t);
    const double angle = beta * t + s.Phase_Phi;
    v.uc = E + envelope * std::cos(angle);
    // The product rule on envelope and cosine: alpha comes from the decay, beta from the
    // oscillation.
    v.i = C * envelope * (alpha * std::cos(angle) - beta * std::sin(angle));
  }
  v.Ri = s.Valeur_R * v.i;
  // Kirchhoff's voltage law, so i, Ri and uc must be set first.
  v.Li = E - v.Ri - v.uc;
  return v;
}

}  // namespace

double ChannelValue(const ChannelValues& values, Channel channel) {
  switch (channel) {
    case Channel::E:
      return values.E;
    case Channel::I:
      return values.i;
    case Channel::RI:
      return values.Ri;
    case Channel::LI:
      return values.Li;
    case Channel::I0:
      return values.I0;
    case Channel::Uc:
      return values.uc;
    case Channel::Uc0:
      return values.Uc0;
  }
  return 0;
}

ChannelValues ValuesAt(const CircuitState& state, CircuitKind kind, double t) {
  switch (kind) {
    case CircuitKind::RL:
      return FirstOrderRL(state, t);
    case CircuitKind::RC:
      return FirstOrderRC(state, t);
    case CircuitKind::RLC:
      break;
  }
  return SecondOrder(state, t);
}

}  // namespace model
