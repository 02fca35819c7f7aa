// Amplitude: the calibrated volts/division buttons, the amplitude vernier
// with its lock, and the vertical position with its lock.
#include "scope/form_oscillo.h"
#include "scope/oscillo_state.h"
#include "scope/volts_steps.h"

namespace scope {

namespace {

// The vernier moved away from the last calibrated setting.
const QString kFreeVoltsLegend = QStringLiteral("Free_V/Div");

constexpr int kVernierCalibrated = 100;

}  // namespace

void TFormOscillo::VoltsButtonClick(const VoltsStep& step, QObject* Sender) {
  ButtonVernierTensLockClick(Sender);
  // Eight divisions span the screen height, read at the click.
  Scope.Echelle_Verticale = PaintBox1->height() / step.K;
  Scope.Texte_VoltsDiv = QString::fromUtf8(step.legend);
  Scope.Echelle_Verticale_Calibre = Scope.Echelle_Verticale;
  Scope.Texte_VoltsDiv_Calibre = Scope.Texte_VoltsDiv;
  OnPaint(Sender);
}

void TFormOscillo::ScrollBarVernierTensionChange(QObject* Sender) {
  Scope.Vernier_Tension = ScrollBarVernierTension->Position() / 100.0;
  Scope.Texte_VoltsDiv = kFreeVoltsLegend;
  OnPaint(Sender);
}

void TFormOscillo::ButtonVernierTensLockClick(QObject* Sender) {
  ScrollBarVernierTension->SetPosition(kVernierCalibrated);
  Scope.Vernier_Tension = 1.0;
  Scope.Texte_VoltsDiv = Scope.Texte_VoltsDiv_Calibre;
  Scope.Echelle_Verticale = Scope.Echelle_Verticale_Calibre;
  OnPaint(Sender);
}

void TFormOscillo::ScrollBar_PosiVerticChange(QObject* Sender) {
  Scope.Decalage_Vertical = ScrollBar_PosiVertic->Position() - kVerticalCentre;
  OnPaint(Sender);
}

void TFormOscillo::ButtonPosiVerticLockClick(QObject* Sender) {
  ScrollBar_PosiVertic->SetPosition(kVerticalCentre);
  ScrollBar_PosiVerticChange(Sender);
}

}  // namespace scope
