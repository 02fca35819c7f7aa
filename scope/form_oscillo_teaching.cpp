// The teaching tools on the screen: the reference curves under the live
// traces, the reading aids after them, the references' key over the
// legends, and their words in the screen's description. With none of them
// on, each layer is one test and draws nothing.
#include <QFontMetrics>
#include <QStringList>

#include "scope/form_oscillo.h"
#include "scope/oscillo_state.h"
#include "scope/screen/screen_look.h"
#include "scope/teaching/screen_tools.h"
#include "widgets/accessibility.h"

namespace scope {

// The reference is taken from the circuit and kind as they stand at this call. OnPaint then runs
// at once, because a new reference shows only when a paint rebuilds its layer.
void TFormOscillo::KeepReference() {
  References.Keep(model::Circuit, SelectedCircuit());
  OnPaint();
}

void TFormOscillo::ClearReferences() {
  References.Clear();
  OnPaint();
}

void TFormOscillo::DrawReferenceCurves(const TraceSettings& settings) {
  // The layer is tested as well as the count, so the first paint after ClearReferences still gets
  // through to empty it. DrawReferenceKey and TeachingDescription judge by this layer, so it has
  // to be rebuilt before they run.
  if (References.Count() == 0 && teaching_.references.Empty()) return;
  teaching_.references.Clear();
  BuildReferenceLayer(teaching_.references, References, settings, Scope.Decalage_Horizontal,
                      PaintBox1->width());
  widgets::TCanvas& canvas = PaintBox1->Canvas();
  DrawOverlayLayer(canvas, teaching_.references, ScreenColours());
}

void TFormOscillo::DrawReadingAids(const TraceSettings& settings) {
  const std::optional<AidsReading>& reading = readings_.aids;
  // When the reading has gone but aids remain from the last paint, the layer is emptied and
  // nothing is drawn. With a reading, placement_ must already be set, as it is dereferenced
  // untested.
  if (!reading && teaching_.aids.Empty()) return;
  teaching_.aids.Clear();
  if (!reading) return;
  PlaceReadingAids(teaching_.aids, *placement_, settings, QFontMetrics(PaintBox1->CanvasFont()));
  DrawOverlayLayer(PaintBox1->Canvas(), teaching_.aids, ScreenColours());
}

// Writes only to the layer and placement it is given, so aids can be laid out without touching
// teaching_.
void TFormOscillo::PlaceReadingAids(OverlayLayer& layer, TextPlacement& placement,
                                    const TraceSettings& settings,
                                    const QFontMetrics& metrics) const {
  const std::optional<AidsReading>& reading = readings_.aids;
  if (!reading) return;
  const AidFrame frame = FrameOf(Scope, ScrollBarVernierTemps->Position(), settings.shiftApplied,
                                 reading->channel, PaintBox1->width(), PaintBox1->height());
  BuildAidLayer(layer, Aids, reading->kind, reading->response, frame, metrics);
  PlaceLayerTexts(layer, placement);
}

void TFormOscillo::DrawReferenceKey() {
  if (teaching_.references.Empty() && teaching_.key.Empty()) return;
  // The key names what is drawn: nothing while no reference trace is.
  if (teaching_.references.Empty()) {
    teaching_.key.Clear();
    return;
  }
  teaching_.key.Clear();
  PlaceReferenceKey(teaching_.key, *placement_, QFontMetrics(PaintBox1->CanvasFont()));
  DrawOverlayLayer(PaintBox1->Canvas(), teaching_.key, ScreenColours());
}

void TFormOscillo::PlaceReferenceKey(OverlayLayer& layer, TextPlacement& placement,
                                     const QFontMetrics& metrics) const {
  // The box is sized from the same references, circuit, kind and metrics that BuildReferenceKey
  // then draws with; change the arguments of both calls together.
  const QRect box = placement.InCorner(
      ReferenceKeySize(References, model::Circuit, SelectedCircuit(), metrics),
      {Corner::TopRight, Corner::TopLeft, Corner::BottomRight, Corner::BottomLeft});
  BuildReferenceKey(layer, References, model::Circuit, SelectedCircuit(), metrics, box);
}

QString TFormOscillo::TeachingDescription() const {
  QString text;
  const model::CircuitKind kind = SelectedCircuit();
  if (const std::optional<AidsReading>& reading = Readings().aids) {
    // The vernier's position counts as a percentage of the span: 0.05 s across the screen at
    // position 80 passes 0.04 s.
    const QString aids = AidsDescription(
        Aids, reading->kind, reading->response,
        widgets::SpokenCaption(ChannelBoxes()[int(reading->channel)]->text()), reading->channel,
        Scope.Duree_Ecran * ScrollBarVernierTemps->Position() / 100.0);
    if (!aids.isEmpty()) text += QLatin1Char(' ') + aids;
  }
  // Goes by the layer last built, not by the kept count, so references are named only once a paint
  // has laid them out.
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
