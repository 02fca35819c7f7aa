// Least squares by Eigen's Levenberg–Marquardt (the MINPACK port of its
// unsupported NonLinearOptimization module: header-only, in Debian, and the
// reference implementation of the method), started from linear estimates.
// The fit works in reduced units, time over the fitted span and values over
// their half range, so that τ of a microsecond and of a second converge
// alike.
#include "model/capture_fit.h"

#include <Eigen/Dense>
#include <algorithm>
#include <numbers>
#include <unsupported/Eigen/NonLinearOptimization>
#include <unsupported/Eigen/NumericalDiff>

namespace model {

namespace {

using Eigen::MatrixXd;
using Eigen::VectorXd;

// The samples the fit uses, at most this many (a uniform subsample of those
// after the step): enough for a per-cent uncertainty, few enough for a fit
// in milliseconds.
constexpr std::size_t kFitPoints = 4096;

// Reduced samples: x = (t - t0) / span, y = (v - middle) / half.
struct Reduced {
  std::vector<double> x;
  std::vector<double> y;
  double span = 1;
  double middle = 0;
  double half = 1;
};

struct Functor {
  using Scalar = double;
  enum { InputsAtCompileTime = Eigen::Dynamic, ValuesAtCompileTime = Eigen::Dynamic };
  using InputType = VectorXd;
  using ValueType = VectorXd;
  using JacobianType = MatrixXd;
};

// First order, x = (ln τ, u0, u∞).
struct FirstOrderResidual : Functor {
  const Reduced* data;
  int inputs() const { return 3; }
  int values() const { return int(data->x.size()); }
  int operator()(const VectorXd& p, VectorXd& f) const {
    const double rate = std::exp(-p[0]);
    for (std::size_t i = 0; i < data->x.size(); ++i)
      f[Eigen::Index(i)] = p[2] + (p[1] - p[2]) * std::exp(-data->x[i] * rate) - data->y[i];
    return 0;
  }
  int df(const VectorXd& p, MatrixXd& j) const {
    const double rate = std::exp(-p[0]);
    for (std::size_t i = 0; i < data->x.size(); ++i) {
      const double e = std::exp(-data->x[i] * rate);
      const auto r = Eigen::Index(i);
      j(r, 0) = (p[1] - p[2]) * e * data->x[i] * rate;
      j(r, 1) = e;
      j(r, 2) = 1 - e;
    }
    return 0;
  }
};

// e^(-m·ω0·x)·C(x) and e^(-m·ω0·x)·S(x) of the second-order response: the
// cosine and sine over ωd below m = 1, 1 and x at 1, cosh and sinh over
// their rate above, continuous through m = 1.
void SecondOrderBasis(double m, double w0, double x, double& c, double& s) {
  const double alpha = m * w0;
  const double k2 = w0 * w0 * (1 - m * m);  // ωd², negative when overdamped
  const double k = std::sqrt(std::fabs(k2));
  const double kx = k * x;
  if (kx < 1e-4) {
    const double q = k2 * x * x;
    const double e = std::exp(-alpha * x);
    c = e * (1 - q / 2);
    s = e * x * (1 - q / 6);
  } else if (k2 > 0) {
    const double e = std::exp(-alpha * x);
    c = e * std::cos(kx);
    s = e * std::sin(kx) / k;
  } else {
    const double slow = std::exp((k - alpha) * x);
    const double fast = std::exp(-(k + alpha) * x);
    c = (slow + fast) / 2;
    s = (slow - fast) / (2 * k);
  }
}

// Second order, x = (ln m, ln ω0, u∞, a, b).
struct SecondOrderResidual : Functor {
  const Reduced* data;
  int inputs() const { return 5; }
  int values() const { return int(data->x.size()); }
  int operator()(const VectorXd& p, VectorXd& f) const {
    const double m = std::exp(p[0]);
    const double w0 = std::exp(p[1]);
    for (std::size_t i = 0; i < data->x.size(); ++i) {
      double c = 0;
      double s = 0;
      SecondOrderBasis(m, w0, data->x[i], c, s);
      f[Eigen::Index(i)] = p[2] + p[3] * c + p[4] * s - data->y[i];
    }
    return 0;
  }
};

struct Solution {
  bool converged = false;
  VectorXd p;
  MatrixXd covariance;
  double ssr = HUGE_VAL;
};

bool Converged(Eigen::LevenbergMarquardtSpace::Status status) {
  using namespace Eigen::LevenbergMarquardtSpace;
  switch (status) {
    case RelativeReductionTooSmall:
    case RelativeErrorTooSmall:
    case RelativeErrorAndReductionTooSmall:
    case CosinusTooSmall:
    case FtolTooSmall:
    case XtolTooSmall:
    case GtolTooSmall:
      return true;
    default:
      return false;
  }
}

// Runs the solver from p and gives the covariance of the result: the
// inverse normal matrix scaled by the residual's variance.
template <typename Residual, typename Jacobian>
Solution Solve(const Residual& residual, Jacobian& jacobian, VectorXd p) {
  Solution solution;
  Eigen::LevenbergMarquardt<Jacobian> lm(jacobian);
  lm.parameters.maxfev = 400 * int(p.size() + 1);
  lm.parameters.xtol = 1e-12;
  lm.parameters.ftol = 1e-12;
  const auto status = lm.minimize(p);
  if (!Converged(status) || !p.allFinite()) return solution;
  VectorXd f(residual.values());
  residual(p, f);
  MatrixXd j(residual.values(), residual.inputs());
  jacobian.df(p, j);
  const Eigen::Index n = f.size();
  const Eigen::Index k = p.size();
  const MatrixXd normal = j.transpose() * j;
  const Eigen::FullPivLU<MatrixXd> lu(normal);
  if (!lu.isInvertible()) return solution;
  solution.ssr = f.squaredNorm();
  solution.covariance = lu.inverse() * (solution.ssr / double(n - k));
  if (!solution.covariance.allFinite()) return solution;
  solution.p = p;
  solution.converged = true;
  return solution;
}

double Sd(const MatrixXd& covariance, int i) { return std::sqrt(std::max(0.0, covariance(i, i))); }

double Mean(const std::vector<double>& y, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += y[i];
  return to > from ? sum / double(to - from) : NAN;
}

// ln τ from the log-linear regression of ln|y - final| on x, over the
// samples well away from the final value; NaN when it gives no decay.
double LogLinearTau(const Reduced& r, double initial, double final) {
  const double change = initial - final;
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  std::size_t n = 0;
  for (std::size_t i = 0; i < r.x.size(); ++i) {
    const double d = (r.y[i] - final) / change;
    if (d < 0.1 || d > 1.5) continue;
    const double l = std::log(d);
    sx += r.x[i];
    sy += l;
    sxx += r.x[i] * r.x[i];
    sxy += r.x[i] * l;
    ++n;
  }
  if (n < 3) return NAN;
  const double slope = (double(n) * sxy - sx * sy) / (double(n) * sxx - sx * sx);
  return slope < 0 ? std::log(-1 / slope) : NAN;
}

// The linear coefficients of the second order for a given m and ω0, by
// linear least squares: (u∞, a, b), and the squared residual in ssr.
VectorXd SecondOrderLinear(const Reduced& r, double m, double w0, double& ssr) {
  const Eigen::Index n = Eigen::Index(r.x.size());
  MatrixXd a(n, 3);
  VectorXd y(n);
  for (Eigen::Index i = 0; i < n; ++i) {
    double c = 0;
    double s = 0;
    SecondOrderBasis(m, w0, r.x[std::size_t(i)], c, s);
    a(i, 0) = 1;
    a(i, 1) = c;
    a(i, 2) = s;
    y[i] = r.y[std::size_t(i)];
  }
  const VectorXd linear = a.colPivHouseholderQr().solve(y);
  ssr = (a * linear - y).squaredNorm();
  return linear;
}

// m and ω0 from the logarithmic decrement between extrema of the same sign
// and the time between them; false without two of them.
bool FromDecrement(const Reduced& r, double final, double& m, double& w0) {
  // Extrema between crossings of the final value, with a band of a
  // twentieth of the largest departure against the noise.
  double largest = 0;
  for (double y : r.y) largest = std::max(largest, std::fabs(y - final));
  const double band = 0.05 * largest;
  struct Extremum {
    double x, d;
  };
  std::vector<Extremum> extrema;
  int sign = 0;
  Extremum current{0, 0};
  std::size_t at = 0;  // the sample of the current lobe's extremum
  for (std::size_t i = 0; i < r.x.size(); ++i) {
    const double d = r.y[i] - final;
    const int s = d > band ? 1 : d < -band ? -1 : 0;
    if (s != 0 && s != sign) {
      // A lobe whose extremum is the record's start is the step's own
      // departure, no swing; the last lobe may be cut by the record's end.
      if (sign != 0 && at > 2) extrema.push_back(current);
      sign = s;
      current = {r.x[i], d};
      at = i;
    } else if (s != 0 && s == sign && std::fabs(d) > std::fabs(current.d)) {
      current = {r.x[i], d};
      at = i;
    }
  }
  if (extrema.size() < 2) return false;
  double decrement = 0;
  double period = 0;
  if (extrema.size() >= 3) {
    decrement = std::log(extrema[0].d / extrema[2].d);
    period = extrema[2].x - extrema[0].x;
  } else {
    decrement = 2 * std::log(std::fabs(extrema[0].d / extrema[1].d));
    period = 2 * (extrema[1].x - extrema[0].x);
  }
  if (!(decrement > 0) || !(period > 0)) return false;
  constexpr double kTwoPi = 2 * std::numbers::pi;
  m = decrement / std::sqrt(kTwoPi * kTwoPi + decrement * decrement);
  w0 = kTwoPi / period / std::sqrt(1 - m * m);
  return true;
}

CaptureFit Failed(FitModel model, std::string failure, std::size_t samples = 0) {
  CaptureFit fit;
  fit.model = model;
  fit.failure = std::move(failure);
  fit.samples = samples;
  return fit;
}

// The best converged solution from several starts.
template <typename Residual, typename Jacobian>
Solution Best(const Residual& residual, Jacobian& jacobian, const std::vector<VectorXd>& starts) {
  Solution best;
  for (const VectorXd& start : starts) {
    Solution solution = Solve(residual, jacobian, start);
    if (solution.converged && solution.ssr < best.ssr) best = std::move(solution);
  }
  return best;
}

// What every fit reports; the failure when the solver found nothing.
CaptureFit Fitted(FitModel model, const Solution& best, const Reduced& r) {
  const std::size_t n = r.x.size();
  if (!best.converged) return Failed(model, "l'ajustement ne converge pas", n);
  CaptureFit fit;
  fit.model = model;
  fit.converged = true;
  fit.samples = n;
  fit.rms = std::sqrt(best.ssr / double(n)) * r.half;
  return fit;
}

CaptureFit FitFirstOrder(const Reduced& r) {
  const std::size_t n = r.x.size();
  const std::size_t edge = std::max<std::size_t>(3, n / 20);
  const double final = Mean(r.y, n - edge, n);
  const double initial = Mean(r.y, 0, std::min<std::size_t>(3, n));
  FirstOrderResidual residual;
  residual.data = &r;
  std::vector<double> starts;
  const double logLinear = LogLinearTau(r, initial, final);
  if (!std::isnan(logLinear)) starts.push_back(logLinear);
  for (double tau : {0.3, 0.1, 1.0}) starts.push_back(std::log(tau));
  std::vector<VectorXd> points;
  for (double start : starts) points.push_back(VectorXd{{start, initial, final}});
  const Solution best = Best(residual, residual, points);
  CaptureFit fit = Fitted(FitModel::FirstOrder, best, r);
  if (!fit.converged) return fit;
  const double tau = std::exp(best.p[0]) * r.span;
  fit.tau = {tau, tau * Sd(best.covariance, 0)};
  fit.initial = {r.middle + best.p[1] * r.half, Sd(best.covariance, 1) * r.half};
  fit.final = {r.middle + best.p[2] * r.half, Sd(best.covariance, 2) * r.half};
  return fit;
}

CaptureFit FitSecondOrder(const Reduced& r) {
  const std::size_t n = r.x.size();
  const std::size_t edge = std::max<std::size_t>(3, n / 10);
  const double final = Mean(r.y, n - edge, n);
  // Starts: the decrement's, then overdamped and critical ones from the
  // first order's τ (the slow root 1/τ = ω0·(m − √(m² − 1))).
  std::vector<std::pair<double, double>> starts;
  double m = 0;
  double w0 = 0;
  if (FromDecrement(r, final, m, w0)) starts.push_back({m, w0});
  const CaptureFit first = FitFirstOrder(r);
  const double tau = first.converged ? first.tau.value / r.span : 0.3;
  for (double m0 : {1.0, 2.0, 5.0, 0.5})
    starts.push_back({m0, 1 / (tau * (m0 >= 1 ? m0 - std::sqrt(m0 * m0 - 1) : m0))});
  SecondOrderResidual residual;
  residual.data = &r;
  Eigen::NumericalDiff<SecondOrderResidual> jacobian(residual);
  // The solver runs from the two starts whose linear coefficients already
  // fit best: a fit in a few tens of milliseconds instead of a hundred.
  std::vector<std::pair<double, VectorXd>> ranked;
  for (const auto& [m0, w00] : starts) {
    if (!(m0 > 0) || !(w00 > 0) || !std::isfinite(w00)) continue;
    double ssr = 0;
    const VectorXd linear = SecondOrderLinear(r, m0, w00, ssr);
    if (!std::isfinite(ssr)) continue;
    ranked.push_back(
        {ssr, VectorXd{{std::log(m0), std::log(w00), linear[0], linear[1], linear[2]}}});
  }
  std::sort(ranked.begin(), ranked.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<VectorXd> points;
  for (std::size_t k = 0; k < std::min<std::size_t>(2, ranked.size()); ++k)
    points.push_back(ranked[k].second);
  const Solution best = Best(residual, jacobian, points);
  CaptureFit fit = Fitted(FitModel::SecondOrder, best, r);
  if (!fit.converged) return fit;
  const MatrixXd& cov = best.covariance;
  const double fm = std::exp(best.p[0]);
  const double fw0 = std::exp(best.p[1]) / r.span;
  fit.m = {fm, fm * Sd(cov, 0)};
  fit.omega0 = {fw0, fw0 * Sd(cov, 1)};
  fit.covarianceMOmega0 = fm * fw0 * cov(0, 1);
  fit.final = {r.middle + best.p[2] * r.half, Sd(cov, 2) * r.half};
  fit.a = best.p[3] * r.half;
  fit.b = best.p[4] * r.half / r.span;
  if (std::fabs(fm - 1) <= fit.m.uncertainty)
    fit.regime = FitRegime::Critical;
  else
    fit.regime = fm < 1 ? FitRegime::Underdamped : FitRegime::Overdamped;
  if (fm < 1) {
    const double period = 2 * std::numbers::pi / (fw0 * std::sqrt(1 - fm * fm));
    // ln T = const − ln ω0 − ½·ln(1 − m²), in the fitted ln m and ln ω0.
    const double dm = fm * fm / (1 - fm * fm);
    const double var = cov(1, 1) + dm * dm * cov(0, 0) - 2 * dm * cov(0, 1);
    fit.period = {period, period * std::sqrt(std::max(0.0, var))};
  }
  return fit;
}

}  // namespace

CaptureFit FitStep(const std::vector<CapturePoint>& samples, double t0, FitModel model) {
  const auto first = std::upper_bound(samples.begin(), samples.end(), t0,
                                      [](double t, const CapturePoint& p) { return t < p.t; });
  const std::size_t available = std::size_t(samples.end() - first);
  const std::size_t fewest = model == FitModel::FirstOrder ? 8 : 12;
  if (!std::isfinite(t0) || available < fewest)
    return Failed(model, "trop peu de points après l'échelon", available);
  Reduced r;
  const std::size_t stride = (available + kFitPoints - 1) / kFitPoints;
  double low = HUGE_VAL;
  double high = -HUGE_VAL;
  for (auto p = first; p < samples.end();
       p += std::ptrdiff_t(std::min<std::size_t>(stride, std::size_t(samples.end() - p)))) {
    r.x.push_back(p->t - t0);
    r.y.push_back(p->v);
    low = std::min(low, p->v);
    high = std::max(high, p->v);
  }
  if (!(high > low)) return Failed(model, "la voie ne varie pas après l'échelon", r.x.size());
  r.span = r.x.back();
  r.middle = (high + low) / 2;
  r.half = (high - low) / 2;
  for (double& x : r.x) x /= r.span;
  for (double& y : r.y) y = (y - r.middle) / r.half;
  return model == FitModel::FirstOrder ? FitFirstOrder(r) : FitSecondOrder(r);
}

CaptureFit FitCapture(const Capture& capture, FitModel model) {
  if (capture.channel >= capture.channels.size())
    return Failed(model, "la capture n'a pas de voie");
  return FitStep(capture.channels[capture.channel].fitSamples, StepInstant(capture), model);
}

double FittedValueAt(const CaptureFit& fit, double t) {
  if (!fit.converged || t < 0) return NAN;
  if (fit.model == FitModel::FirstOrder)
    return fit.final.value + (fit.initial.value - fit.final.value) * std::exp(-t / fit.tau.value);
  double c = 0;
  double s = 0;
  SecondOrderBasis(fit.m.value, fit.omega0.value, t, c, s);
  return fit.final.value + fit.a * c + fit.b * s;
}

FittedValue CapacitanceFromFit(const CaptureFit& fit, double R) {
  if (!fit.converged || fit.model != FitModel::FirstOrder || !(R > 0)) return {};
  return {fit.tau.value / R, fit.tau.uncertainty / R};
}

FittedValue InductanceFromFit(const CaptureFit& fit, double R) {
  if (!fit.converged || fit.model != FitModel::FirstOrder || !(R > 0)) return {};
  return {fit.tau.value * R, fit.tau.uncertainty * R};
}

RlcFromFit RlcValuesFromFit(const CaptureFit& fit, double R) {
  if (!fit.converged || fit.model != FitModel::SecondOrder || !(R > 0)) return {};
  const double m = fit.m.value;
  const double w0 = fit.omega0.value;
  // Relative variances: ln L = ln R − ln 2 − ln m − ln ω0 and
  // ln C = ln 2 + ln m − ln R − ln ω0.
  const double vm = std::pow(fit.m.uncertainty / m, 2);
  const double vw = std::pow(fit.omega0.uncertainty / w0, 2);
  const double cmw = fit.covarianceMOmega0 / (m * w0);
  RlcFromFit values;
  values.L.value = R / (2 * m * w0);
  values.L.uncertainty = values.L.value * std::sqrt(std::max(0.0, vm + vw + 2 * cmw));
  values.C.value = 2 * m / (R * w0);
  values.C.uncertainty = values.C.value * std::sqrt(std::max(0.0, vm + vw - 2 * cmw));
  return values;
}

}  // namespace model
