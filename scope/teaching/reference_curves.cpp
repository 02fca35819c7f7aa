/*
 * Keeps past circuits as references, tabulates their curves, and draws them dashed behind a key
 * that tells how each differs from the live circuit. Keep stores a circuit but leaves its table
 * alone, so Tabulate has to run after it, before BuildReferenceLayer reads the rows. A reference
 * is known by its index, oldest first, and that index picks the same dash for the curve and for
 * its sample in the key. The key is built from the kept circuits alone and reads no table.
 */
#include "scope/teaching/reference_curves.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "model/circuit_values_text.h"
#include "model/coefficients_text.h"
#include "scope/screen/screen_geometry.h"

namespace scope {

void ReferenceCurves::Keep(const model::CircuitState& circuit, model::CircuitKind kind) {
  // The tables take 42 KB: none while no reference was ever kept.
  if (tables_.empty()) tables_.resize(kMaxCount);
  // When full, the oldest goes and the others move down: A, B, C then D leaves B, C, D, so B takes
  // over A's dash. The tables do not move with them and match again only after Tabulate.
  if (count_ == kMaxCount) {
    std::move(kept_.begin() + 1, kept_.end(), kept_.begin());
    --count_;
  }
  kept_[count_++] = {circuit, kind};
}

void ReferenceCurves::Tabulate(const model::TabulationSettings& settings) {
  for (int i = 0; i < count_; ++i)
    model::Tabulate(kept_[i].circuit, kept_[i].kind, settings, tables_[i]);
}

ReferenceDash DashOf(int reference) {
  // Long dashes, short dashes, dots.
  static constexpr ReferenceDash kDashes[ReferenceCurves::kMaxCount] = {{8, 4}, {3, 3}, {1, 2}};
  return kDashes[std::clamp(reference, 0, ReferenceCurves::kMaxCount - 1)];
}

bool ReferenceDashOn(int reference, int column) {
  const ReferenceDash dash = DashOf(reference);
  // For reference 0 the period is 12: columns 0 to 7 are on, 8 to 11 off. The column must not be
  // negative, as its remainder would always count as on.
  return column % (dash.on + dash.off) < dash.on;
}

QString ValueText(const char* symbol, double value, const char* unit) {
  // Four significant digits, which also drops the last bit of a value made
  // by a bar's steps.
  return QString::fromStdString(model::QuantityText(symbol, value, unit, 4));
}

QString ReferenceKeyText(const KeptCircuit& kept, const model::CircuitState& live,
                         model::CircuitKind liveKind) {
  const model::CircuitState& k = kept.circuit;
  const bool inductor = kept.kind != model::CircuitKind::RC;
  const bool capacitor = kept.kind != model::CircuitKind::RL;
  QStringList differences;
  if (kept.kind != liveKind) differences << QString::fromLatin1(model::CircuitName(kept.kind));
  // An exact comparison, so two values that differ only past the four digits shown still give an
  // entry.
  const auto differs = [](double a, double b) { return a != b; };
  if (differs(k.Valeur_R, live.Valeur_R)) differences << ValueText("R", k.Valeur_R, "Ω");
  if (inductor && differs(k.Valeur_L, live.Valeur_L))
    differences << ValueText("L", k.Valeur_L, "H");
  if (capacitor && differs(k.Valeur_C, live.Valeur_C))
    differences << ValueText("C", k.Valeur_C, "F");
  if (differs(k.Valeur_E, live.Valeur_E)) differences << ValueText("E", k.Valeur_E, "V");
  if (inductor && differs(k.Valeur_i0, live.Valeur_i0))
    differences << ValueText("i0", k.Valeur_i0, "A");
  if (capacitor && differs(k.Valeur_uc0, live.Valeur_uc0))
    differences << ValueText("uc0", k.Valeur_uc0, "V");
  if (differences.isEmpty()) return QStringLiteral("identique");
  return differences.join(QStringLiteral(", "));
}

void BuildReferenceLayer(OverlayLayer& layer, const ReferenceCurves& references,
                         const TraceSettings& settings, std::int32_t horizontalShift, int width) {
  // Column last is drawn too, so it must stay a valid index into the tables.
  const int last = std::clamp(width, 1, model::kCurveEntries - 1);
  for (int r = 0; r < references.Count(); ++r) {
    const model::CurveTables& tables = references.Tables(r);
    for (const ChannelTrace& trace : kChannelTraces) {
      if (!settings.checked[static_cast<int>(trace.channel)]) continue;
      const bool shifted = settings.shiftApplied && trace.start != TraceStart::Fixed;
      const int shift = shifted ? horizontalShift : 0;
      const model::CurveTable& rows = tables.Of(trace.channel);
      const Ink ink{Ink::Kind::Reference, trace.channel};
      const ReferenceDash dash = DashOf(r);
      // The dash's phase counted along, as ReferenceDashOn gives it.
      for (int start = 0; start <= last; start += dash.on + dash.off) {
        // Each dash is a line of its own, so that the gaps stay open. The shift is added after the
        // phase is chosen, so the dashes move with the curve.
        layer.BeginLine(ink);
        for (int x = start; x < std::min(start + dash.on, last + 1); ++x)
          layer.AddPoint(QPoint(x + shift, rows[x]));
      }
    }
  }
}

namespace {

// A whole number of periods for each dash (12, 6 and 3 columns).
constexpr int kKeySample = 24;  // columns of the dash sample
constexpr int kKeyGap = 4;

}  // namespace

QSize ReferenceKeySize(const ReferenceCurves& references, const model::CircuitState& live,
                       model::CircuitKind liveKind, const QFontMetrics& metrics) {
  int widest = 0;
  for (int r = 0; r < references.Count(); ++r)
    widest = std::max(
        widest, metrics.horizontalAdvance(ReferenceKeyText(references.Kept(r), live, liveKind)));
  return {kKeySample + kKeyGap + widest, references.Count() * metrics.height()};
}

void BuildReferenceKey(OverlayLayer& layer, const ReferenceCurves& references,
                       const model::CircuitState& live, model::CircuitKind liveKind,
                       const QFontMetrics& metrics, const QRect& box) {
  const int lineHeight = metrics.height();
  QString text;
  for (int r = 0; r < references.Count(); ++r) {
    text = ReferenceKeyText(references.Kept(r), live, liveKind);
    const int textWidth = metrics.horizontalAdvance(text);
    const int top = box.top() + r * lineHeight;
    // QRect::right() is the last column inside the box, hence the + 1 to align the text's end with
    // its edge.
    const int textLeft = box.right() + 1 - textWidth;
    const int sampleLeft = textLeft - kKeyGap - kKeySample;
    const int row = top + lineHeight / 2;
    const Ink ink{Ink::Kind::Key, Channel::E};
    bool inDash = false;
    for (int x = 0; x < kKeySample; ++x) {
      const bool on = ReferenceDashOn(r, x);
      if (on && !inDash) layer.BeginLine(ink);
      if (on) layer.AddPoint(QPoint(sampleLeft + x, row));
      inDash = on;
    }
    layer.AddText(text, QPoint(textLeft, top), metrics, ink);
  }
}

}  // namespace scope
