// Every value of a circuit state as one list, for the tests that compare or
// check whole states.
#pragma once

#include <cmath>
#include <vector>

#include "model/circuit_state.h"

/// Every value of the circuit state, to compare two states exactly.
inline std::vector<double> StateValues(const model::CircuitState& s) {
  return {s.Valeur_R,   s.Valeur_L,     s.Valeur_C,     s.Constante_LsurR, s.Constante_RC,
          s.Coeff_m,    s.Coeff_w0,     s.Racine_r1,    s.Racine_r2,       s.Coeff_Alpha,
          s.Coeff_Beta, s.Constante_C1, s.Constante_C2, s.Amplitude_A,     s.Phase_Phi,
          s.Valeur_E,   s.Valeur_i0,    s.Valeur_uc0};
}

/// True when no value of the circuit state is infinite or NaN.
inline bool AllFinite(const model::CircuitState& s) {
  for (double v : StateValues(s)) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

/// A circuit state with the given inputs and every coefficient recomputed
/// from them.
inline model::CircuitState ComputedCircuit(double R, double L, double C, double E, double i0,
                                           double uc0) {
  model::CircuitState s;
  model::SetStartValues(s);
  s.Valeur_R = R;
  s.Valeur_L = L;
  s.Valeur_C = C;
  s.Valeur_E = E;
  s.Valeur_i0 = i0;
  s.Valeur_uc0 = uc0;
  model::RecomputeCoefficients(s);
  return s;
}
