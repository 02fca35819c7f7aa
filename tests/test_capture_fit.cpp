// The fit of a capture: first-order and RLC step responses made here from
// their closed forms, with noise and the 8-bit rounding of a scope, written
// as a Rigol file and read back, then fitted; the circuit values the fit
// gives against those the capture was made with.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <string>

#include "model/capture.h"
#include "model/capture_fit.h"
#include "support/near.h"

namespace {

using model::CaptureFit;
using model::FitModel;

// A Rigol file of n samples from start, increment dt, of f(t - t0) after
// the step and f(0⁻) = before before it, with Gaussian noise of sigma and
// the 8-bit rounding of a scope over fullScale volts (8 divisions, 256
// levels; 8 V at 1 V/div).
std::string RigolCapture(const std::function<double(double)>& f, double before, double t0,
                         double start, double dt, int n, double sigma, double fullScale = 8,
                         unsigned seed = 3) {
  std::mt19937 random(seed);
  std::normal_distribution<double> noise(0, sigma);
  const double quantum = fullScale / 256;
  char line[96];
  std::snprintf(line, sizeof line, "X,CH1,Start,Increment,\nSequence,Volt,%.6e,%.6e\n", start, dt);
  std::string text = line;
  for (int i = 0; i < n; ++i) {
    const double t = start + i * dt;
    const double v = (t > t0 ? f(t - t0) : before) + noise(random);
    std::snprintf(line, sizeof line, "%d,%.4e,\n", i, std::round(v / quantum) * quantum);
    text += line;
  }
  return text;
}

model::Capture Read(const std::string& text) {
  const model::CaptureReading reading = model::ReadCaptureBytes(text, "banc.csv");
  EXPECT_EQ(reading.status, model::CaptureReading::Status::Read) << reading.message;
  return reading.capture;
}

// pretrigger is the record's length before the step, in τ; below 0, the
// record starts that much after the step, on the way, and its start is the
// step instant.
struct FirstOrderCase {
  const char* name;
  double u0, uInf, tau, t0;
  double sigma = 0.02, fullScale = 8, pretrigger = 2;
  int samples = 2400;  // over 12 τ
};

class CaptureFitFirstOrder : public ::testing::TestWithParam<FirstOrderCase> {};

TEST_P(CaptureFitFirstOrder, WithinAFewPerCent) {
  const FirstOrderCase& c = GetParam();
  const auto f = [&](double t) { return c.uInf + (c.u0 - c.uInf) * std::exp(-t / c.tau); };
  const double sigma = c.sigma;
  const double dt = 12 * c.tau / c.samples;
  const double start = c.t0 - c.pretrigger * c.tau;
  const model::Capture capture =
      Read(RigolCapture(f, c.u0, c.t0, start, dt, c.samples, sigma, c.fullScale));
  // Found within 3 samples, or 1 % of τ where the noise hides its departure
  // longer (16 samples at most over 30 records at 1 V, 2000 samples per τ).
  EXPECT_NEAR(model::StepInstant(capture), std::max(c.t0, start), std::max(3 * dt, 0.01 * c.tau));
  const double initial = f(std::max(0.0, start - c.t0));
  const CaptureFit fit = model::FitCapture(capture, FitModel::FirstOrder);
  ASSERT_TRUE(fit.converged) << fit.failure;
  EXPECT_TRUE(RelativelyNear(fit.tau.value, c.tau, 0.03));
  EXPECT_NEAR(fit.initial.value, initial, 0.03 * std::fabs(c.uInf - c.u0));
  EXPECT_NEAR(fit.final.value, c.uInf, 0.03 * std::fabs(c.uInf - c.u0));
  // The uncertainties are one standard deviation: small beside the values,
  // and the errors within a few of them.
  EXPECT_GT(fit.tau.uncertainty, 0);
  EXPECT_LT(fit.tau.uncertainty, 0.02 * c.tau);
  EXPECT_LT(std::fabs(fit.tau.value - c.tau), 6 * fit.tau.uncertainty + 0.01 * c.tau);
  // The residual is the noise with the rounding's (quantum² / 12).
  const double expected = std::sqrt(sigma * sigma + std::pow(c.fullScale / 256, 2) / 12);
  EXPECT_TRUE(RelativelyNear(fit.rms, expected, 0.25));
  // The fitted curve passes through the model.
  const double late = model::StepInstant(capture) - c.t0;
  EXPECT_NEAR(model::FittedValueAt(fit, c.tau - late), f(c.tau), 0.03 * std::fabs(c.uInf - c.u0));
  EXPECT_TRUE(std::isnan(model::FittedValueAt(fit, -c.tau)));
}

INSTANTIATE_TEST_SUITE_P(
    Captures, CaptureFitFirstOrder,
    ::testing::Values(
        FirstOrderCase{"ChargeFromZero", 0, 5, 1e-3, 0},
        FirstOrderCase{"DischargeLateStep", 4, 0.5, 2.2e-6, 3e-6},
        FirstOrderCase{"FallingBelowZero", 2, -3, 0.47, -0.1},
        // Bench records of 8 bits over 60 V, their noise far above the
        // rounding's 0,07 V, with pre-trigger samples or from 0,2 τ on.
        FirstOrderCase{"Bench60VNoise0V1", 0, 48, 4.7e-3, 0, 0.1, 60, 2, 24000},
        FirstOrderCase{"Bench60VNoise0V3", 0, 48, 4.7e-3, 0, 0.3, 60, 2, 24000},
        FirstOrderCase{"Bench60VNoise0V5", 0, 48, 4.7e-3, 0, 0.5, 60, 2, 24000},
        FirstOrderCase{"Bench60VNoise1V", 0, 48, 4.7e-3, 0, 1, 60, 2, 24000},
        FirstOrderCase{"Bench60VOnTheWayNoise0V1", 0, 48, 4.7e-3, 0, 0.1, 60, -0.2, 24000},
        FirstOrderCase{"Bench60VOnTheWayNoise0V3", 0, 48, 4.7e-3, 0, 0.3, 60, -0.2, 24000},
        FirstOrderCase{"Bench60VOnTheWayNoise0V5", 0, 48, 4.7e-3, 0, 0.5, 60, -0.2, 24000},
        FirstOrderCase{"Bench60VOnTheWayNoise1V", 0, 48, 4.7e-3, 0, 1, 60, -0.2, 24000}),
    [](const auto& info) { return std::string(info.param.name); });

// pretrigger as the first order's, in parts of the fitted span.
struct SecondOrderCase {
  const char* name;
  double m, w0, E, uc0;
  model::FitRegime regime;
  double sigma = 0.02, fullScale = 8, pretrigger = 0.2;
  int samples = 3000;
};

// The capacitor's voltage of the series RLC switched onto E at t = 0 from
// uc0 with no current, from its closed form in each regime.
double RlcVoltage(const SecondOrderCase& c, double t) {
  const double a = c.m * c.w0;
  const double d = c.uc0 - c.E;
  if (c.m < 1) {
    const double wd = c.w0 * std::sqrt(1 - c.m * c.m);
    return c.E + d * std::exp(-a * t) * (std::cos(wd * t) + a / wd * std::sin(wd * t));
  }
  if (c.m == 1) return c.E + d * std::exp(-a * t) * (1 + a * t);
  const double g = c.w0 * std::sqrt(c.m * c.m - 1);
  const double r1 = -a + g;
  const double r2 = -a - g;
  return c.E + d * (r2 * std::exp(r1 * t) - r1 * std::exp(r2 * t)) / (r2 - r1);
}

class CaptureFitSecondOrder : public ::testing::TestWithParam<SecondOrderCase> {};

TEST_P(CaptureFitSecondOrder, WithinAFewPerCent) {
  const SecondOrderCase& c = GetParam();
  const auto f = [&](double t) { return RlcVoltage(c, t); };
  const double span = 12 / (c.m * c.w0 > 0 ? std::min(c.m, 1.0) * c.w0 : c.w0);
  const double t0 = 0.3e-3;
  const int n = c.samples;
  const double dt = 1.2 * span / n;
  const double start = t0 - c.pretrigger * span;
  const model::Capture capture =
      Read(RigolCapture(f, c.uc0, t0, start, dt, n, c.sigma, c.fullScale));
  // A response from rest leaves its level flat, as t², and so is seen in
  // the noise a little late.
  EXPECT_NEAR(model::StepInstant(capture), std::max(t0, start), std::max(3 * dt, 0.2 / c.w0));
  const CaptureFit fit = model::FitCapture(capture, FitModel::SecondOrder);
  ASSERT_TRUE(fit.converged) << fit.failure;
  EXPECT_TRUE(RelativelyNear(fit.m.value, c.m, 0.04));
  EXPECT_TRUE(RelativelyNear(fit.omega0.value, c.w0, 0.04));
  EXPECT_NEAR(fit.final.value, c.E, 0.02 * std::fabs(c.E - c.uc0));
  // An overdamped m is the least determined (5 % here); the errors stay
  // within a few standard deviations.
  EXPECT_GT(fit.m.uncertainty, 0);
  EXPECT_LT(fit.m.uncertainty, 0.08 * c.m);
  EXPECT_LT(std::fabs(fit.m.value - c.m), 4 * fit.m.uncertainty + 0.005 * c.m);
  EXPECT_LT(std::fabs(fit.omega0.value - c.w0), 4 * fit.omega0.uncertainty + 0.005 * c.w0);
  EXPECT_EQ(fit.regime, c.regime);
  if (c.m < 1) {
    EXPECT_TRUE(RelativelyNear(fit.period.value,
                               2 * std::numbers::pi / (c.w0 * std::sqrt(1 - c.m * c.m)), 0.02));
    EXPECT_GT(fit.period.uncertainty, 0);
  } else {
    EXPECT_TRUE(std::isnan(fit.period.value));
  }
  // The fitted curve runs from the detected step instant.
  const double late = model::StepInstant(capture) - t0;
  for (double t : {0.5 / c.w0, 2 / c.w0, 5 / c.w0})
    EXPECT_NEAR(model::FittedValueAt(fit, t - late), f(t), 0.03 * std::fabs(c.E - c.uc0)) << t;
}

INSTANTIATE_TEST_SUITE_P(
    Captures, CaptureFitSecondOrder,
    ::testing::Values(SecondOrderCase{"Underdamped", 0.2, 2 * std::numbers::pi * 1000, 5, 0,
                                      model::FitRegime::Underdamped},
                      SecondOrderCase{"LightlyDamped", 0.05, 2 * std::numbers::pi * 400, 3, -1,
                                      model::FitRegime::Underdamped},
                      SecondOrderCase{"Overdamped", 2.5, 1e4, 6, 1, model::FitRegime::Overdamped},
                      SecondOrderCase{"Critical", 1, 5e3, 5, 0, model::FitRegime::Critical},
                      // Bench records of 8 bits over 60 V, with pre-trigger
                      // samples or from ω0·t = 0,3 on.
                      SecondOrderCase{"Bench60VNoise0V1", 0.2, 2 * std::numbers::pi * 1000, 48, 0,
                                      model::FitRegime::Underdamped, 0.1, 60, 0.2, 30000},
                      SecondOrderCase{"Bench60VNoise0V3", 0.2, 2 * std::numbers::pi * 1000, 48, 0,
                                      model::FitRegime::Underdamped, 0.3, 60, 0.2, 30000},
                      SecondOrderCase{"Bench60VNoise0V5", 0.2, 2 * std::numbers::pi * 1000, 48, 0,
                                      model::FitRegime::Underdamped, 0.5, 60, 0.2, 30000},
                      SecondOrderCase{"Bench60VNoise1V", 0.2, 2 * std::numbers::pi * 1000, 48, 0,
                                      model::FitRegime::Underdamped, 1, 60, 0.2, 30000},
                      SecondOrderCase{"Bench60VOnTheWayNoise0V1", 0.2, 2 * std::numbers::pi * 1000,
                                      48, 0, model::FitRegime::Underdamped, 0.1, 60, -0.005, 30000},
                      SecondOrderCase{"Bench60VOnTheWayNoise0V3", 0.2, 2 * std::numbers::pi * 1000,
                                      48, 0, model::FitRegime::Underdamped, 0.3, 60, -0.005, 30000},
                      SecondOrderCase{"Bench60VOnTheWayNoise0V5", 0.2, 2 * std::numbers::pi * 1000,
                                      48, 0, model::FitRegime::Underdamped, 0.5, 60, -0.005, 30000},
                      SecondOrderCase{"Bench60VOnTheWayNoise1V", 0.2, 2 * std::numbers::pi * 1000,
                                      48, 0, model::FitRegime::Underdamped, 1, 60, -0.005, 30000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CaptureFitCircuit, RcAndRlValuesFromTau) {
  CaptureFit fit;
  fit.model = FitModel::FirstOrder;
  fit.converged = true;
  fit.tau = {1e-3, 2e-5};
  const model::FittedValue c = model::CapacitanceFromFit(fit, 1000);
  EXPECT_DOUBLE_EQ(c.value, 1e-6);
  EXPECT_DOUBLE_EQ(c.uncertainty, 2e-8);
  const model::FittedValue l = model::InductanceFromFit(fit, 100);
  EXPECT_DOUBLE_EQ(l.value, 0.1);
  EXPECT_DOUBLE_EQ(l.uncertainty, 2e-3);
  fit.converged = false;
  EXPECT_TRUE(std::isnan(model::CapacitanceFromFit(fit, 1000).value));
}

// R = 100 Ω, L = 10 mH, C = 1 µF: m = (R/2)·√(C/L) = 0,5, ω0 = 1/√(LC) = 10⁴ rad/s.
TEST(CaptureFitCircuit, RlcValuesFromAFittedCapture) {
  const double R = 100, L = 10e-3, C = 1e-6;
  const SecondOrderCase c{"", R / 2 * std::sqrt(C / L),     1 / std::sqrt(L * C), 5,
                          0,  model::FitRegime::Underdamped};
  const auto f = [&](double t) { return RlcVoltage(c, t); };
  const model::Capture capture = Read(RigolCapture(f, 0, 0, -2e-4, 1e-6, 2000, 0.02));
  const CaptureFit fit = model::FitCapture(capture, FitModel::SecondOrder);
  ASSERT_TRUE(fit.converged) << fit.failure;
  const model::RlcFromFit values = model::RlcValuesFromFit(fit, R);
  EXPECT_TRUE(RelativelyNear(values.L.value, L, 0.03));
  EXPECT_TRUE(RelativelyNear(values.C.value, C, 0.03));
  EXPECT_GT(values.L.uncertainty, 0);
  EXPECT_LT(values.L.uncertainty, 0.03 * L);
  EXPECT_GT(values.C.uncertainty, 0);
  EXPECT_LT(values.C.uncertainty, 0.03 * C);
}

struct FailureCase {
  const char* name;
  std::string text;
  FitModel model;
  std::string failure;
};

class CaptureFitFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(CaptureFitFailures, NothingFitted) {
  const FailureCase& c = GetParam();
  const CaptureFit fit = model::FitCapture(Read(c.text), c.model);
  EXPECT_FALSE(fit.converged);
  EXPECT_EQ(fit.failure, c.failure);
  EXPECT_TRUE(std::isnan(fit.tau.value));
  EXPECT_TRUE(std::isnan(fit.m.value));
  EXPECT_TRUE(std::isnan(model::FittedValueAt(fit, 0)));
}

std::string Flat(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += std::to_string(i) + ";2,5\n";
  return text;
}

// A straight ramp from its first sample: the first order's limit as τ, u0
// and u∞ grow without end, so its solver never settles.
std::string Ramp(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += std::to_string(i) + ";" + std::to_string(i) + "\n";
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Fits, CaptureFitFailures,
    ::testing::Values(FailureCase{"FlatChannel", Flat(50), FitModel::FirstOrder,
                                  "la voie ne varie pas après l'échelon"},
                      FailureCase{"RampHasNoTimeConstant", Ramp(200), FitModel::FirstOrder,
                                  "l'ajustement ne converge pas"},
                      FailureCase{"TooFewPoints", "0;0\n1;0\n2;1\n3;2\n4;2,5\n",
                                  FitModel::SecondOrder, "trop peu de points après l'échelon"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
