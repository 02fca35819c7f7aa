// The recompute that every change of a circuit setting ends with, and the
// coefficient read-out it refreshes.
#include <QString>
#include <string>

#include "app/form1.h"
#include "model/circuit_state.h"
#include "model/readout.h"
#include "scope/form_oscillo.h"

namespace app {

void TForm1::Faire_CalculsEtcourbes() {
  ++recomputeCount_;
  // A floating-point error ends the call here: no read-out, no repaint.
  model::RecomputeCoefficients(model::Circuit);
  // Told before the fields are written, which a screen reader hears after.
  AnnounceResults();
  MiseAjourTEdit();
  Oscillo->OnPaint();
}

void TForm1::MiseAjourTEdit() {
  // The texts of the other case of m are empty, so one order serves both.
  const model::ReadoutTexts texts = model::ComputeReadout(model::Circuit);
  // A field is written only when its text changes; one action may
  // recompute twice.
  const auto show = [](widgets::TEdit* edit, const std::string& text) {
    edit->ShowText(QString::fromStdString(text));
  };
  show(Edit_LsurR, texts.LsurR);
  show(Edit_RC, texts.RC);
  show(Edit_Coeff_m, texts.m);
  show(Edit_Coeff_w0, texts.w0);
  show(Edit_Racine_r1, texts.r1);
  show(Edit_Racine_r2, texts.r2);
  show(Edit_Alpha, texts.alpha);
  show(Edit_Beta, texts.beta);
  show(Edit_Constante_C1, texts.C1);
  show(Edit_Constante_C2, texts.C2);
}

}  // namespace app
