// Step responses of the three circuits solved from first principles, from
// R, L, C, E, i0 and uc0 alone (never from the program's coefficients), for
// the tests that check values the program computes.
#pragma once

#include <cmath>

#include "model/channel.h"
#include "model/circuit_state.h"

namespace closed_forms {

using model::CircuitKind;

struct Values {
  double E, i, Ri, Li, I0, uc, Uc0;
};

// One channel's value among the seven.
inline double ValueOf(const Values& v, model::Channel channel) {
  switch (channel) {
    case model::Channel::E:
      return v.E;
    case model::Channel::I:
      return v.i;
    case model::Channel::RI:
      return v.Ri;
    case model::Channel::LI:
      return v.Li;
    case model::Channel::I0:
      return v.I0;
    case model::Channel::Uc:
      return v.uc;
    case model::Channel::Uc0:
      break;
  }
  return v.Uc0;
}

// One circuit and its solution written from first principles.
struct ClosedFormCase {
  const char* name;
  CircuitKind kind;
  double R, L, C, E, i0, uc0;
  Values (*at)(const ClosedFormCase&, double t);
};

inline Values RL(const ClosedFormCase& c, double t) {
  // L di/dt + R i = E, i(0) = i0.
  const double final = c.E / c.R;
  const double i = final + (c.i0 - final) * std::exp(-c.R * t / c.L);
  const double di = -(c.R / c.L) * (c.i0 - final) * std::exp(-c.R * t / c.L);
  return {c.E, i, c.R * i, c.L * di, c.i0, 0, 0};
}

inline Values RC(const ClosedFormCase& c, double t) {
  // R C duc/dt + uc = E, uc(0) = uc0.
  const double decay = std::exp(-t / (c.R * c.C));
  const double uc = c.E - (c.E - c.uc0) * decay;
  const double i = c.C * (c.E - c.uc0) / (c.R * c.C) * decay;
  return {c.E, i, c.R * i, 0, 0, uc, c.uc0};
}

// L C uc'' + R C uc' + uc = E, uc(0) = uc0, i(0) = C uc'(0) = 0; the
// inductor voltage is L di/dt.
inline Values RLC(const ClosedFormCase& c, double t) {
  const double a = -c.R / (2 * c.L);
  const double w2 = 1 / (c.L * c.C);
  const double d = a * a - w2;
  const double u0 = c.uc0 - c.E;
  double uc, duc, d2uc;
  if (d > 0) {
    const double s1 = a + std::sqrt(d), s2 = a - std::sqrt(d);
    const double A1 = -u0 * s2 / (s1 - s2), A2 = u0 * s1 / (s1 - s2);
    const double e1 = std::exp(s1 * t), e2 = std::exp(s2 * t);
    uc = c.E + A1 * e1 + A2 * e2;
    duc = A1 * s1 * e1 + A2 * s2 * e2;
    d2uc = A1 * s1 * s1 * e1 + A2 * s2 * s2 * e2;
  } else if (d == 0) {
    const double B1 = u0, B2 = -a * u0, e = std::exp(a * t);
    uc = c.E + (B1 + B2 * t) * e;
    duc = (B2 + a * (B1 + B2 * t)) * e;
    d2uc = (2 * a * B2 + a * a * (B1 + B2 * t)) * e;
  } else {
    const double b = std::sqrt(-d);
    const double D1 = u0, D2 = -a * u0 / b, e = std::exp(a * t);
    const double cs = std::cos(b * t), sn = std::sin(b * t);
    uc = c.E + e * (D1 * cs + D2 * sn);
    duc = e * ((a * D1 + b * D2) * cs + (a * D2 - b * D1) * sn);
    const double P = a * D1 + b * D2, Q = a * D2 - b * D1;
    d2uc = e * ((a * P + b * Q) * cs + (a * Q - b * P) * sn);
  }
  const double i = c.C * duc;
  return {c.E, i, c.R * i, c.L * c.C * d2uc, c.i0, uc, c.uc0};
}

// The case's inputs stored in a state, its coefficients recomputed.
inline void SetInputs(model::CircuitState& state, const ClosedFormCase& c) {
  state.Valeur_R = c.R;
  state.Valeur_L = c.L;
  state.Valeur_C = c.C;
  state.Valeur_E = c.E;
  state.Valeur_i0 = c.i0;
  state.Valeur_uc0 = c.uc0;
  model::RecomputeCoefficients(state);
}

inline const ClosedFormCase kCases[] = {
    {"RL_from_rest", CircuitKind::RL, 100, 0.1, 1E-4, 50, 0, 0, RL},
    {"RL_with_i0", CircuitKind::RL, 20, 0.5, 1E-4, 12, -0.3, 4, RL},
    {"RC_from_rest", CircuitKind::RC, 100, 0.1, 1E-4, 50, 0, 0, RC},
    {"RC_with_uc0", CircuitKind::RC, 470, 0.1, 2.2E-5, -10, 1, 35, RC},
    {"RLC_overdamped", CircuitKind::RLC, 100, 0.1, 1E-4, 50, 0, 0, RLC},
    {"RLC_critical", CircuitKind::RLC, 200, 1, 1E-4, 50, 0.2, 0, RLC},
    {"RLC_underdamped", CircuitKind::RLC, 20, 0.1, 1E-4, 50, 0, -20, RLC},
};

}  // namespace closed_forms
