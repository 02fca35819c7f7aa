// The recompute that every change of a circuit setting ends with, and the
// coefficient read-out it refreshes.
#include <QString>

#include "app/form1.h"
#include "model/circuit_state.h"
#include "model/readout.h"
#include "scope/form_oscillo.h"

namespace app {

void TForm1::Faire_CalculsEtcourbes() {
  ++recomputeCount_;
  // A floating-point error ends the call here: no read-out, no repaint.
  model::RecomputeCoefficients(model::Circuit);
  MiseAjourTEdit();
  Oscillo->OnPaint();
  AnnounceResults();
}

void TForm1::MiseAjourTEdit() {
  // The texts of the other case of m are empty, so one order serves both.
  const model::ReadoutTexts texts = model::ComputeReadout(model::Circuit);
  Edit_LsurR->SetText(QString::fromStdString(texts.LsurR));
  Edit_RC->SetText(QString::fromStdString(texts.RC));
  Edit_Coeff_m->SetText(QString::fromStdString(texts.m));
  Edit_Coeff_w0->SetText(QString::fromStdString(texts.w0));
  Edit_Racine_r1->SetText(QString::fromStdString(texts.r1));
  Edit_Racine_r2->SetText(QString::fromStdString(texts.r2));
  Edit_Alpha->SetText(QString::fromStdString(texts.alpha));
  Edit_Beta->SetText(QString::fromStdString(texts.beta));
  Edit_Constante_C1->SetText(QString::fromStdString(texts.C1));
  Edit_Constante_C2->SetText(QString::fromStdString(texts.C2));
}

}  // namespace app
