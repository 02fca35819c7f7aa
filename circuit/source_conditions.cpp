// Source voltage E and initial conditions i0 and uc0.
#include <QString>
#include <algorithm>
#include <cmath>

#include "app/bar_scales.h"
#include "app/form1.h"
#include "circuit/edit_value.h"
#include "model/circuit_state.h"
#include "model/number_text.h"

namespace app {

namespace {

// Typed values are bounded when stored, so that no coefficient of the
// recompute can overflow.
constexpr double kVoltsBound = 1E6;
constexpr double kAmperesBound = 1E5;

}  // namespace

void TForm1::SourceBarChange(widgets::TScrollBar* bar, widgets::TEdit* edit, double divisor,
                             double& stored) {
  stored = -bar->Position() / divisor;
  edit->ShowText(QString::fromStdString(model::FloatToText(stored)));
  Faire_CalculsEtcourbes();
}

void TForm1::ApplySourceEdit(widgets::TEdit* edit, widgets::TScrollBar* bar, double scale,
                             double bound, double& stored) {
  if (edit->Text().isEmpty()) edit->SetText(QStringLiteral("0"));
  const double x = EditValue(*edit);
  const double n = model::NearestWhole(x * scale);
  // Clamped before the conversion, so that no entry can overflow an int.
  const double position = std::clamp(-n, double(bar->minimum()), double(bar->maximum()));
  bar->SetPosition(static_cast<int>(position));
  // The text as it now stands: rewritten when the bar moved, else as typed.
  double value = EditValue(*edit);
  if (std::fabs(value) > bound) {
    value = std::copysign(bound, value);
    edit->SetText(QString::fromStdString(model::FloatToText(value)));
  }
  stored = value;
  Faire_CalculsEtcourbes();
}

void TForm1::ScrollBar_EChange(QObject*) {
  SourceBarChange(ScrollBar_E, Edit_Valeur_E, kVoltsScale, model::Circuit.Valeur_E);
}
void TForm1::ScrollBar_i0Change(QObject*) {
  SourceBarChange(ScrollBar_i0, Edit_Valeur_i0, kAmperesScale, model::Circuit.Valeur_i0);
}
void TForm1::ScrollBar_uc0Change(QObject*) {
  SourceBarChange(ScrollBar_uc0, Edit_Valeur_uc0, kVoltsScale, model::Circuit.Valeur_uc0);
}

void TForm1::Edit_Valeur_EChange(QObject*) {
  ApplySourceEdit(Edit_Valeur_E, ScrollBar_E, kVoltsScale, kVoltsBound, model::Circuit.Valeur_E);
}
void TForm1::Edit_Valeur_i0Change(QObject*) {
  ApplySourceEdit(Edit_Valeur_i0, ScrollBar_i0, kAmperesScale, kAmperesBound,
                  model::Circuit.Valeur_i0);
}
void TForm1::Edit_Valeur_uc0Change(QObject*) {
  ApplySourceEdit(Edit_Valeur_uc0, ScrollBar_uc0, kVoltsScale, kVoltsBound,
                  model::Circuit.Valeur_uc0);
}

// Each preset only assigns a position; the bar's handler does the rest, and
// nothing at all happens when the bar already stands there.
void TForm1::Button_Init_i0aZeroClick(QObject*) { ScrollBar_i0->SetPosition(0); }
void TForm1::Button_Init_Ea50VClick(QObject*) { ScrollBar_E->SetPosition(-500); }
void TForm1::Button_Init_Ea10VClick(QObject*) { ScrollBar_E->SetPosition(-100); }
void TForm1::Button_Init_Ea0VClick(QObject*) { ScrollBar_E->SetPosition(0); }
void TForm1::Button_Init_uc0aZeroClick(QObject*) { ScrollBar_uc0->SetPosition(0); }

}  // namespace app
