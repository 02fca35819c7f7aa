/*
 * Builds the curves as CSV text: commented settings, a header, then one line per screen column.
 * CurvesCsv turns each column into a time with ColumnTime, evaluates the analytic solution there,
 * zeroes rounding noise against a scale computed once per unit, and appends the fields to a line
 * buffer it reuses. NearestColumn inverts ColumnTime, taking its step from it so that the two
 * mappings cannot drift apart.
 */
#include "model/curves_csv.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "model/channel_values.h"
#include "model/circuit_values_text.h"
#include "model/coefficients_text.h"
#include "model/noise_floor.h"
#include "model/number_text.h"
#include "model/version.h"

namespace model {

namespace {

// The order must match the field calls in CurvesCsv: nothing else ties a title to its value.
constexpr const char* kColumns[] = {"Temps (s)",      "Tension_E (V)",   "Courant_i (A)",
                                    "Tension_Ri (V)", "Tension_Li' (V)", "Courant_I0 (A)",
                                    "Tension_uc (V)", "Tension_Uc0 (V)"};

char Separator(CsvForm form) { return form == CsvForm::French ? ';' : ','; }

void AppendField(std::string& line, double value, bool shown, CsvForm form) {
  // The separator goes in even when the value is withheld, so an empty field keeps the later
  // columns aligned.
  line += Separator(form);
  if (shown && std::isfinite(value)) line += CsvNumber(value, form);
}

void AppendSetting(std::string& text, const std::string& setting) {
  text += "# ";
  text += setting;
  text += "\r\n";
}

// A legend with its calibrated text when a vernier replaced it.
std::string Legend(const std::string& shown, const std::string& calibrated) {
  // "Free_s/Div" with "5ms/Div" gives "Free_s/Div (calibre 5ms/Div)"; equal texts give the legend
  // alone.
  if (shown == calibrated || calibrated.empty()) return shown;
  return shown + " (calibre " + calibrated + ")";
}

void AppendSettings(std::string& text, const CircuitState& state, CircuitKind kind,
                    const CsvTiming& timing, const CsvScopeSettings& scope) {
  AppendSetting(text, std::string("Veltrane ") + kVersion + " : courbes de l'oscilloscope");
  AppendSetting(text, std::string("Circuit : ") + CircuitName(kind));
  for (const CircuitValue& v : ValuesOf(kind))
    AppendSetting(text, QuantityText(v.symbol, state.*v.value, v.unit));
  AppendSetting(text, "Base de temps : " + Legend(scope.timeBase, scope.timeBaseCalibrated));
  AppendSetting(text, "Vernier de la base de temps : " + FloatToText(timing.vernierTemps / 100.0));
  AppendSetting(text, "Amplitude : " + Legend(scope.volts, scope.voltsCalibrated));
  AppendSetting(text, "Vernier de l'amplitude : " + FloatToText(scope.vernierTension));
  AppendSetting(text, "Sonde de courant : " + FloatToText(scope.probe) + " V/A");
}

}  // namespace

std::string CsvNumber(double value, CsvForm form) {
  // Negative zero also compares equal to 0, which keeps "-0" out of the text.
  if (value == 0) return "0";
  std::array<char, 32> digits{};
  // Without a precision argument to_chars picks the shortest round-trip digits, and it ignores the
  // C locale, so the point replaced below is the only decimal mark possible.
  const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc()) return {};
  std::string text(digits.data(), end);
  if (form == CsvForm::French) std::replace(text.begin(), text.end(), '.', ',');
  std::replace(text.begin(), text.end(), 'e', 'E');
  return text;
}

double ColumnTime(const CsvTiming& timing, int x) {
  const std::int64_t sample = x - timing.shift;
  // With vernier 50, width 400, shift 100 and 0.04 s across the screen, column 300 gives 50 × 200
  // × 0.04 / 40000 = 0.01 s.
  return static_cast<double>(std::int64_t{timing.vernierTemps} * sample) * timing.Duree_Ecran /
         (100.0 * std::max(1, timing.width));
}

int NearestColumn(const CsvTiming& timing, double t) {
  const int last = std::max(1, timing.width) - 1;
  const double perColumn = ColumnTime(timing, 1) - ColumnTime(timing, 0);
  // Written as a negation so that a NaN step is refused along with a zero or negative one.
  if (!(perColumn > 0) || !std::isfinite(t)) return 0;
  const double column = static_cast<double>(timing.shift) + t / perColumn;
  if (!(column > 0)) return 0;
  // Both bounds are tested before rounding, so lround never gets a value too large for its result.
  if (column >= last) return last;
  return static_cast<int>(std::lround(column));
}

std::string CurvesCsv(const CircuitState& state, CircuitKind kind, const CsvTiming& timing,
                      const CsvScopeSettings& scope, CsvForm form) {
  std::string text;
  AppendSettings(text, state, kind, timing, scope);
  for (const char* column : kColumns) {
    if (column != kColumns[0]) text += Separator(form);
    text += column;
  }
  text += "\r\n";
  const int width = std::max(1, timing.width);
  text.reserve(text.size() + std::size_t(width) * 160);
  std::string line;
  // Rounding noise is written 0, as the cursors and the measurements read it.
  const double volts = NoiseScale(state, kind, false), amperes = NoiseScale(state, kind, true);
  const auto field = [&](double value, bool current, bool shown) {
    AppendField(line, WithoutNoise(value, current ? amperes : volts), shown, form);
  };
  for (int x = 0; x < width; ++x) {
    const double t = ColumnTime(timing, x);
    // The column at the shift itself has t = 0 and counts as switched. Columns before it are
    // evaluated at 0 rather than at a negative time, and only their constant channels are written.
    const bool switched = x >= timing.shift;
    const ChannelValues v = ValuesAt(state, kind, switched ? t : 0.0);
    line = CsvNumber(t, form);
    field(switched ? v.E : 0.0, false, true);
    field(v.i, true, switched);
    field(v.Ri, false, switched);
    field(v.Li, false, switched);
    field(v.I0, true, kind == CircuitKind::RL);
    field(v.uc, false, switched);
    field(v.Uc0, false, true);
    line += "\r\n";
    text += line;
  }
  return text;
}

}  // namespace model
