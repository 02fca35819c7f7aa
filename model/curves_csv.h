#pragma once

#include <cstdint>
#include <string>

#include "model/circuit_state.h"

namespace model {

/// How the screen's columns map to time: t = (x - shift) × Duree_Ecran ×
/// vernier / (100 × width) seconds at column x, as the curve tables form it.
struct CsvTiming {
  double Duree_Ecran;  ///< seconds across the calibrated screen
  int vernierTemps;    ///< time vernier position, 10 to 100
  int width;           ///< W, screen columns
  std::int64_t shift;  ///< horizontal shift applied, 0 when off
};

/// Seconds at screen column x, negative left of the shift (before the switch
/// closes): the whole products first, as the tabulation forms its times.
double ColumnTime(const CsvTiming& timing, int x);

/// The screen column whose time is nearest to t seconds, held in 0 to W - 1.
int NearestColumn(const CsvTiming& timing, double t);

/// The oscilloscope's settings the curves were taken with, as the file's
/// leading lines give them.
struct CsvScopeSettings {
  std::string timeBase;            ///< the time legend ("5ms/Div", or "Free_s/Div")
  std::string timeBaseCalibrated;  ///< the time legend of the last button
  std::string volts;               ///< the volts legend ("20V/Div", or "Free_V/Div")
  std::string voltsCalibrated;     ///< the volts legend of the last button
  double vernierTension = 1;       ///< vertical vernier factor, 0.4 to 1
  double probe = 0;                ///< current probe, volts per ampere
};

/// The two forms of the table: a French spreadsheet's (";" between
/// fields, "," for decimals), the program's first, and the international
/// one ("," between fields, "." for decimals) that pandas, R and the csv
/// modules read without options.
enum class CsvForm { French, International };

/// The curves as a spreadsheet reads them: comment lines, each starting
/// with "# ", with the program, the circuit, its values with their prefixed
/// units (QuantityText: "C = 10 µF"; the initial condition it takes: i0 in
/// RL, uc0 in RC and RLC), the time base and its vernier, the volts per
/// division and their vernier, and the current probe, the same in both
/// forms; then a header line naming each column with its unit, then one
/// line per screen column 0 to W - 1 with the time in seconds and the seven
/// channels in drawing order, in volts and amperes from the analytic
/// solution (ValuesAt), never from screen rows. Fields and decimals are
/// separated as the form says; every number is written with the shortest
/// digits that read back to the same double. Before the switch closes
/// (columns left of the shift) E is 0, the two constant lines keep their
/// values and the other channels are left empty, as the screen draws
/// nothing there; a value that is not finite is left empty too. The I0
/// column is empty in RC and RLC, where i0 enters no result. Lines end in
/// CR LF; the text is UTF-8 (the units Ω and µ).
std::string CurvesCsv(const CircuitState& state, CircuitKind kind, const CsvTiming& timing,
                      const CsvScopeSettings& scope = {}, CsvForm form = CsvForm::French);

/// A number as the file writes it: shortest round-trip digits, the form's
/// decimal separator, "E" before the exponent, 0 for a negative zero.
std::string CsvNumber(double value, CsvForm form = CsvForm::French);

}  // namespace model
