#include "model/curve_tables.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/fast_rounding.h"

namespace model {

CurveTables Curves;

namespace {

// Rows that cannot be stored are held this far off the screen on their side;
// far enough from any screen, close enough that sums of rows stay in range.
constexpr std::int32_t kAboveScreen = -(1 << 30);
constexpr std::int32_t kBelowScreen = 1 << 30;

enum Channel { kE, kUc, kUc0, kI, kRI, kLI, kI0, kChannelCount };

// A whole row, possibly far beyond the 32-bit range, held off the screen
// when it cannot be stored. The row goes to an integer through a double
// (exact within the range): a long double converts through the x87 control
// word, which made the tabulation several times slower.
template <typename Real>
std::int32_t HeldRow(Real whole) {
  if (std::isnan(whole)) return kBelowScreen;
  if (whole < std::numeric_limits<std::int32_t>::min()) return kAboveScreen;
  if (whole > std::numeric_limits<std::int32_t>::max()) return kBelowScreen;
  return static_cast<std::int32_t>(static_cast<double>(whole));
}

// Screen rows of volts and amperes around the zero row.
template <typename Real>
struct Scale {
  Real zero;
  Real voltsToRows;
  Real ampsToRows;

  Real Voltage(Real v) const { return zero - voltsToRows * v; }
  Real Current(Real c) const { return zero - ampsToRows * c; }
};

template <typename Real>
Scale<Real> MakeScale(const TabulationSettings& t, std::int64_t zero) {
  const Real k = static_cast<Real>(t.Echelle_Verticale) * static_cast<Real>(t.Vernier_Tension);
  return {static_cast<Real>(zero), k, static_cast<Real>(t.Gain_Sonde) * k};
}

// e^(-t/tau) of a first-order circuit at column i.
template <typename Real>
Real FirstOrderDecay(const TabulationSettings& t, int i, double tau) {
  const Real span = -static_cast<Real>(t.vernierTemps) / 100 * static_cast<Real>(t.Duree_Ecran);
  return std::exp(span * (static_cast<Real>(i) / (static_cast<Real>(t.width) * tau)));
}

// rate × t at column i, the time formed from whole products so that every
// exponent and angle of the second-order circuit sees the same t.
template <typename Real>
Real TimesRate(const TabulationSettings& t, int i, double rate) {
  const std::int64_t ticks = static_cast<std::int64_t>(t.vernierTemps) * i;
  const std::int64_t columns = std::int64_t{100} * t.width;
  return static_cast<Real>(ticks) * static_cast<Real>(t.Duree_Ecran) * static_cast<Real>(rate) /
         static_cast<Real>(columns);
}

// Unrounded rows of one sample. The RLC Courbe_LI is a sum of rounded rows
// and is left to the caller; its slot gets the zero row meanwhile.
template <typename Real>
void SampleRows(const CircuitState& s, CircuitKind kind, const TabulationSettings& t,
                const Scale<Real>& scale, int i, Real (&rows)[kChannelCount]) {
  const Real E = s.Valeur_E;
  const Real R = s.Valeur_R;
  const Real i0 = s.Valeur_i0;
  const Real uc0 = s.Valeur_uc0;
  rows[kE] = scale.Voltage(E);
  switch (kind) {
    case CircuitKind::RL: {
      const Real e = FirstOrderDecay<Real>(t, i, s.Constante_LsurR);
      rows[kUc0] = scale.zero;
      rows[kUc] = scale.zero;
      rows[kI0] = scale.Current(i0);
      rows[kLI] = scale.Voltage((E - R * i0) * e);
      rows[kI] = scale.Current(E / R + (i0 - E / R) * e);
      rows[kRI] = scale.Voltage(E + (R * i0 - E) * e);
      return;
    }
    case CircuitKind::RC: {
      const Real e = FirstOrderDecay<Real>(t, i, s.Constante_RC);
      rows[kI0] = scale.zero;
      rows[kLI] = scale.zero;
      rows[kUc0] = scale.Voltage(uc0);
      rows[kUc] = scale.Voltage(E + (uc0 - E) * e);
      rows[kI] = scale.Current((E - uc0) / R * e);
      rows[kRI] = scale.Voltage((E - uc0) * e);
      return;
    }
    case CircuitKind::RLC:
      break;
  }
  rows[kUc0] = scale.Voltage(uc0);
  rows[kI0] = scale.Current(i0);
  const Real C = s.Valeur_C;
  Real uc;
  Real current;
  if (s.Coeff_m > 1.0) {
    const Real r1 = s.Racine_r1;
    const Real r2 = s.Racine_r2;
    const Real e1 = std::exp(TimesRate<Real>(t, i, s.Racine_r1));
    const Real e2 = std::exp(TimesRate<Real>(t, i, s.Racine_r2));
    uc = E + s.Constante_C1 * e1 + s.Constante_C2 * e2;
    current = C * r1 * r2 * (E - uc0) / (r1 - r2) * (e1 - e2);
  } else if (s.Coeff_m == 1.0) {
    const Real w0 = s.Coeff_w0;
    const Real time = TimesRate<Real>(t, i, 1.0);
    const Real rising = std::exp(TimesRate<Real>(t, i, s.Racine_r1));
    const Real falling = std::exp(TimesRate<Real>(t, i, -s.Coeff_w0));
    uc = E + (s.Constante_C1 * time + s.Constante_C2) * rising;
    current = C * w0 * w0 * (E - uc0) * time * falling;
  } else {
    const Real alpha = s.Coeff_Alpha;
    const Real beta = s.Coeff_Beta;
    const Real A = s.Amplitude_A;
    const Real envelope = std::exp(TimesRate<Real>(t, i, s.Coeff_Alpha));
    const Real angle = TimesRate<Real>(t, i, s.Coeff_Beta) + s.Phase_Phi;
    uc = E + A * envelope * std::cos(angle);
    current = C * A * envelope * (alpha * std::cos(angle) - beta * std::sin(angle));
  }
  rows[kUc] = scale.Voltage(uc);
  rows[kI] = scale.Current(current);
  rows[kRI] = scale.Voltage(R * current);
  rows[kLI] = scale.zero;
}

// The rows of one sample as they are stored, from the rows rounded but not
// yet held. The RLC Courbe_LI is Kirchhoff on the rounded rows, uL = E - uR
// - uc with the zero row counted once for each row subtracted, summed before
// any row is held so that rows far off the screen still give the inductor
// row; a long double holds every whole row up to 2^64 and their sums exactly.
template <typename Real>
void HoldRows(const Real (&whole)[kChannelCount], CircuitKind kind, std::int64_t zero,
              std::int32_t (&held)[kChannelCount]) {
  for (int c = 0; c < kChannelCount; ++c) held[c] = HeldRow(whole[c]);
  if (kind == CircuitKind::RLC) {
    const long double sum = static_cast<long double>(whole[kE]) - whole[kRI] - whole[kUc] +
                            2 * static_cast<long double>(zero);
    held[kLI] = HeldRow(sum);
  }
}

}  // namespace

std::int32_t RowFromValue(double row) { return HeldRow(NearestEven(row)); }

void Tabulate(const CircuitState& state, CircuitKind kind, const TabulationSettings& settings,
              CurveTables& tables) {
  const std::int64_t zero = settings.height / 2 + std::int64_t{settings.Decalage_Vertical};
  const Scale<double> scale = MakeScale<double>(settings, zero);
  const Scale<long double> wideScale = MakeScale<long double>(settings, zero);
  CurveTable* const table[kChannelCount] = {&tables.Courbe_E, &tables.Courbe_Uc, &tables.Courbe_Uc0,
                                            &tables.Courbe_I, &tables.Courbe_RI, &tables.Courbe_LI,
                                            &tables.Courbe_I0};
  // The order each circuit writes its entries in, after Courbe_E.
  static constexpr Channel kOrder[3][kChannelCount - 1] = {{kUc0, kUc, kI0, kLI, kI, kRI},
                                                           {kI0, kLI, kUc0, kUc, kI, kRI},
                                                           {kUc0, kI0, kUc, kI, kRI, kLI}};
  const Channel(&order)[kChannelCount - 1] = kOrder[static_cast<int>(kind)];

  const std::int64_t last =
      std::min<std::int64_t>(std::int64_t{settings.width} + 10, kCurveEntries - 1);
  for (int i = 0; i <= last; ++i) {
    double rows[kChannelCount];
    SampleRows(state, kind, settings, scale, i, rows);
    // A sample whose double arithmetic ran into an infinity (a huge E, say)
    // is evaluated again in the wider type, where the same products stay
    // finite and the row lands on the correct side of the screen.
    std::int32_t held[kChannelCount];
    bool finite = true;
    for (int c = 0; c < kChannelCount; ++c) finite = finite && std::isfinite(rows[c]);
    if (finite) {
      double whole[kChannelCount];
      for (int c = 0; c < kChannelCount; ++c) whole[c] = NearestEven(rows[c]);
      HoldRows(whole, kind, zero, held);
    } else {
      long double wideRows[kChannelCount];
      SampleRows(state, kind, settings, wideScale, i, wideRows);
      long double whole[kChannelCount];
      for (int c = 0; c < kChannelCount; ++c) {
        whole[c] = std::isfinite(rows[c]) ? NearestEven(rows[c]) : std::nearbyint(wideRows[c]);
      }
      HoldRows(whole, kind, zero, held);
    }
    (*table[kE])[i] = held[kE];
    for (Channel c : order) (*table[c])[i] = held[c];
  }
}

}  // namespace model
