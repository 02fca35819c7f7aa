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

// The rows of one sample, indexed by channel.
template <typename Real>
struct Rows {
  Real at[kChannelCount];
  Real& operator[](Channel c) { return at[static_cast<int>(c)]; }
  const Real& operator[](Channel c) const { return at[static_cast<int>(c)]; }
};

template <typename Real>
void RlRows(const CircuitState& s, const TabulationSettings& t, const Scale<Real>& scale, int i,
            Rows<Real>& rows) {
  const Real E = s.Valeur_E, R = s.Valeur_R, i0 = s.Valeur_i0;
  const Real e = FirstOrderDecay<Real>(t, i, s.Constante_LsurR);
  rows[Channel::Uc0] = scale.zero;
  rows[Channel::Uc] = scale.zero;
  rows[Channel::I0] = scale.Current(i0);
  rows[Channel::LI] = scale.Voltage((E - R * i0) * e);
  rows[Channel::I] = scale.Current(E / R + (i0 - E / R) * e);
  rows[Channel::RI] = scale.Voltage(E + (R * i0 - E) * e);
}

template <typename Real>
void RcRows(const CircuitState& s, const TabulationSettings& t, const Scale<Real>& scale, int i,
            Rows<Real>& rows) {
  const Real E = s.Valeur_E, R = s.Valeur_R, uc0 = s.Valeur_uc0;
  const Real e = FirstOrderDecay<Real>(t, i, s.Constante_RC);
  rows[Channel::I0] = scale.zero;
  rows[Channel::LI] = scale.zero;
  rows[Channel::Uc0] = scale.Voltage(uc0);
  rows[Channel::Uc] = scale.Voltage(E + (uc0 - E) * e);
  rows[Channel::I] = scale.Current((E - uc0) / R * e);
  rows[Channel::RI] = scale.Voltage((E - uc0) * e);
}

// uc and the current of the RLC at column i, in the case of m.
template <typename Real>
struct SecondOrderSample {
  Real uc;
  Real current;
};

template <typename Real>
SecondOrderSample<Real> SecondOrderAt(const CircuitState& s, const TabulationSettings& t, int i) {
  const Real E = s.Valeur_E, uc0 = s.Valeur_uc0, C = s.Valeur_C;
  if (s.Coeff_m > 1.0) {
    const Real r1 = s.Racine_r1;
    const Real r2 = s.Racine_r2;
    const Real e1 = std::exp(TimesRate<Real>(t, i, s.Racine_r1));
    const Real e2 = std::exp(TimesRate<Real>(t, i, s.Racine_r2));
    return {E + s.Constante_C1 * e1 + s.Constante_C2 * e2,
            C * r1 * r2 * (E - uc0) / (r1 - r2) * (e1 - e2)};
  }
  if (s.Coeff_m == 1.0) {
    const Real w0 = s.Coeff_w0;
    const Real time = TimesRate<Real>(t, i, 1.0);
    const Real rising = std::exp(TimesRate<Real>(t, i, s.Racine_r1));
    const Real falling = std::exp(TimesRate<Real>(t, i, -s.Coeff_w0));
    return {E + (s.Constante_C1 * time + s.Constante_C2) * rising,
            C * w0 * w0 * (E - uc0) * time * falling};
  }
  const Real alpha = s.Coeff_Alpha;
  const Real beta = s.Coeff_Beta;
  const Real A = s.Amplitude_A;
  const Real envelope = std::exp(TimesRate<Real>(t, i, s.Coeff_Alpha));
  const Real angle = TimesRate<Real>(t, i, s.Coeff_Beta) + s.Phase_Phi;
  return {E + A * envelope * std::cos(angle),
          C * A * envelope * (alpha * std::cos(angle) - beta * std::sin(angle))};
}

// The RLC Courbe_LI is a sum of rounded rows and is left to the caller; its
// slot gets the zero row meanwhile.
template <typename Real>
void RlcRows(const CircuitState& s, const TabulationSettings& t, const Scale<Real>& scale, int i,
             Rows<Real>& rows) {
  rows[Channel::Uc0] = scale.Voltage(s.Valeur_uc0);
  rows[Channel::I0] = scale.Current(s.Valeur_i0);
  const SecondOrderSample<Real> sample = SecondOrderAt<Real>(s, t, i);
  rows[Channel::Uc] = scale.Voltage(sample.uc);
  rows[Channel::I] = scale.Current(sample.current);
  rows[Channel::RI] = scale.Voltage(static_cast<Real>(s.Valeur_R) * sample.current);
  rows[Channel::LI] = scale.zero;
}

// Unrounded rows of one sample.
template <typename Real>
void SampleRows(const CircuitState& s, CircuitKind kind, const TabulationSettings& t,
                const Scale<Real>& scale, int i, Rows<Real>& rows) {
  rows[Channel::E] = scale.Voltage(s.Valeur_E);
  switch (kind) {
    case CircuitKind::RL:
      return RlRows(s, t, scale, i, rows);
    case CircuitKind::RC:
      return RcRows(s, t, scale, i, rows);
    case CircuitKind::RLC:
      break;
  }
  RlcRows(s, t, scale, i, rows);
}

// The rows of one sample as they are stored, from the rows rounded but not
// yet held. The RLC Courbe_LI is Kirchhoff on the rounded rows, uL = E - uR
// - uc with the zero row counted once for each row subtracted, summed before
// any row is held so that rows far off the screen still give the inductor
// row; a long double holds every whole row up to 2^64 and their sums exactly.
template <typename Real>
void HoldRows(const Rows<Real>& whole, CircuitKind kind, std::int64_t zero,
              Rows<std::int32_t>& held) {
  for (const Channel c : kChannels) held[c] = HeldRow(whole[c]);
  if (kind == CircuitKind::RLC) {
    const long double sum = static_cast<long double>(whole[Channel::E]) - whole[Channel::RI] -
                            whole[Channel::Uc] + 2 * static_cast<long double>(zero);
    held[Channel::LI] = HeldRow(sum);
  }
}

}  // namespace

CurveTable& CurveTables::Of(Channel channel) {
  switch (channel) {
    case Channel::E:
      return Courbe_E;
    case Channel::I:
      return Courbe_I;
    case Channel::RI:
      return Courbe_RI;
    case Channel::LI:
      return Courbe_LI;
    case Channel::I0:
      return Courbe_I0;
    case Channel::Uc:
      return Courbe_Uc;
    case Channel::Uc0:
      break;
  }
  return Courbe_Uc0;
}

const CurveTable& CurveTables::Of(Channel channel) const {
  return const_cast<CurveTables&>(*this).Of(channel);
}

std::int32_t RowFromValue(double row) { return HeldRow(NearestEven(row)); }

void Tabulate(const CircuitState& state, CircuitKind kind, const TabulationSettings& settings,
              CurveTables& tables) {
  const std::int64_t zero = settings.height / 2 + std::int64_t{settings.Decalage_Vertical};
  const Scale<double> scale = MakeScale<double>(settings, zero);
  const Scale<long double> wideScale = MakeScale<long double>(settings, zero);
  Rows<CurveTable*> table;
  for (const Channel c : kChannels) table[c] = &tables.Of(c);
  // The order each circuit writes its entries in, after Courbe_E.
  using enum Channel;
  static constexpr Channel kOrder[3][kChannelCount - 1] = {
      {Uc0, Uc, I0, LI, I, RI}, {I0, LI, Uc0, Uc, I, RI}, {Uc0, I0, Uc, I, RI, LI}};
  const Channel(&order)[kChannelCount - 1] = kOrder[static_cast<int>(kind)];

  const std::int64_t last =
      std::min<std::int64_t>(std::int64_t{settings.width} + 10, kCurveEntries - 1);
  for (int i = 0; i <= last; ++i) {
    Rows<double> rows;
    SampleRows(state, kind, settings, scale, i, rows);
    // A sample whose double arithmetic ran into an infinity (a huge E, say)
    // is evaluated again in the wider type, where the same products stay
    // finite and the row lands on the correct side of the screen.
    Rows<std::int32_t> held;
    bool finite = true;
    for (const Channel c : kChannels) finite = finite && std::isfinite(rows[c]);
    if (finite) {
      Rows<double> whole;
      for (const Channel c : kChannels) whole[c] = NearestEven(rows[c]);
      HoldRows(whole, kind, zero, held);
    } else {
      Rows<long double> wideRows;
      SampleRows(state, kind, settings, wideScale, i, wideRows);
      Rows<long double> whole;
      for (const Channel c : kChannels)
        whole[c] = std::isfinite(rows[c]) ? NearestEven(rows[c]) : std::nearbyint(wideRows[c]);
      HoldRows(whole, kind, zero, held);
    }
    (*table[E])[i] = held[E];
    for (const Channel c : order) (*table[c])[i] = held[c];
  }
}

}  // namespace model
