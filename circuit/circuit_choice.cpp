// Circuit choice: RL, RC or RLC. The selected button is the choice itself.
// Old pictures are hidden before the new ones are shown.
#include "app/form1.h"

namespace app {

// Sets each control outright because the circuit being left may be RC or RLC: after RC both L and
// i0 need enabling again, after RLC only i0 does. None of the three handlers touches R or E.
void TForm1::RadioButton_RLClick(QObject*) {
  if (RadioButton_RL->Checked()) {
    // Disabling only blocks entry; the edit keeps its text for a return to a circuit with C.
    Edit_Valeur_C->setEnabled(false);
    ScrollBar_C->setEnabled(false);
    Edit_Valeur_uc0->setEnabled(false);
    ScrollBar_uc0->setEnabled(false);
    Image_Cal_RLC->setVisible(false);
    Image_RLC->setVisible(false);
    Image_Cal_RC->setVisible(false);
    Image_RC->setVisible(false);
    Image_Cal_RL->setVisible(true);
    Image_RL->setVisible(true);
    Image_RLC_Cas_de_m->setVisible(false);
    Image_resolution->setVisible(true);
    Button_Init_i0aZero->setEnabled(true);
    Edit_Valeur_L->setEnabled(true);
    ScrollBar_L->setEnabled(true);
    Edit_Valeur_i0->setEnabled(true);
    ScrollBar_i0->setEnabled(true);
  }
  // Outside the test, so a call with the button unchecked still recomputes. Being last, a
  // floating-point error raised here finds the inputs and pictures already switched.
  Faire_CalculsEtcourbes();
}

void TForm1::RadioButton_RCClick(QObject*) {
  if (RadioButton_RC->Checked()) {
    Edit_Valeur_L->setEnabled(false);
    ScrollBar_L->setEnabled(false);
    Edit_Valeur_i0->setEnabled(false);
    ScrollBar_i0->setEnabled(false);
    Image_Cal_RLC->setVisible(false);
    Image_RLC->setVisible(false);
    Image_Cal_RL->setVisible(false);
    Image_RL->setVisible(false);
    Image_Cal_RC->setVisible(true);
    Image_RC->setVisible(true);
    // RL and RC share Image_resolution; the RLC handler swaps it for this picture.
    Image_RLC_Cas_de_m->setVisible(false);
    Image_resolution->setVisible(true);
    Edit_Valeur_C->setEnabled(true);
    ScrollBar_C->setEnabled(true);
    Edit_Valeur_uc0->setEnabled(true);
    ScrollBar_uc0->setEnabled(true);
  }
  Faire_CalculsEtcourbes();
}

void TForm1::RadioButton_RLCClick(QObject*) {
  if (RadioButton_RLC->Checked()) {
    // Only i0 is locked for RLC: coming from RL this opens C and uc0, coming from RC it opens L.
    Edit_Valeur_i0->setEnabled(false);
    ScrollBar_i0->setEnabled(false);
    Edit_Valeur_C->setEnabled(true);
    ScrollBar_C->setEnabled(true);
    Edit_Valeur_uc0->setEnabled(true);
    ScrollBar_uc0->setEnabled(true);
    Image_Cal_RL->setVisible(false);
    Image_RL->setVisible(false);
    Image_Cal_RC->setVisible(false);
    Image_RC->setVisible(false);
    Image_Cal_RLC->setVisible(true);
    Image_RLC->setVisible(true);
    Image_resolution->setVisible(false);
    Image_RLC_Cas_de_m->setVisible(true);
    Edit_Valeur_L->setEnabled(true);
    ScrollBar_L->setEnabled(true);
  }
  Faire_CalculsEtcourbes();
}

}  // namespace app
