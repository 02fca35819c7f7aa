// The key handlers shared by the six value edits.
#include "app/form1.h"

namespace app {

void TForm1::OnKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers) {
  if (Key != widgets::TEdit::kEnterKey) return;
  // Enter applies the edit that has the focus; the key goes on to the edit.
  if (Edit_Valeur_R->hasFocus()) {
    Edit_Valeur_RChange(Sender);
  } else if (Edit_Valeur_L->hasFocus()) {
    Edit_Valeur_LChange(Sender);
  } else if (Edit_Valeur_C->hasFocus()) {
    Edit_Valeur_CChange(Sender);
  } else if (Edit_Valeur_i0->hasFocus()) {
    Edit_Valeur_i0Change(Sender);
  } else if (Edit_Valeur_E->hasFocus()) {
    Edit_Valeur_EChange(Sender);
  } else if (Edit_Valeur_uc0->hasFocus()) {
    Edit_Valeur_uc0Change(Sender);
  }
}

void TForm1::Virgule(QObject*, QChar& Key) {
  // Numbers are written and read with a decimal comma.
  if (Key == QLatin1Char('.')) Key = QLatin1Char(',');
}

}  // namespace app
