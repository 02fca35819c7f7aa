#pragma once

namespace model {

/// The circuit under study, as chosen by the RL, RC and RLC buttons.
enum class CircuitKind { RL, RC, RLC };

/// The one circuit state of the process, in SI units, in declaration order.
/// The start values are those of the default RC circuit: R = 100 ohm,
/// L = 0.1 H, C = 100 µF, E = 50 V, and its coefficients rounded to three
/// decimals (L/R and RC exactly).
struct CircuitState {
  double Valeur_R = 100;
  double Valeur_L = 0.1;
  double Valeur_C = 1E-4;
  double Constante_LsurR = 0.001;
  double Constante_RC = 0.01;
  double Coeff_m = 1.581;
  double Coeff_w0 = 316.228;
  double Racine_r1 = -112.702;
  double Racine_r2 = -887.298;
  double Coeff_Alpha = 0;
  double Coeff_Beta = 0;
  double Constante_C1 = -57.275;
  double Constante_C2 = 7.275;
  double Amplitude_A = 0;
  double Phase_Phi = 0;
  double Valeur_E = 50;
  double Valeur_i0 = 0;
  double Valeur_uc0 = 0;
};

/// The process-wide circuit state, shared by the main window and the
/// oscilloscope.
extern CircuitState Circuit;

/// Stores the start values in the circuit state (the defaults above).
void SetStartValues(CircuitState& state);

/// Recomputes every coefficient from R, L, C, E and uc0 in the fixed order:
/// L/R, RC, m, w0, then the roots and constants of the case of m (m > 1,
/// m == 1 exactly, m < 1 in amplitude and phase form). Each result is stored
/// at once; a floating-point fault (overflow, division by zero, invalid
/// operation) throws FloatError at the failing step, leaving the earlier
/// results stored and the later ones as they were. Never stores an infinity
/// or a NaN.
void RecomputeCoefficients(CircuitState& state);

/// The state with its coefficients recomputed from R, L, C, E and uc0 in
/// full precision (the start values hold them rounded to three decimals);
/// the state as it is when its inputs cannot be computed.
CircuitState WithExactCoefficients(const CircuitState& state);

}  // namespace model
