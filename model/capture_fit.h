#pragma once

// Least-squares fit of a step response to a capture's samples after its step
// instant, and the circuit values the fit gives.
//
// How to use it: `CaptureFit fit = FitCapture(capture, FitModel::FirstOrder)`
// (RL and RC) or `FitModel::SecondOrder` (RLC) fits the shown channel's
// `fitSamples` from `StepInstant(capture)` on. When `fit.converged` is false,
// `fit.failure` says why in French and nothing else is meaningful. Otherwise
// each fitted value comes with its uncertainty (one standard deviation) and
// `fit.rms` is the residual's RMS; `FittedValueAt(fit, t)` is the fitted
// curve at t seconds after the step instant (the screen's time), for drawing.
// A first-order fit takes about a millisecond and an RLC fit some tens of
// milliseconds (bench/bench_capture.cpp): run it once per change of
// channel, shift or circuit, not at every repaint.

#include <cmath>
#include <cstddef>
#include <string>

#include "model/capture.h"

namespace model {

/// The model fitted: first order u(t) = u∞ + (u0 − u∞)·e^(−t/τ) (RL and RC),
/// or the second-order step response of the series RLC in its underdamped,
/// critical or overdamped form.
enum class FitModel { FirstOrder, SecondOrder };

/// The regime of a second-order fit, from its m: critical when m is within
/// one standard deviation of 1.
enum class FitRegime { Underdamped, Critical, Overdamped };

/// A fitted value with one standard deviation, from the fit's covariance
/// scaled by the residual. NaN where it does not apply.
struct FittedValue {
  double value = NAN;
  double uncertainty = NAN;
};

struct CaptureFit {
  FitModel model = FitModel::FirstOrder;
  bool converged = false;
  std::string failure;      ///< why there is no fit, in French, when not converged
  std::size_t samples = 0;  ///< samples the fit used
  double rms = NAN;         ///< RMS of the residual, in the channel's unit

  FittedValue initial;  ///< first order: u0, the value at the step instant
  FittedValue final;    ///< both: u∞
  FittedValue tau;      ///< first order: τ, seconds

  FittedValue m;       ///< second order: damping ratio
  FittedValue omega0;  ///< second order: ω0, rad/s
  FittedValue period;  ///< second order: pseudo-period T, underdamped only
  FitRegime regime = FitRegime::Underdamped;
  double covarianceMOmega0 = NAN;  ///< cov(m, ω0), for the values derived from both

  // The curve's own coefficients (second order): u(t) = u∞ + e^(−m·ω0·t)·
  // (a·C(t) + b·S(t)), with C and S the cosine and sine over ωd of the
  // underdamped case, 1 and t at m = 1, cosh and sinh over their rate above.
  double a = NAN;
  double b = NAN;
};

/// Fits the shown channel of the capture from its step instant on.
CaptureFit FitCapture(const Capture& capture, FitModel model);

/// Fits samples (time order) from the instant t0 on (times relative to t0).
CaptureFit FitStep(const std::vector<CapturePoint>& samples, double t0, FitModel model);

/// The fitted curve at t seconds after the step instant; NaN without a fit.
double FittedValueAt(const CaptureFit& fit, double t);

/// What a first-order fit gives of the circuit with its current R (ohms):
/// C = τ / R for RC, L = τ·R for RL, each with its uncertainty.
FittedValue CapacitanceFromFit(const CaptureFit& fit, double R);
FittedValue InductanceFromFit(const CaptureFit& fit, double R);

/// What a second-order fit gives of the series RLC with its current R:
/// from m = (R/2)·√(C/L) and ω0 = 1/√(LC), L = R / (2·m·ω0) and
/// C = 2·m / (R·ω0), with uncertainties through the covariance of m and ω0.
struct RlcFromFit {
  FittedValue L;
  FittedValue C;
};
RlcFromFit RlcValuesFromFit(const CaptureFit& fit, double R);

}  // namespace model
