// The teaching tools on the screen: the reference curves under the live
// traces, the reading aids after them, the references' key over the
// legends, and their words in the screen's description. With none of them
// on, each layer is one test and draws nothing.
#include <QFontMetrics>
#include <QStringList>

#include "scope/form_oscillo.h"
#include "scope/oscillo_state.h"
#include "scope/screen_look.h"
#include "scope/screen_tools.h"
#include "widgets/accessibility.h"

namespace scope {

void TFormOscillo::KeepReference() {
  References.Keep(model::Circuit, SelectedCircuit());
  OnPaint();
}

void TFormOscillo::ClearReferences() {
  References.Clear();
  OnPaint();
}

namespace {

// Only what the reference layer reads of the trace settings.
bool SameTraces(const TraceSettings& a, const TraceSettings& b) {
  return a.checked == b.checked && a.shiftApplied == b.shiftApplied;
}

// Background keys of the screen with its references: apart from the
// graticule's, whose top bits hold the width.
constexpr std::uint64_t kWithReferences = std::uint64_t{1} << 63;

}  // namespace

TFormOscillo::ReferencesDrawnFrom TFormOscillo::ReferencesInputs() const {
  ReferencesDrawnFrom inputs;
  inputs.generation = References.Generation();
  inputs.tabulation = tabulated_;
  inputs.settings = CurrentTraceSettings();
  inputs.shift = Scope.Decalage_Horizontal;
  inputs.brush = PaintBox1->Canvas().BrushColor().rgb();
  return inputs;
}

// Twenty-one dashed traces cost more than the live ones and the rest of the
// repaint together (measured): while nothing they are drawn from changes,
// the screen with its references is put back in one pass, as the blank
// graticule is.
bool TFormOscillo::RestoreScreenWithReferences() {
  if (References.Count() == 0 || referencesKept_.key == 0) return false;
  const ReferencesDrawnFrom now = ReferencesInputs();
  const ReferencesDrawnFrom& kept = referencesKept_;
  if (now.generation != kept.generation || now.tabulation != kept.tabulation ||
      !SameTraces(now.settings, kept.settings) || now.shift != kept.shift ||
      now.brush != kept.brush)
    return false;
  return PaintBox1->Canvas().RestoreBackground(kept.key);
}

void TFormOscillo::DrawReferenceCurves(const TraceSettings& settings) {
  if (References.Count() == 0 && teaching_.references.Empty()) return;
  if (referencesRestored_) return;  // drawn with the screen, and the layer is the same
  teaching_.references.Clear();
  BuildReferenceLayer(teaching_.references, References, settings, Scope.Decalage_Horizontal,
                      PaintBox1->width());
  widgets::TCanvas& canvas = PaintBox1->Canvas();
  DrawOverlayLayer(canvas, teaching_.references, ScreenColours());
  if (teaching_.references.Empty()) {
    referencesKept_.key = 0;
    return;
  }
  const std::uint64_t serial = (referencesKept_.key & ~kWithReferences) + 1;
  referencesKept_ = ReferencesInputs();
  referencesKept_.key = kWithReferences | serial;
  canvas.KeepAsBackground(referencesKept_.key);
}

void TFormOscillo::DrawReadingAids(const TraceSettings& settings) {
  if (!Aids.Any() && teaching_.aids.Empty()) return;
  teaching_.aids.Clear();
  if (!Aids.Any()) return;
  const model::CircuitKind kind = SelectedCircuit();
  const Channel channel = Tools->MeasuredChannel(kind);
  const model::StepResponse response =
      model::ResponseOf(model::WithExactCoefficients(model::Circuit), kind, MeasuredOf(channel));
  const AidFrame frame = FrameOf(Scope, ScrollBarVernierTemps->Position(), settings.shiftApplied,
                                 channel, PaintBox1->width(), PaintBox1->height());
  BuildAidLayer(teaching_.aids, Aids, kind, response, frame, QFontMetrics(PaintBox1->CanvasFont()));
  DrawOverlayLayer(PaintBox1->Canvas(), teaching_.aids, ScreenColours());
}

namespace {

bool SameCircuit(const model::CircuitState& a, const model::CircuitState& b) {
  return a.Valeur_R == b.Valeur_R && a.Valeur_L == b.Valeur_L && a.Valeur_C == b.Valeur_C &&
         a.Valeur_E == b.Valeur_E && a.Valeur_i0 == b.Valeur_i0 && a.Valeur_uc0 == b.Valeur_uc0;
}

}  // namespace

void TFormOscillo::DrawReferenceKey() {
  if (teaching_.references.Empty() && teaching_.key.Empty()) return;
  // The key names what is drawn: nothing while no reference trace is.
  if (teaching_.references.Empty()) {
    teaching_.key.Clear();
    return;
  }
  // Its texts are written again only when the references or the live
  // circuit change.
  const model::CircuitKind kind = SelectedCircuit();
  if (teaching_.key.Empty() || keyGeneration_ != References.Generation() || keyKind_ != kind ||
      !SameCircuit(keyCircuit_, model::Circuit)) {
    teaching_.key.Clear();
    BuildReferenceKey(teaching_.key, References, model::Circuit, kind,
                      QFontMetrics(PaintBox1->CanvasFont()), PaintBox1->width());
    keyGeneration_ = References.Generation();
    keyKind_ = kind;
    keyCircuit_ = model::Circuit;
  }
  DrawOverlayLayer(PaintBox1->Canvas(), teaching_.key, ScreenColours());
}

QString TFormOscillo::TeachingDescription() const {
  QString text;
  const model::CircuitKind kind = SelectedCircuit();
  if (Aids.Any()) {
    const Channel channel = Tools->MeasuredChannel(kind);
    const model::StepResponse response =
        model::ResponseOf(model::WithExactCoefficients(model::Circuit), kind, MeasuredOf(channel));
    const QString aids = AidsDescription(
        Aids, kind, response, widgets::SpokenCaption(ChannelBoxes()[int(channel)]->text()), channel,
        Scope.Duree_Ecran * ScrollBarVernierTemps->Position() / 100.0);
    if (!aids.isEmpty()) text += QLatin1Char(' ') + aids;
  }
  if (!teaching_.references.Empty()) {
    QStringList names;
    for (int r = 0; r < References.Count(); ++r)
      names << ReferenceKeyText(References.Kept(r), model::Circuit, kind);
    text += QStringLiteral(" Courbes de référence : ") + names.join(QStringLiteral(" ; ")) +
            QLatin1Char('.');
  }
  return text;
}

}  // namespace scope
