#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "widgets/button.h"
#include "widgets/check_box.h"
#include "widgets/edit.h"
#include "widgets/form.h"
#include "widgets/group_box.h"
#include "widgets/image.h"
#include "widgets/label.h"
#include "widgets/panel.h"
#include "widgets/radio_button.h"
#include "widgets/scroll_bar.h"

namespace model {
struct ReadoutTexts;
}

namespace scope {
class TFormOscillo;
}

namespace app {

/// The main window: the oscilloscope panel on the left, the circuit's
/// diagram and formula sheet in the middle, the circuit settings and the
/// coefficient read-out on the right. The controls are public fields named
/// after their place in the layout; the handlers keep the names of the
/// events they serve.
class TForm1 : public widgets::TForm {
  Q_OBJECT

 public:
  /// Builds the layout, then runs FormCreate.
  TForm1();
  ~TForm1() override;

  // Direct children of the window.
  widgets::TPanel* Panel1;
  widgets::TImage* Image_RC;
  widgets::TImage* Image_RL;
  widgets::TImage* Image_RLC;
  widgets::TImage* Image_Cal_RC;
  widgets::TImage* Image_Cal_RL;
  widgets::TImage* Image_Cal_RLC;
  widgets::TImage* Image_resolution;
  widgets::TImage* Image_RLC_Cas_de_m;
  widgets::TLabel* Label45;
  widgets::TGroupBox* GroupBox1;
  widgets::TGroupBox* GroupBox6;
  widgets::TGroupBox* GroupBox7;

  // Component values, circuit choice and first-order read-out (GroupBox1).
  widgets::TImage* Image1;
  widgets::TEdit* Edit_Valeur_R;
  widgets::TGroupBox* GroupBox2;
  widgets::TImage* Image2;
  widgets::TEdit* Edit_Valeur_L;
  widgets::TGroupBox* GroupBox3;
  widgets::TImage* Image3;
  widgets::TEdit* Edit_Valeur_C;
  widgets::TGroupBox* GroupBox4;
  widgets::TLabel* Label8;
  widgets::TLabel* Label6;
  widgets::TLabel* Label20;
  widgets::TScrollBar* ScrollBar_R;
  widgets::TScrollBar* ScrollBar_L;
  widgets::TScrollBar* ScrollBar_C;
  widgets::TCheckBox* CheckBox_Speed_R;
  widgets::TCheckBox* CheckBox_Speed_L;
  widgets::TCheckBox* CheckBox_Speed_C;
  widgets::TLabel* Label29;
  widgets::TGroupBox* GroupBox5;
  widgets::TGroupBox* GroupBox8;
  widgets::TGroupBox* GroupBox9;

  // Units (GroupBox2 to GroupBox4) and circuits (GroupBox5).
  widgets::TRadioButton* RadioButton_MilliOhm;
  widgets::TRadioButton* RadioButton_Ohm;
  widgets::TRadioButton* RadioButton_kiloOhm;
  widgets::TRadioButton* RadioButton_Henry;
  widgets::TRadioButton* RadioButton_MilliHenry;
  widgets::TRadioButton* RadioButton_MicroHenry;
  widgets::TRadioButton* RadioButton_MilliFarad;
  widgets::TRadioButton* RadioButton_MicroFarad;
  widgets::TRadioButton* RadioButton_NanoFarad;
  widgets::TRadioButton* RadioButton_RL;
  widgets::TRadioButton* RadioButton_RC;
  widgets::TRadioButton* RadioButton_RLC;

  // First-order (GroupBox8) and second-order (GroupBox9) coefficients.
  widgets::TLabel* Label10;
  widgets::TEdit* Edit_LsurR;
  widgets::TLabel* Label11;
  widgets::TEdit* Edit_RC;
  widgets::TLabel* Label12;
  widgets::TEdit* Edit_Coeff_m;
  widgets::TLabel* Label13;
  widgets::TEdit* Edit_Coeff_w0;

  // Source and initial conditions (GroupBox6).
  widgets::TLabel* Label5;
  widgets::TLabel* Label23;
  widgets::TLabel* Label1;
  widgets::TScrollBar* ScrollBar_i0;
  widgets::TScrollBar* ScrollBar_E;
  widgets::TScrollBar* ScrollBar_uc0;
  widgets::TLabel* Label9;
  widgets::TLabel* Label3;
  widgets::TLabel* Label4;
  widgets::TLabel* Label7;
  widgets::TLabel* Label22;
  widgets::TLabel* Label2;
  widgets::TButton* Button_Init_i0aZero;
  widgets::TButton* Button_Init_Ea50V;
  widgets::TButton* Button_Init_Ea10V;
  widgets::TButton* Button_Init_Ea0V;
  widgets::TButton* Button_Init_uc0aZero;
  widgets::TEdit* Edit_Valeur_i0;
  widgets::TEdit* Edit_Valeur_E;
  widgets::TEdit* Edit_Valeur_uc0;

  // Roots and constants of the second-order solution (GroupBox7).
  widgets::TLabel* Label14;
  widgets::TEdit* Edit_Racine_r1;
  widgets::TLabel* Label15;
  widgets::TEdit* Edit_Racine_r2;
  widgets::TLabel* Label17;
  widgets::TEdit* Edit_Alpha;
  widgets::TLabel* Label18;
  widgets::TEdit* Edit_Beta;
  widgets::TLabel* Label24;
  widgets::TLabel* Label19;
  widgets::TEdit* Edit_Constante_C1;
  widgets::TLabel* Label21;
  widgets::TEdit* Edit_Constante_C2;

  /// The embedded oscilloscope, created by FormCreate.
  scope::TFormOscillo* Oscillo = nullptr;

  /// Creation handler: centres the window, disables the inductance bar of
  /// the RC circuit, stores the start values of the circuit state (nothing
  /// is computed) and embeds the oscilloscope in Panel1.
  void FormCreate(QObject* Sender = nullptr);
  /// The about box.
  void proposde1Click(QObject* Sender = nullptr);
  /// Opens the author's web page.
  void Label45Click(QObject* Sender = nullptr);

  // Component values. The value is always computed from the bar's position
  // and the selected unit, never from the edit's text.

  /// Stores R from ScrollBar_R and the selected unit, then recomputes.
  void PuissanceDe10_R();
  /// Stores L from ScrollBar_L and the selected unit, then recomputes.
  void PuissanceDe10_L();
  /// Stores C from ScrollBar_C and the selected unit, then recomputes.
  void PuissanceDe10_C();
  /// Bar moved: never rests at 0, rewrites the edit, stores the value.
  void ScrollBar_RChange(QObject* Sender = nullptr);
  void ScrollBar_LChange(QObject* Sender = nullptr);
  void ScrollBar_CChange(QObject* Sender = nullptr);
  /// Applies the edit's text: nearest whole mantissa, bar, value.
  void Edit_Valeur_RChange(QObject* Sender = nullptr);
  void Edit_Valeur_LChange(QObject* Sender = nullptr);
  void Edit_Valeur_CChange(QObject* Sender = nullptr);
  /// Unit buttons: re-apply their quantity's edit in the new unit.
  void RadioButton_MilliOhmClick(QObject* Sender = nullptr);
  void RadioButton_OhmClick(QObject* Sender = nullptr);
  void RadioButton_kiloOhmClick(QObject* Sender = nullptr);
  void RadioButton_HenryClick(QObject* Sender = nullptr);
  void RadioButton_MilliHenryClick(QObject* Sender = nullptr);
  void RadioButton_MicroHenryClick(QObject* Sender = nullptr);
  void RadioButton_MilliFaradClick(QObject* Sender = nullptr);
  void RadioButton_MicroFaradClick(QObject* Sender = nullptr);
  void RadioButton_NanoFaradClick(QObject* Sender = nullptr);
  /// Speed boxes: fast (1000/100) or fine (1/10) steps of their bar.
  void CheckBox_Speed_RClick(QObject* Sender = nullptr);
  void CheckBox_Speed_LClick(QObject* Sender = nullptr);
  void CheckBox_Speed_CClick(QObject* Sender = nullptr);
  /// Key-down handler of the six value edits: Enter applies the focused one.
  void OnKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
  /// Key-press handler of the six value edits: a full stop becomes a comma.
  void Virgule(QObject* Sender, QChar& Key);

  // Circuit choice: each shows its pictures, enables its controls, then
  // recomputes.
  void RadioButton_RLClick(QObject* Sender = nullptr);
  void RadioButton_RCClick(QObject* Sender = nullptr);
  void RadioButton_RLCClick(QObject* Sender = nullptr);

  // Source and initial conditions.

  /// Bars: store -p / 10 (E, uc0) or -p / 100 (i0), rewrite the edit, recompute.
  void ScrollBar_EChange(QObject* Sender = nullptr);
  void ScrollBar_i0Change(QObject* Sender = nullptr);
  void ScrollBar_uc0Change(QObject* Sender = nullptr);
  /// Apply the edit: move the bar to the nearest step, store the text as it
  /// then stands, recompute.
  void Edit_Valeur_EChange(QObject* Sender = nullptr);
  void Edit_Valeur_i0Change(QObject* Sender = nullptr);
  void Edit_Valeur_uc0Change(QObject* Sender = nullptr);
  /// Presets: each only assigns its bar's position.
  void Button_Init_i0aZeroClick(QObject* Sender = nullptr);
  void Button_Init_Ea50VClick(QObject* Sender = nullptr);
  void Button_Init_Ea10VClick(QObject* Sender = nullptr);
  void Button_Init_Ea0VClick(QObject* Sender = nullptr);
  void Button_Init_uc0aZeroClick(QObject* Sender = nullptr);

  /// Recomputes every coefficient, refreshes the read-out, then repaints the
  /// oscilloscope directly.
  void Faire_CalculsEtcourbes();
  /// Writes the ten read-out fields from the coefficients.
  void MiseAjourTEdit();

  /// Calls of Faire_CalculsEtcourbes started since creation.
  std::uint64_t RecomputeCount() const { return recomputeCount_; }

 private:
  // Layout, one container at a time, as the layout tables list them.
  void BuildWindow();
  void BuildComponentValues();
  void BuildUnitsAndCircuits();
  void BuildFirstOrderReadout();
  void BuildSourceConditions();
  void BuildSecondOrderReadout();
  void WireEvents();
  /// Gives each value bar its spoken value in its unit.
  void DescribeValueBars();
  /// Names in plain French where the captions are English, abbreviated or
  /// shared, and the captions tied to what they caption.
  void NameForListeners();
  /// Has a listening screen reader speak, once the user's action is over,
  /// what it changed: the values set and the circuit's main constants, or
  /// after a circuit change the circuit and the pictures shown. Nothing
  /// while nobody listens.
  void AnnounceResults();
  /// What the results notice compares: each value set, the circuit, and
  /// the constants of the circuit from the read-out's texts, as spoken.
  QStringList SpokenResults(const model::ReadoutTexts& readout) const;
  void SpeakResults(const model::ReadoutTexts& readout);
  /// The read-out's texts as its fields show them.
  model::ReadoutTexts ShownReadout() const;
  void WireValueEdit(widgets::TEdit* edit, void (TForm1::*apply)(QObject*));
  /// Keyboard order: the settings, the oscilloscope, the sources, the roots.
  void ArrangeFocusOrder();

  // What the three component quantities and the three source quantities
  // share.
  void ComponentBarChange(widgets::TScrollBar* bar, widgets::TEdit* edit, void (TForm1::*power)());
  void ApplyComponentEdit(widgets::TEdit* edit, widgets::TScrollBar* bar, void (TForm1::*power)());
  void SpeedBoxClick(widgets::TCheckBox* box, widgets::TScrollBar* bar);
  void SourceBarChange(widgets::TScrollBar* bar, widgets::TEdit* edit, double divisor,
                       double& stored);
  void ApplySourceEdit(widgets::TEdit* edit, widgets::TScrollBar* bar, double scale, double bound,
                       double& stored);

  std::uint64_t recomputeCount_ = 0;
  bool resultsPending_ = false;  // a results notice waits for the action's end
  QStringList spokenResults_;    // the results as last spoken
};

}  // namespace app
