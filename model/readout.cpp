/*
 * Rounds circuit coefficients to a fixed step and writes them as text for display. ComputeReadout
 * picks the step for each field and passes every value through StepText, which leaves the final
 * notation to FloatToText.
 */
#include "model/readout.h"

#include <cmath>

#include "model/number_text.h"

namespace model {

namespace {

// Quotients from here on cannot go through a 64-bit integer.
constexpr double kTwoToThe63 = 9223372036854775808.0;

constexpr double kTimeStep = 1E-9;
constexpr double kCoefficientStep = 0.001;

}  // namespace

std::string StepText(double x, double step) {
  const double quotient = x / step;
  // NaN and infinity also leave here, to be written as words by FloatToText.
  if (!std::isfinite(quotient) || std::fabs(quotient) >= kTwoToThe63) return FloatToText(x);
  // 0.0126 with a step of 0.001 gives 12.6, then 13, then 0.013; FloatToText's 15 digits hide the
  // binary residue of the product.
  double rounded = NearestWhole(quotient) * step;
  if (rounded == 0) rounded = 0;  // drops the sign of a negative zero
  return FloatToText(rounded);
}

ReadoutTexts ComputeReadout(const CircuitState& state) {
  ReadoutTexts texts;
  texts.LsurR = StepText(state.Constante_LsurR, kTimeStep);
  texts.RC = StepText(state.Constante_RC, kTimeStep);
  texts.m = StepText(state.Coeff_m, kCoefficientStep);
  texts.w0 = StepText(state.Coeff_w0, kCoefficientStep);
  // A NaN coefficient fails this test and takes the other branch.
  if (state.Coeff_m >= 1) {
    texts.r1 = StepText(state.Racine_r1, kCoefficientStep);
    texts.r2 = StepText(state.Racine_r2, kCoefficientStep);
  } else {
    texts.alpha = StepText(state.Coeff_Alpha, kCoefficientStep);
    texts.beta = StepText(state.Coeff_Beta, kCoefficientStep);
  }
  texts.C1 = StepText(state.Constante_C1, kCoefficientStep);
  texts.C2 = StepText(state.Constante_C2, kCoefficientStep);
  return texts;
}

}  // namespace model
