#pragma once

#include <QFontMetrics>
#include <QString>
#include <array>
#include <span>
#include <vector>

#include "model/circuit_state.h"
#include "model/curve_tables.h"
#include "scope/screen/screen_overlay.h"

namespace scope {

/// A circuit kept as a reference: its values, source, initial conditions
/// and coefficients as they were, and which circuit it was.
struct KeptCircuit {
  model::CircuitState circuit;
  model::CircuitKind kind = model::CircuitKind::RC;
};

/// The reference curves: up to three kept circuits, the oldest leaving
/// first, each tabulated again at the oscilloscope's current settings, as a
/// bench scope's stored trace follows its controls.
class ReferenceCurves {
 public:
  static constexpr int kMaxCount = 3;

  /// Keeps the circuit; with three kept already, the oldest goes.
  void Keep(const model::CircuitState& circuit, model::CircuitKind kind);
  void Clear() { count_ = 0; }
  int Count() const { return count_; }
  /// Reference i, 0 the oldest.
  const KeptCircuit& Kept(int i) const { return kept_[i]; }
  /// All the kept circuits, the oldest first.
  std::span<const KeptCircuit> KeptCircuits() const { return {kept_.data(), std::size_t(count_)}; }

  /// Tabulates every kept circuit at these settings (model::Tabulate).
  void Tabulate(const model::TabulationSettings& settings);
  /// The rows of reference i from the last Tabulate.
  const model::CurveTables& Tables(int i) const { return tables_[i]; }

 private:
  std::array<KeptCircuit, kMaxCount> kept_{};
  std::vector<model::CurveTables> tables_;  ///< made on the first Keep
  int count_ = 0;
};

/// The dash of a reference's trace, in columns: each reference has its own,
/// so that three of them on one channel stay apart, and none is solid, so
/// that none is taken for a live trace.
struct ReferenceDash {
  int on;
  int off;
};
ReferenceDash DashOf(int reference);
/// Whether a reference's trace is drawn at a column.
bool ReferenceDashOn(int reference, int column);

/// What tells a kept circuit from the live one, as the key names it:
/// "R = 1 kΩ", "RLC, L = 10 mH, C = 1 µF", or "identique" when nothing
/// differs. Only the values the kept circuit uses count.
QString ReferenceKeyText(const KeptCircuit& kept, const model::CircuitState& live,
                         model::CircuitKind liveKind);

/// A component value or source as the key writes it: the symbol, " = ",
/// up to four significant digits with a decimal comma and no trailing
/// zeros, a space and the unit with the prefix that puts the figure between
/// 1 and 1000 ("C = 4,7 µF", "E = -12 V", "i0 = 0 A").
QString ValueText(const char* symbol, double value, const char* unit);

/// The references' traces for the shown channels, under the live ones:
/// each reference's rows at the same columns as a live trace (shifted with
/// it), cut into its dash.
void BuildReferenceLayer(OverlayLayer& layer, const ReferenceCurves& references,
                         const TraceSettings& settings, std::int32_t horizontalShift, int width);

/// The key's box for these references: one line per reference, a sample
/// of its dash and its text, right-aligned.
QSize ReferenceKeySize(const ReferenceCurves& references, const model::CircuitState& live,
                       model::CircuitKind liveKind, const QFontMetrics& metrics);

/// The key in its box (placed by the screen's text placement, in the top
/// right corner when it is free): each line's text against the box's
/// right edge, its dash sample before it.
void BuildReferenceKey(OverlayLayer& layer, const ReferenceCurves& references,
                       const model::CircuitState& live, model::CircuitKind liveKind,
                       const QFontMetrics& metrics, const QRect& box);

}  // namespace scope
