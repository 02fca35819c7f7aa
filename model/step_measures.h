#pragma once

#include <limits>
#include <string>
#include <vector>

#include "model/circuit_state.h"
#include "model/measure_text.h"
#include "model/screen_reading.h"
#include "model/step_response.h"

namespace model {

/// The measurements of a step response, in the order they are listed.
enum class MeasureKind {
  InitialValue,   ///< first order
  FinalValue,     ///< both orders
  Tau,            ///< first order: time to 63,2 % of the change
  ThreeTau,       ///< 95,0 %
  FiveTau,        ///< 99,3 %
  RiseTime,       ///< 10 % to 90 % of the change
  Regime,         ///< second order, with m
  Overshoot,      ///< first extremum after the start, in % of the change
  OvershootTime,  ///< its instant
  PseudoPeriod,   ///< from the first to the third extremum
  Frequency,      ///< 1 / pseudo-period
  LogDecrement,   ///< 2·ln of the ratio of two peak-to-peak swings
  DampingFromDecrement,
  SettlingTime,  ///< last exit from ±5 % of the change around the final value
};

/// One measurement, read off the screen beside the theory's value.
struct Measure {
  MeasureKind kind;
  MeasureUnit unit;
  std::string name;  ///< "Mesure"
  /// The reading, NaN when there is none ("hors écran", "aucun", ...).
  double onScreen = std::numeric_limits<double>::quiet_NaN();
  std::string onScreenText;  ///< "Lu sur l'écran"
  /// From the coefficients of the solution, NaN when there is none.
  double theory = std::numeric_limits<double>::quiet_NaN();
  std::string theoryText;  ///< "Théorie"
  std::string gapText;     ///< "Écart", in % of the theory
  /// Whether the row is a time read between two instants, which the
  /// cursors can show.
  bool timeRow = false;
  /// The instants the reading is made between, seconds after the switch,
  /// each the time of a screen column (A at the switch for an instant, at
  /// the start of a duration otherwise): the cursors put there read Δt as
  /// the row does. NaN where there is no reading.
  double cursorA = std::numeric_limits<double>::quiet_NaN();
  double cursorB = std::numeric_limits<double>::quiet_NaN();
};

/// Texts of the readings that are no number.
inline constexpr const char* kOffScreen = "hors écran";
inline constexpr const char* kNotApplicable = "sans objet";
inline constexpr const char* kNone = "aucun";
inline constexpr const char* kNoReading = "—";

/// The fraction of the change a first-order response reaches at n·tau:
/// 1 - e^(-n) (63,2 %, 95,0 %, 99,3 %).
double FractionAtTimeConstants(int n);

/// The band of the settling time, in parts of the change.
inline constexpr double kSettlingBand = 0.05;

/// The measurements of one channel: the first-order list for RL and RC, the
/// second-order list for RLC. The theory comes from the coefficients of
/// state (recomputed in full precision by the caller); the readings from the
/// trace as the screen shows it, as a careful reader takes them: a level's
/// instant at the first column at or past it, an extremum at the middle of
/// the columns where the curve stays on its extreme row and at that row's
/// value, the final value at the screen's end only where the curve has
/// settled there (SettledEnd). Each reading is thus within one column or one
/// row of the closed form. Values below the rounding noise of the circuit's
/// scale are 0.
std::vector<Measure> Measurements(const CircuitState& state, CircuitKind kind, Channel channel,
                                  const ScreenTrace& trace);

}  // namespace model
