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
  /// A time row shows its instants with the cursors: A and B, seconds after
  /// the switch, from the theory (A at 0 for an instant, at the start of a
  /// duration otherwise). NaN on the other rows and where the theory has none.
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
/// trace as the screen shows it.
std::vector<Measure> Measurements(const CircuitState& state, CircuitKind kind, Channel channel,
                                  const ScreenTrace& trace);

}  // namespace model
