#include "app/form1.h"

#include <vector>

#include "app/exercise_actions.h"
#include "app/screen_actions.h"
#include "model/circuit_state.h"
#include "model/program_info.h"
#include "model/readout.h"
#include "scope/form_oscillo.h"
#include "widgets/application.h"
#include "widgets/layout.h"

namespace app {

TForm1::TForm1() {
  BuildWindow();
  WireEvents();
  DescribeValueBars();
  FormCreate(this);
  spokenResults_ = SpokenResults(ShownReadout());  // what a first change is told against
  ArrangeFocusOrder();
  new ScreenActions(*this);
  new ExerciseActions(*this);
}

TForm1::~TForm1() = default;

void TForm1::FormCreate(QObject*) {
  CentreOnScreen();
  ScrollBar_L->setEnabled(false);
  // The defaults are stored as they stand; the first change of a setting
  // computes, until then the read-out shows the matching layout texts.
  model::SetStartValues(model::Circuit);
  Oscillo = new scope::TFormOscillo;
  Oscillo->EmbedInto(Panel1);
  Oscillo->SetCircuitButtons(RadioButton_RL, RadioButton_RC, RadioButton_RLC);
  Oscillo->show();
}

void TForm1::proposde1Click(QObject*) {
  widgets::Application().MessageBox(QString::fromStdString(model::AboutText()),
                                    QString::fromStdString(model::kAboutCaption));
}

void TForm1::Label45Click(QObject*) {
  widgets::Application().ShellOpen(QString::fromStdString(model::kAuthorWebAddress));
}

void TForm1::ArrangeFocusOrder() {
  // clang-format off
  std::vector<QWidget*> order = {
      Edit_Valeur_R, Edit_Valeur_C, Edit_Valeur_L, ScrollBar_L, ScrollBar_R, ScrollBar_C,
      CheckBox_Speed_R, CheckBox_Speed_L, CheckBox_Speed_C,
      RadioButton_MilliOhm, RadioButton_Ohm, RadioButton_kiloOhm,
      RadioButton_Henry, RadioButton_MilliHenry, RadioButton_MicroHenry,
      RadioButton_MilliFarad, RadioButton_MicroFarad, RadioButton_NanoFarad,
      RadioButton_RL, RadioButton_RC, RadioButton_RLC,
      Edit_LsurR, Edit_RC, Edit_Coeff_w0, Edit_Coeff_m};
  // clang-format on
  // The oscilloscope keeps its own order, as one block after the settings.
  for (QWidget* w = Oscillo->nextInFocusChain(); Oscillo->isAncestorOf(w);
       w = w->nextInFocusChain()) {
    if (w->focusPolicy() != Qt::NoFocus) order.push_back(w);
  }
  // clang-format off
  order.insert(order.end(), {
      ScrollBar_i0, Button_Init_i0aZero, ScrollBar_E, Button_Init_Ea50V, Button_Init_Ea10V,
      Button_Init_Ea0V, ScrollBar_uc0, Button_Init_uc0aZero,
      Edit_Valeur_i0, Edit_Valeur_E, Edit_Valeur_uc0,
      Edit_Racine_r1, Edit_Racine_r2, Edit_Alpha, Edit_Beta, Edit_Constante_C1, Edit_Constante_C2});
  // clang-format on
  widgets::SetTabOrder(order);
}

}  // namespace app
