// Time base: the calibrated time/division buttons, the time vernier with its
// lock, and the horizontal position with its validation box and lock.
#include "scope/form_oscillo.h"
#include "scope/oscillo_state.h"
#include "scope/time_base_steps.h"

namespace scope {

namespace {

// The vernier moved away from the last calibrated setting.
const QString kFreeTimeLegend = QStringLiteral("Free_s/Div");

constexpr int kVernierCalibrated = 100;

}  // namespace

void TFormOscillo::TimeBaseButtonClick(const TimeBaseStep& step, QObject* Sender) {
  ButtonVernierTempsLockClick(Sender);
  Scope.Duree_Ecran = step.duration;
  Scope.Texte_TempsDiv = QString::fromUtf8(step.legend);
  Scope.Texte_TempsDiv_Calibre = Scope.Texte_TempsDiv;
  Scope.Duree_Ecran_Calibre = Scope.Duree_Ecran;
  OnPaint(Sender);
}

void TFormOscillo::ScrollBarVernierTempsChange(QObject* Sender) {
  // The tabulation reads the bar itself; only the legend changes here.
  Scope.Texte_TempsDiv = kFreeTimeLegend;
  OnPaint(Sender);
}

void TFormOscillo::ButtonVernierTempsLockClick(QObject* Sender) {
  ScrollBarVernierTemps->SetPosition(kVernierCalibrated);
  Scope.Texte_TempsDiv = Scope.Texte_TempsDiv_Calibre;
  Scope.Duree_Ecran = Scope.Duree_Ecran_Calibre;
  OnPaint(Sender);
}

void TFormOscillo::ScrollBar_PosiHoriChange(QObject* Sender) {
  Scope.Decalage_Horizontal = ScrollBar_PosiHori->Position();
  OnPaint(Sender);
}

void TFormOscillo::CheckBox_PosiHoriClick(QObject* Sender) {
  // The shift is kept while not applied; the box only validates it.
  ScrollBar_PosiHori->setEnabled(CheckBox_PosiHori->Checked());
  OnPaint(Sender);
}

void TFormOscillo::ButtonPosiHoriLockClick(QObject* Sender) {
  CheckBox_PosiHori->SetChecked(false);
  ScrollBar_PosiHori->SetPosition(0);
  ScrollBar_PosiHoriChange(Sender);
}

}  // namespace scope
