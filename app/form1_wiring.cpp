// Which handler each event of the main window reaches.
#include "app/form1.h"

namespace app {

namespace {

using Handler = void (TForm1::*)(QObject*);

// Turns a TForm1 member function into a notify callback. The closure holds a bare pointer to the
// form, so the form must outlive whatever can still fire the event.
widgets::TNotifyEvent Bind(TForm1* form, Handler handler) {
  return [form, handler](QObject* sender) { (form->*handler)(sender); };
}

}  // namespace

// Gives the six value edits the same behaviour. The apply handler is attached to the double click,
// not to changes of the text, despite the Change in the handlers' names; keys go through two
// handlers shared by all six.
void TForm1::WireValueEdit(widgets::TEdit* edit, Handler apply) {
  edit->OnDblClick = Bind(this, apply);
  // The key arrives by reference and is passed on that way, so OnKeyDown, like Virgule below, can
  // alter it for the caller.
  edit->OnKeyDown = [this](QObject* sender, int& key, Qt::KeyboardModifiers shift) {
    OnKeyDown(sender, key, shift);
  };
  edit->OnKeyPress = [this](QObject* sender, QChar& key) { Virgule(sender, key); };
}

// Dereferences the controls directly, so BuildWindow must have run first. Handlers are set by
// assignment: assigning the same event again replaces the one given here.
void TForm1::WireEvents() {
  // A click on the bare background or on any picture shows the about box.
  OnClick = Bind(this, &TForm1::proposde1Click);
  for (widgets::TImage* picture :
       {Image_RC, Image_RL, Image_RLC, Image_Cal_RC, Image_Cal_RL, Image_Cal_RLC, Image_resolution,
        Image_RLC_Cas_de_m, Image1, Image2, Image3}) {
    picture->OnClick = Bind(this, &TForm1::proposde1Click);
  }
  // Label45 carries the web link, so it gets its own handler rather than the about box.
  Label45->OnClick = Bind(this, &TForm1::Label45Click);

  WireValueEdit(Edit_Valeur_R, &TForm1::Edit_Valeur_RChange);
  WireValueEdit(Edit_Valeur_L, &TForm1::Edit_Valeur_LChange);
  WireValueEdit(Edit_Valeur_C, &TForm1::Edit_Valeur_CChange);
  WireValueEdit(Edit_Valeur_i0, &TForm1::Edit_Valeur_i0Change);
  WireValueEdit(Edit_Valeur_E, &TForm1::Edit_Valeur_EChange);
  WireValueEdit(Edit_Valeur_uc0, &TForm1::Edit_Valeur_uc0Change);

  ScrollBar_R->OnChange = Bind(this, &TForm1::ScrollBar_RChange);
  ScrollBar_L->OnChange = Bind(this, &TForm1::ScrollBar_LChange);
  ScrollBar_C->OnChange = Bind(this, &TForm1::ScrollBar_CChange);
  ScrollBar_i0->OnChange = Bind(this, &TForm1::ScrollBar_i0Change);
  ScrollBar_E->OnChange = Bind(this, &TForm1::ScrollBar_EChange);
  ScrollBar_uc0->OnChange = Bind(this, &TForm1::ScrollBar_uc0Change);

  // Unit, speed and circuit buttons have one handler per button, so a handler knows which choice
  // was made without looking at the sender.
  RadioButton_MilliOhm->OnClick = Bind(this, &TForm1::RadioButton_MilliOhmClick);
  RadioButton_Ohm->OnClick = Bind(this, &TForm1::RadioButton_OhmClick);
  RadioButton_kiloOhm->OnClick = Bind(this, &TForm1::RadioButton_kiloOhmClick);
  RadioButton_Henry->OnClick = Bind(this, &TForm1::RadioButton_HenryClick);
  RadioButton_MilliHenry->OnClick = Bind(this, &TForm1::RadioButton_MilliHenryClick);
  RadioButton_MicroHenry->OnClick = Bind(this, &TForm1::RadioButton_MicroHenryClick);
  RadioButton_MilliFarad->OnClick = Bind(this, &TForm1::RadioButton_MilliFaradClick);
  RadioButton_MicroFarad->OnClick = Bind(this, &TForm1::RadioButton_MicroFaradClick);
  RadioButton_NanoFarad->OnClick = Bind(this, &TForm1::RadioButton_NanoFaradClick);

  CheckBox_Speed_R->OnClick = Bind(this, &TForm1::CheckBox_Speed_RClick);
  CheckBox_Speed_L->OnClick = Bind(this, &TForm1::CheckBox_Speed_LClick);
  CheckBox_Speed_C->OnClick = Bind(this, &TForm1::CheckBox_Speed_CClick);

  RadioButton_RL->OnClick = Bind(this, &TForm1::RadioButton_RLClick);
  RadioButton_RC->OnClick = Bind(this, &TForm1::RadioButton_RCClick);
  RadioButton_RLC->OnClick = Bind(this, &TForm1::RadioButton_RLCClick);

  Button_Init_i0aZero->OnClick = Bind(this, &TForm1::Button_Init_i0aZeroClick);
  Button_Init_Ea50V->OnClick = Bind(this, &TForm1::Button_Init_Ea50VClick);
  Button_Init_Ea10V->OnClick = Bind(this, &TForm1::Button_Init_Ea10VClick);
  Button_Init_Ea0V->OnClick = Bind(this, &TForm1::Button_Init_Ea0VClick);
  Button_Init_uc0aZero->OnClick = Bind(this, &TForm1::Button_Init_uc0aZeroClick);
}

}  // namespace app
