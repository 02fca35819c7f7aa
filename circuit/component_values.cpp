// Component values R, L and C: bar, edit and unit of each quantity.
#include <QString>
#include <algorithm>

#include "app/bar_scales.h"
#include "app/form1.h"
#include "circuit/edit_value.h"
#include "model/circuit_state.h"
#include "model/number_text.h"
#include "widgets/accessibility.h"

namespace app {

namespace {

// Fine and fast steps (arrow, page) of the component bars.
constexpr int kFineArrow = 1, kFinePage = 10;
constexpr int kFastArrow = 1000, kFastPage = 100;

}  // namespace

// The divisions are done in the order written, as the stored values rely on.

void TForm1::PuissanceDe10_R() {
  const double p = ScrollBar_R->Position();
  if (RadioButton_MilliOhm->Checked()) {
    model::Circuit.Valeur_R = -(p / 1000000);
  } else if (RadioButton_kiloOhm->Checked()) {
    model::Circuit.Valeur_R = -p;
  } else {
    model::Circuit.Valeur_R = -(p / 1000);
  }
  Faire_CalculsEtcourbes();
}

void TForm1::PuissanceDe10_L() {
  const double p = ScrollBar_L->Position();
  if (RadioButton_Henry->Checked()) {
    model::Circuit.Valeur_L = -(p / 1000);
  } else if (RadioButton_MilliHenry->Checked()) {
    model::Circuit.Valeur_L = -((p / 1000) / 1000);
  } else if (RadioButton_MicroHenry->Checked()) {
    model::Circuit.Valeur_L = -((p / 1000) / 1000000);
  }
  Faire_CalculsEtcourbes();
}

void TForm1::PuissanceDe10_C() {
  const double p = ScrollBar_C->Position();
  if (RadioButton_MilliFarad->Checked()) {
    model::Circuit.Valeur_C = -((p / 1000) / 1000);
  } else if (RadioButton_MicroFarad->Checked()) {
    model::Circuit.Valeur_C = -((p / 1000) / 1000000);
  } else if (RadioButton_NanoFarad->Checked()) {
    model::Circuit.Valeur_C = -((p / 1000) / 1000000000);
  }
  Faire_CalculsEtcourbes();
}

void TForm1::ComponentBarChange(widgets::TScrollBar* bar, widgets::TEdit* edit,
                                void (TForm1::*power)()) {
  // A component is never zero: the bottom end stands for 0.001 of the unit.
  // The assignment runs this handler again, to its end, before going on.
  if (bar->Position() == 0) bar->SetPosition(-1);
  const double mantissa = -bar->Position() / kMantissaScale;
  edit->ShowText(QString::fromStdString(model::FloatToText(mantissa)));
  (this->*power)();
}

void TForm1::ApplyComponentEdit(widgets::TEdit* edit, widgets::TScrollBar* bar,
                                void (TForm1::*power)()) {
  if (edit->Text().isEmpty()) edit->SetText(QStringLiteral("1"));
  if (edit->Text() == QStringLiteral("0")) edit->SetText(QStringLiteral("1"));
  const double x = EditValue(*edit);
  const double n = model::NearestWhole(x);
  // Clamped before the conversion, so that no entry can overflow an int.
  const double position =
      std::clamp(-kMantissaScale * n, double(bar->minimum()), double(bar->maximum()));
  bar->SetPosition(static_cast<int>(position));
  (this->*power)();
  // A new unit changes the bar's value without moving it.
  widgets::AnnounceDescriptionChange(bar);
}

void TForm1::SpeedBoxClick(widgets::TCheckBox* box, widgets::TScrollBar* bar) {
  if (box->Checked()) {
    bar->SetSteps(kFastArrow, kFastPage);
  } else {
    bar->SetSteps(kFineArrow, kFinePage);
  }
}

void TForm1::ScrollBar_RChange(QObject*) {
  ComponentBarChange(ScrollBar_R, Edit_Valeur_R, &TForm1::PuissanceDe10_R);
}
void TForm1::ScrollBar_LChange(QObject*) {
  ComponentBarChange(ScrollBar_L, Edit_Valeur_L, &TForm1::PuissanceDe10_L);
}
void TForm1::ScrollBar_CChange(QObject*) {
  ComponentBarChange(ScrollBar_C, Edit_Valeur_C, &TForm1::PuissanceDe10_C);
}

void TForm1::Edit_Valeur_RChange(QObject*) {
  ApplyComponentEdit(Edit_Valeur_R, ScrollBar_R, &TForm1::PuissanceDe10_R);
}
void TForm1::Edit_Valeur_LChange(QObject*) {
  ApplyComponentEdit(Edit_Valeur_L, ScrollBar_L, &TForm1::PuissanceDe10_L);
}
void TForm1::Edit_Valeur_CChange(QObject*) {
  ApplyComponentEdit(Edit_Valeur_C, ScrollBar_C, &TForm1::PuissanceDe10_C);
}

// A unit change re-applies the edit: the mantissa stays, the power of ten
// changes.
void TForm1::RadioButton_MilliOhmClick(QObject* Sender) { Edit_Valeur_RChange(Sender); }
void TForm1::RadioButton_OhmClick(QObject* Sender) { Edit_Valeur_RChange(Sender); }
void TForm1::RadioButton_kiloOhmClick(QObject* Sender) { Edit_Valeur_RChange(Sender); }
void TForm1::RadioButton_HenryClick(QObject* Sender) { Edit_Valeur_LChange(Sender); }
void TForm1::RadioButton_MilliHenryClick(QObject* Sender) { Edit_Valeur_LChange(Sender); }
void TForm1::RadioButton_MicroHenryClick(QObject* Sender) { Edit_Valeur_LChange(Sender); }
void TForm1::RadioButton_MilliFaradClick(QObject* Sender) { Edit_Valeur_CChange(Sender); }
void TForm1::RadioButton_MicroFaradClick(QObject* Sender) { Edit_Valeur_CChange(Sender); }
void TForm1::RadioButton_NanoFaradClick(QObject* Sender) { Edit_Valeur_CChange(Sender); }

void TForm1::CheckBox_Speed_RClick(QObject*) { SpeedBoxClick(CheckBox_Speed_R, ScrollBar_R); }
void TForm1::CheckBox_Speed_LClick(QObject*) { SpeedBoxClick(CheckBox_Speed_L, ScrollBar_L); }
void TForm1::CheckBox_Speed_CClick(QObject*) { SpeedBoxClick(CheckBox_Speed_C, ScrollBar_C); }

}  // namespace app
