#include "model/step_measures.h"

#include <cmath>
#include <numbers>

#include "model/noise_floor.h"

namespace model {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Builds one row: texts from the numbers, a missing reading or theory
// written with the text given for it.
class Rows {
 public:
  Rows(const ScreenTrace& trace, double noiseScale) : trace_(trace), noiseScale_(noiseScale) {}

  // The reference returned is good only until the next Add, which may move the rows in memory.
  Measure& Add(MeasureKind kind, MeasureUnit unit, std::string name) {
    Measure& row = rows_.emplace_back();
    row.kind = kind;
    row.unit = unit;
    row.name = std::move(name);
    return row;
  }

  /// Sets the reading and the theory of the last row, and their gap. A
  /// value in the channel's unit below the rounding noise is 0.
  void Fill(double onScreen, const char* missingReading, double theory, const char* missingTheory) {
    Measure& row = rows_.back();
    if (row.unit == MeasureUnit::Volt || row.unit == MeasureUnit::Ampere) {
      onScreen = WithoutNoise(onScreen, noiseScale_);
      theory = WithoutNoise(theory, noiseScale_);
    }
    row.onScreen = std::isfinite(onScreen) ? onScreen : kNaN;
    row.theory = std::isfinite(theory) ? theory : kNaN;
    row.onScreenText = std::isfinite(onScreen) ? MeasureText(onScreen, row.unit) : missingReading;
    row.theoryText = std::isfinite(theory) ? MeasureText(theory, row.unit) : missingTheory;
    row.gapText = GapText(onScreen, theory);
  }

  /// A row that does not apply to the channel.
  void NotApplicable() { Fill(kNaN, kNoReading, kNaN, kNotApplicable); }

  /// Makes the last row a time row read between two entries (-1 for none),
  /// where its cursors go.
  void Between(int entryA, int entryB) {
    Measure& row = rows_.back();
    row.timeRow = true;
    if (entryA < 0 || entryB < 0) return;
    row.cursorA = trace_.Time(entryA);
    row.cursorB = trace_.Time(entryB);
  }

  /// The time from one entry to another as the cursors read it, NaN when
  /// either is none.
  double Duration(int from, int to) const {
    return from < 0 || to < 0 ? kNaN : trace_.Time(to) - trace_.Time(from);
  }

  /// The value shown at an entry, NaN when none or off the screen.
  double ValueAt(int entry) const {
    if (entry < 0 || !trace_.RowShown(trace_.Row(entry))) return kNaN;
    return trace_.ValueAt(entry);
  }

  // Moves the rows out, so it is called last.
  std::vector<Measure> Take() { return std::move(rows_); }

 private:
  const ScreenTrace& trace_;
  double noiseScale_;
  std::vector<Measure> rows_;
};

// The value at the screen's start, and the final value where the screen
// shows the curve settled on it.
void AddEndValues(Rows& rows, const ScreenTrace& trace, const StepResponse& r, MeasureUnit unit,
                  bool withInitial) {
  if (withInitial) {
    rows.Add(MeasureKind::InitialValue, unit, "Valeur initiale");
    rows.Fill(rows.ValueAt(trace.LastEntry() < 0 ? -1 : 0), kOffScreen, r.initial, kNoReading);
  }
  rows.Add(MeasureKind::FinalValue, unit, "Valeur finale (fin de l'écran)");
  rows.Fill(rows.ValueAt(SettledEnd(trace, r.final)), kOffScreen, r.final, kNoReading);
}

void AddFirstOrder(Rows& rows, const ScreenTrace& trace, const StepResponse& r, MeasureUnit unit) {
  AddEndValues(rows, trace, r, unit, true);
  const double change = r.Change();
  const bool rising = change > 0;
  const auto crossing = [&](double fraction) {
    return FirstCrossing(trace, r.initial + fraction * change, rising);
  };
  static constexpr struct {
    MeasureKind kind;
    int n;
    const char* name;
  } kTimeConstants[] = {{MeasureKind::Tau, 1, "τ (63,2 %)"},
                        {MeasureKind::ThreeTau, 3, "3τ (95,0 %)"},
                        {MeasureKind::FiveTau, 5, "5τ (99,3 %)"}};
  for (const auto& row : kTimeConstants) {
    rows.Add(row.kind, MeasureUnit::Second, row.name);
    if (change == 0) {
      rows.NotApplicable();
      continue;
    }
    const int reached = crossing(FractionAtTimeConstants(row.n));
    rows.Fill(rows.Duration(0, reached), kOffScreen, row.n * r.tau, kNoReading);
    rows.Between(0, reached);
  }
  rows.Add(MeasureKind::RiseTime, MeasureUnit::Second,
           change < 0 ? "Temps de descente 10 %–90 %" : "Temps de montée 10 %–90 %");
  if (change == 0) {
    rows.NotApplicable();
    return;
  }
  const int from = crossing(0.1), to = crossing(0.9);
  rows.Fill(rows.Duration(from, to), kOffScreen, r.tau * std::log(9.0), kNoReading);
  rows.Between(from, to);
}

std::string RegimeText(const StepResponse& r) {
  const char* name = "pseudo-périodique";
  if (r.regime == StepResponse::Regime::Critical) name = "critique";
  if (r.regime == StepResponse::Regime::Overdamped) name = "apériodique";
  return std::string(name) + " (m = " + MeasureText(r.m, MeasureUnit::None) + ")";
}

// The first three extrema of the second order, in theory and on the screen.
struct Extrema {
  std::vector<double> times;           // theory
  std::vector<ScreenExtremum> screen;  // as drawn
  bool oscillates = false;             // underdamped, with three in theory

  int Entry(std::size_t n) const { return n < screen.size() ? screen[n].Middle() : -1; }
  double Theory(std::size_t n) const { return n < times.size() ? times[n] : kNaN; }
};

void AddRegime(Rows& rows, const StepResponse& r) {
  Measure& regime = rows.Add(MeasureKind::Regime, MeasureUnit::None, "Régime");
  rows.Fill(kNaN, kNoReading, kNaN, kNoReading);
  regime.theory = r.m;
  regime.theoryText = RegimeText(r);
}

// The first overshoot in % of the change, and its instant.
void AddOvershoot(Rows& rows, const StepResponse& r, const Extrema& extrema) {
  const double change = r.Change();
  // Where the theory has no extremum, the screen shows none either.
  const char* missing = extrema.times.empty() ? kNone : kOffScreen;
  const auto percent = [&](double value) { return (value - r.final) / change * 100; };
  rows.Add(MeasureKind::Overshoot, MeasureUnit::Percent, "Premier dépassement");
  if (change == 0) {
    rows.NotApplicable();
  } else {
    rows.Fill(percent(rows.ValueAt(extrema.Entry(0))), missing, percent(r.Value(extrema.Theory(0))),
              kNone);
  }
  rows.Add(MeasureKind::OvershootTime, MeasureUnit::Second, "Instant du premier dépassement");
  if (change == 0) {
    rows.NotApplicable();
    return;
  }
  rows.Fill(rows.Duration(0, extrema.Entry(0)), missing, extrema.Theory(0), kNone);
  if (!extrema.times.empty()) rows.Between(0, extrema.Entry(0));
}

// From the first to the third extremum, and its inverse.
void AddPseudoPeriod(Rows& rows, const StepResponse& r, const Extrema& extrema) {
  const double period = 2 * std::numbers::pi / r.q;
  const double screenPeriod = rows.Duration(extrema.Entry(0), extrema.Entry(2));
  rows.Add(MeasureKind::PseudoPeriod, MeasureUnit::Second, "Pseudo-période T");
  if (extrema.oscillates) {
    rows.Fill(screenPeriod, kOffScreen, period, kNoReading);
    rows.Between(extrema.Entry(0), extrema.Entry(2));
  } else {
    rows.NotApplicable();
  }
  rows.Add(MeasureKind::Frequency, MeasureUnit::Hertz, "Fréquence 1/T");
  if (extrema.oscillates) {
    rows.Fill(1 / screenPeriod, kOffScreen, 1 / period, kNoReading);
    rows.Between(extrema.Entry(0), extrema.Entry(2));
  } else {
    rows.NotApplicable();
  }
}

// Two successive swings, peak to peak, shrink by e^(delta/2): no final value
// needs to be drawn to read it.
void AddDecrement(Rows& rows, const StepResponse& r, const Extrema& extrema) {
  double screenDecrement = kNaN;
  if (extrema.screen.size() == 3) {
    const double v0 = rows.ValueAt(extrema.Entry(0)), v1 = rows.ValueAt(extrema.Entry(1)),
                 v2 = rows.ValueAt(extrema.Entry(2));
    screenDecrement = 2 * std::log(std::fabs(v0 - v1) / std::fabs(v1 - v2));
  }
  const double decrement = -r.p * 2 * std::numbers::pi / r.q;
  rows.Add(MeasureKind::LogDecrement, MeasureUnit::None, "Décrément logarithmique δ");
  if (extrema.oscillates)
    rows.Fill(screenDecrement, kOffScreen, decrement, kNoReading);
  else
    rows.NotApplicable();
  rows.Add(MeasureKind::DampingFromDecrement, MeasureUnit::None, "m déduit de δ");
  const auto damping = [](double delta) {
    return delta / std::sqrt(4 * std::numbers::pi * std::numbers::pi + delta * delta);
  };
  if (extrema.oscillates)
    rows.Fill(damping(screenDecrement), kOffScreen, r.m, kNoReading);
  else
    rows.NotApplicable();
}

void AddSettling(Rows& rows, const ScreenTrace& trace, const StepResponse& r) {
  rows.Add(MeasureKind::SettlingTime, MeasureUnit::Second, "Temps de réponse à 5 %");
  const double change = r.Change();
  if (change == 0) {
    rows.NotApplicable();
    return;
  }
  const double band = kSettlingBand * std::fabs(change);
  const int settled = ScreenSettling(trace, r.final, band);
  rows.Fill(rows.Duration(0, settled), kOffScreen, SettlingTime(r, band), kNoReading);
  rows.Between(0, settled);
}

void AddSecondOrder(Rows& rows, const ScreenTrace& trace, const StepResponse& r, MeasureUnit unit) {
  AddRegime(rows, r);
  AddEndValues(rows, trace, r, unit, false);
  Extrema extrema{ExtremumTimes(r, 3), ScreenExtrema(trace, 3)};
  extrema.oscillates = r.regime == StepResponse::Regime::Underdamped && extrema.times.size() == 3;
  AddOvershoot(rows, r, extrema);
  AddPseudoPeriod(rows, r, extrema);
  AddDecrement(rows, r, extrema);
  AddSettling(rows, trace, r);
}

}  // namespace

// Gives about 0.632, 0.950 and 0.993 for n = 1, 3 and 5, the percentages named in the row titles.
double FractionAtTimeConstants(int n) { return 1 - std::exp(-n); }

std::vector<Measure> Measurements(const CircuitState& state, CircuitKind kind, Channel channel,
                                  const ScreenTrace& trace) {
  const StepResponse response = ResponseOf(state, kind, channel);
  const bool current = IsCurrent(channel);
  Rows rows(trace, NoiseScale(state, kind, current));
  const MeasureUnit unit = current ? MeasureUnit::Ampere : MeasureUnit::Volt;
  if (kind == CircuitKind::RLC)
    AddSecondOrder(rows, trace, response, unit);
  else
    AddFirstOrder(rows, trace, response, unit);
  return rows.Take();
}

}  // namespace model
