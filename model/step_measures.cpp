#include "model/step_measures.h"

#include <cmath>
#include <numbers>

namespace model {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

MeasureUnit UnitOf(Channel channel) {
  return IsCurrent(channel) ? MeasureUnit::Ampere : MeasureUnit::Volt;
}

// Builds one row: texts from the numbers, a missing reading or theory
// written with the text given for it.
class Rows {
 public:
  explicit Rows(const ScreenTrace& trace) : trace_(trace) {}

  Measure& Add(MeasureKind kind, MeasureUnit unit, std::string name) {
    Measure& row = rows_.emplace_back();
    row.kind = kind;
    row.unit = unit;
    row.name = std::move(name);
    return row;
  }

  /// Sets the reading and the theory of the last row, and their gap.
  void Fill(double onScreen, const char* missingReading, double theory, const char* missingTheory) {
    Measure& row = rows_.back();
    row.onScreen = std::isfinite(onScreen) ? onScreen : kNaN;
    row.theory = std::isfinite(theory) ? theory : kNaN;
    row.onScreenText = std::isfinite(onScreen) ? MeasureText(onScreen, row.unit) : missingReading;
    row.theoryText = std::isfinite(theory) ? MeasureText(theory, row.unit) : missingTheory;
    row.gapText = GapText(onScreen, theory);
  }

  /// A row that does not apply to the channel.
  void NotApplicable() { Fill(kNaN, kNoReading, kNaN, kNotApplicable); }

  void Cursors(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return;
    rows_.back().cursorA = a;
    rows_.back().cursorB = b;
  }

  /// The time of an entry, NaN for none.
  double Time(int entry) const { return entry < 0 ? kNaN : trace_.Time(entry); }

  /// The value shown at an entry, NaN when none or off the screen.
  double ValueAt(int entry) const {
    if (entry < 0 || !trace_.RowShown((*trace_.rows)[static_cast<std::size_t>(entry)])) return kNaN;
    return trace_.ValueAt(entry);
  }

  std::vector<Measure> Take() { return std::move(rows_); }

 private:
  const ScreenTrace& trace_;
  std::vector<Measure> rows_;
};

// The two values the screen shows at its ends.
void AddEndValues(Rows& rows, const ScreenTrace& trace, const StepResponse& r, MeasureUnit unit,
                  bool withInitial) {
  if (withInitial) {
    rows.Add(MeasureKind::InitialValue, unit, "Valeur initiale");
    rows.Fill(rows.ValueAt(trace.LastEntry() < 0 ? -1 : 0), kOffScreen, r.initial, kNoReading);
  }
  rows.Add(MeasureKind::FinalValue, unit, "Valeur finale");
  rows.Fill(rows.ValueAt(trace.LastEntry()), kOffScreen, r.final, kNoReading);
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
    const double theory = row.n * r.tau;
    rows.Fill(rows.Time(crossing(FractionAtTimeConstants(row.n))), kOffScreen, theory, kNoReading);
    rows.Cursors(0, theory);
  }
  rows.Add(MeasureKind::RiseTime, MeasureUnit::Second,
           change < 0 ? "Temps de descente 10 %–90 %" : "Temps de montée 10 %–90 %");
  if (change == 0) {
    rows.NotApplicable();
    return;
  }
  const double t10 = rows.Time(crossing(0.1)), t90 = rows.Time(crossing(0.9));
  rows.Fill(t90 - t10, kOffScreen, r.tau * std::log(9.0), kNoReading);
  rows.Cursors(r.tau * std::log(10.0 / 9.0), r.tau * std::log(10.0));
}

std::string RegimeText(const StepResponse& r) {
  const char* name = "pseudo-périodique";
  if (r.regime == StepResponse::Regime::Critical) name = "critique";
  if (r.regime == StepResponse::Regime::Overdamped) name = "apériodique";
  return std::string(name) + " (m = " + MeasureText(r.m, MeasureUnit::None) + ")";
}

void AddSecondOrder(Rows& rows, const ScreenTrace& trace, const StepResponse& r, MeasureUnit unit) {
  Measure& regime = rows.Add(MeasureKind::Regime, MeasureUnit::None, "Régime");
  rows.Fill(kNaN, kNoReading, kNaN, kNoReading);
  regime.theory = r.m;
  regime.theoryText = RegimeText(r);
  AddEndValues(rows, trace, r, unit, false);

  const double change = r.Change();
  const std::vector<double> times = ExtremumTimes(r, 3);
  const std::vector<int> peaks = ScreenExtrema(trace, 3);
  const auto peakValue = [&](std::size_t n) { return rows.ValueAt(peaks[n]); };
  const auto peakTime = [&](std::size_t n) {
    return n < peaks.size() ? rows.Time(peaks[n]) : kNaN;
  };
  const auto theoryTime = [&](std::size_t n) { return n < times.size() ? times[n] : kNaN; };
  // Where the theory has no extremum, the screen shows none either.
  const char* missingPeak = times.empty() ? kNone : kOffScreen;

  rows.Add(MeasureKind::Overshoot, MeasureUnit::Percent, "Premier dépassement");
  if (change == 0) {
    rows.NotApplicable();
  } else {
    const auto percent = [&](double value) { return (value - r.final) / change * 100; };
    rows.Fill(peaks.empty() ? kNaN : percent(peakValue(0)), missingPeak,
              times.empty() ? kNaN : percent(r.Value(times[0])), kNone);
  }
  rows.Add(MeasureKind::OvershootTime, MeasureUnit::Second, "Instant du premier dépassement");
  if (change == 0) {
    rows.NotApplicable();
  } else {
    rows.Fill(peakTime(0), missingPeak, theoryTime(0), kNone);
    rows.Cursors(0, theoryTime(0));
  }

  const bool oscillates = r.regime == StepResponse::Regime::Underdamped && times.size() == 3;
  const double period = 2 * std::numbers::pi / r.q;
  const double screenPeriod = peakTime(2) - peakTime(0);
  rows.Add(MeasureKind::PseudoPeriod, MeasureUnit::Second, "Pseudo-période T");
  if (oscillates) {
    rows.Fill(screenPeriod, kOffScreen, period, kNoReading);
    rows.Cursors(times[0], times[2]);
  } else {
    rows.NotApplicable();
  }
  rows.Add(MeasureKind::Frequency, MeasureUnit::Hertz, "Fréquence 1/T");
  if (oscillates)
    rows.Fill(1 / screenPeriod, kOffScreen, 1 / period, kNoReading);
  else
    rows.NotApplicable();
  // Two successive swings, peak to peak, shrink by e^(delta/2): no final
  // value needs to be drawn to read it.
  double screenDecrement = kNaN;
  if (peaks.size() == 3) {
    const double first = std::fabs(peakValue(0) - peakValue(1));
    const double second = std::fabs(peakValue(1) - peakValue(2));
    screenDecrement = 2 * std::log(first / second);
  }
  const double decrement = -r.p * period;
  rows.Add(MeasureKind::LogDecrement, MeasureUnit::None, "Décrément logarithmique δ");
  if (oscillates)
    rows.Fill(screenDecrement, kOffScreen, decrement, kNoReading);
  else
    rows.NotApplicable();
  rows.Add(MeasureKind::DampingFromDecrement, MeasureUnit::None, "m déduit de δ");
  const auto damping = [](double delta) {
    return delta / std::sqrt(4 * std::numbers::pi * std::numbers::pi + delta * delta);
  };
  if (oscillates)
    rows.Fill(damping(screenDecrement), kOffScreen, r.m, kNoReading);
  else
    rows.NotApplicable();

  rows.Add(MeasureKind::SettlingTime, MeasureUnit::Second, "Temps de réponse à 5 %");
  if (change == 0) {
    rows.NotApplicable();
    return;
  }
  const double band = kSettlingBand * std::fabs(change);
  const double settling = SettlingTime(r, band);
  rows.Fill(rows.Time(ScreenSettling(trace, r.final, band)), kOffScreen, settling, kNoReading);
  rows.Cursors(0, settling);
}

}  // namespace

double FractionAtTimeConstants(int n) { return 1 - std::exp(-n); }

std::vector<Measure> Measurements(const CircuitState& state, CircuitKind kind, Channel channel,
                                  const ScreenTrace& trace) {
  const StepResponse response = ResponseOf(state, kind, channel);
  Rows rows(trace);
  if (kind == CircuitKind::RLC)
    AddSecondOrder(rows, trace, response, UnitOf(channel));
  else
    AddFirstOrder(rows, trace, response, UnitOf(channel));
  return rows.Take();
}

}  // namespace model
