#include "model/circuit_state.h"

#include <cmath>

#include "model/errors.h"

namespace model {

CircuitState Circuit;

namespace {

// The arithmetic of the recompute raises on the conditions the program
// reports (overflow, division by zero, invalid operation) instead of letting
// an infinity or a NaN reach the state; underflow quietly gives 0.

double Checked(double result) {
  if (std::isnan(result)) throw FloatError(FloatError::Kind::Invalid);
  if (std::isinf(result)) throw FloatError(FloatError::Kind::Overflow);
  return result;
}

double Add(double a, double b) { return Checked(a + b); }
double Sub(double a, double b) { return Checked(a - b); }
double Mul(double a, double b) { return Checked(a * b); }

double Div(double a, double b) {
  if (b == 0) {
    throw FloatError(a == 0 || std::isnan(a) ? FloatError::Kind::Invalid
                                             : FloatError::Kind::ZeroDivide);
  }
  return Checked(a / b);
}

double Sqrt(double a) {
  if (!(a >= 0)) throw FloatError(FloatError::Kind::Invalid);
  return Checked(std::sqrt(a));
}

// sqrt(c1² + c2²) as written, so that ordinary values keep their exact
// figures; hypot only where the squares overflow.
double Amplitude(double c1, double c2) {
  const double squares = c1 * c1 + c2 * c2;
  if (std::isinf(squares)) return Checked(std::hypot(c1, c2));
  return Sqrt(squares);
}

void Overdamped(CircuitState& s) {
  // s = sqrt(m² - 1) with m² - 1 rounded once (fused), so that m just above 1
  // keeps its figures; r1 = w0·(s - m) as its equal -w0 / (m + s), which does
  // not cancel when m is large (r1·r2 = w0²).
  const double root = Sqrt(Checked(std::fma(s.Coeff_m, s.Coeff_m, -1)));
  s.Racine_r1 = Div(-s.Coeff_w0, Add(s.Coeff_m, root));
  s.Racine_r2 = Mul(s.Coeff_w0, Sub(-s.Coeff_m, root));
  s.Constante_C1 =
      Div(Mul(Sub(s.Valeur_E, s.Valeur_uc0), s.Racine_r2), Sub(s.Racine_r1, s.Racine_r2));
  s.Constante_C2 =
      Div(Mul(Sub(s.Valeur_uc0, s.Valeur_E), s.Racine_r1), Sub(s.Racine_r1, s.Racine_r2));
}

void Critical(CircuitState& s) {
  s.Racine_r1 = -s.Coeff_w0;
  s.Racine_r2 = s.Racine_r1;
  s.Constante_C2 = Sub(s.Valeur_uc0, s.Valeur_E);
  s.Constante_C1 = Mul(s.Constante_C2, s.Coeff_w0);
}

void Underdamped(CircuitState& s) {
  s.Coeff_Alpha = Mul(-s.Coeff_m, s.Coeff_w0);
  s.Coeff_Beta = Mul(s.Coeff_w0, Sqrt(Sub(1, Mul(s.Coeff_m, s.Coeff_m))));
  s.Constante_C1 = Sub(s.Valeur_uc0, s.Valeur_E);
  s.Constante_C2 = Div(Mul(-s.Coeff_Alpha, s.Constante_C1), s.Coeff_Beta);
  s.Amplitude_A = Amplitude(s.Constante_C1, s.Constante_C2);
  // uc0 = E makes C1, C2 and A zero; the phase is then taken as 0.
  s.Phase_Phi = s.Constante_C1 == 0 ? 0 : std::atan2(-s.Constante_C2, s.Constante_C1);
}

}  // namespace

void SetStartValues(CircuitState& state) { state = CircuitState{}; }

void RecomputeCoefficients(CircuitState& state) {
  CircuitState& s = state;
  s.Constante_LsurR = Div(s.Valeur_L, s.Valeur_R);
  s.Constante_RC = Mul(s.Valeur_C, s.Valeur_R);
  s.Coeff_m = Mul(Sqrt(Div(s.Valeur_C, s.Valeur_L)), Div(s.Valeur_R, 2));
  s.Coeff_w0 = Div(1, Sqrt(Mul(s.Valeur_L, s.Valeur_C)));
  if (s.Coeff_m > 1.0) {
    Overdamped(s);
  } else if (s.Coeff_m == 1.0) {
    Critical(s);
  } else {
    Underdamped(s);
  }
}

}  // namespace model

namespace model {

CircuitState WithExactCoefficients(const CircuitState& state) {
  CircuitState exact = state;
  try {
    RecomputeCoefficients(exact);
  } catch (const Error&) {
    exact = state;
  }
  return exact;
}

}  // namespace model
