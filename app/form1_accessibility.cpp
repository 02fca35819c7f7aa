// What the main window says to a screen reader: the value each bar's
// position stands for, in its unit, written when asked; names in plain
// French; and, after a change, the results it brings, spoken once.
#include <QApplication>
#include <QString>
#include <QTimer>

#include "app/bar_scales.h"
#include "app/form1.h"
#include "model/circuit_state.h"
#include "model/number_text.h"
#include "model/readout.h"
#include "widgets/accessibility.h"
#include "widgets/application.h"

namespace app {

namespace {

/// "R = 100 Ω": the quantity, its value as the edits write numbers, the unit.
QString ValueText(const char* quantity, double value, const char* unit) {
  return QString::fromUtf8(quantity) + QStringLiteral(" = ") +
         QString::fromStdString(model::FloatToText(value)) + QLatin1Char(' ') +
         QString::fromUtf8(unit);
}

// The value of a position, as the bars' change handlers compute it.
double Mantissa(const widgets::TScrollBar* bar) { return -bar->Position() / kMantissaScale; }
double Volts(const widgets::TScrollBar* bar) { return -bar->Position() / kVoltsScale; }
double Amperes(const widgets::TScrollBar* bar) { return -bar->Position() / kAmperesScale; }

}  // namespace

void TForm1::DescribeValueBars() {
  ScrollBar_R->Describe = [this] {
    const char* unit = RadioButton_MilliOhm->Checked()  ? "mΩ"
                       : RadioButton_kiloOhm->Checked() ? "kΩ"
                                                        : "Ω";
    return ValueText("R", Mantissa(ScrollBar_R), unit);
  };
  ScrollBar_L->Describe = [this] {
    const char* unit = RadioButton_Henry->Checked()        ? "H"
                       : RadioButton_MicroHenry->Checked() ? "µH"
                                                           : "mH";
    return ValueText("L", Mantissa(ScrollBar_L), unit);
  };
  ScrollBar_C->Describe = [this] {
    const char* unit = RadioButton_MilliFarad->Checked()  ? "mF"
                       : RadioButton_NanoFarad->Checked() ? "nF"
                                                          : "µF";
    return ValueText("C", Mantissa(ScrollBar_C), unit);
  };
  ScrollBar_E->Describe = [this] { return ValueText("E", Volts(ScrollBar_E), "V"); };
  ScrollBar_i0->Describe = [this] { return ValueText("i0", Amperes(ScrollBar_i0), "A"); };
  ScrollBar_uc0->Describe = [this] { return ValueText("uc0", Volts(ScrollBar_uc0), "V"); };
  // A bar's position is no number worth hearing (-220000 for 220 Ω): its
  // value is its words, and a step's results notice says the new value.
  for (widgets::TScrollBar* bar :
       {ScrollBar_R, ScrollBar_L, ScrollBar_C, ScrollBar_E, ScrollBar_i0, ScrollBar_uc0}) {
    bar->ValueInWords = true;
    bar->SpeakSteps = false;
  }
  NameForListeners();
}

void TForm1::NameForListeners() {
  using widgets::TieCaption;
  widgets::SetListenerNames({
      {CheckBox_Speed_R, "Pas rapide de R"},
      {CheckBox_Speed_L, "Pas rapide de L"},
      {CheckBox_Speed_C, "Pas rapide de C"},
      {Label29, "Pas rapide"},
      {GroupBox9, "Coefficients du 2ème ordre : m et pulsation propre"},
      {GroupBox7, "Coefficients du 2ème ordre : racines et constantes"},
      {Label17, "Coefficient alpha (1/s)"},
      {Label18, "Coefficient bêta (rad/s)"},
      {Label24, "Pulsation libre"},
  });
  // Each caption is read with what it captions, not as loose text.
  TieCaption(Label29, {CheckBox_Speed_R, CheckBox_Speed_L, CheckBox_Speed_C});
  TieCaption(Label8, {ScrollBar_R});
  TieCaption(Label6, {ScrollBar_L});
  TieCaption(Label20, {ScrollBar_C});
  TieCaption(Label5, {ScrollBar_i0});
  TieCaption(Label23, {ScrollBar_E});
  TieCaption(Label1, {ScrollBar_uc0});
  TieCaption(Label9, {ScrollBar_i0});
  TieCaption(Label3, {ScrollBar_E});
  TieCaption(Label4, {ScrollBar_uc0});
  TieCaption(Label7, {Edit_Valeur_i0});
  TieCaption(Label22, {Edit_Valeur_E});
  TieCaption(Label2, {Edit_Valeur_uc0});
  TieCaption(Label10, {Edit_LsurR});
  TieCaption(Label11, {Edit_RC});
  TieCaption(Label12, {Edit_Coeff_m});
  TieCaption(Label13, {Edit_Coeff_w0});
  TieCaption(Label14, {Edit_Racine_r1});
  TieCaption(Label15, {Edit_Racine_r2});
  TieCaption(Label17, {Edit_Alpha});
  TieCaption(Label18, {Edit_Beta});
  TieCaption(Label24, {Edit_Beta});
  TieCaption(Label19, {Edit_Constante_C1});
  TieCaption(Label21, {Edit_Constante_C2});
}

void TForm1::AnnounceResults() {
  if (resultsPending_ || !widgets::AccessibilityListening()) return;
  // Told at the first recompute of an action, before its fields are
  // rewritten: each rewrite queues three events ahead of the notice in the
  // screen reader (140 ms of Orca's time after one applied value). One
  // action may recompute several times: its end tells what a later one
  // changed, if anything.
  resultsPending_ = true;
  QTimer::singleShot(0, this, [this] {
    resultsPending_ = false;
    widgets::Application().Guard([this] { SpeakResults(model::ComputeReadout(model::Circuit)); });
  });
  // A floating-point error here ends the recompute as the read-out's would.
  SpeakResults(model::ComputeReadout(model::Circuit));
}

model::ReadoutTexts TForm1::ShownReadout() const {
  const auto text = [](const widgets::TEdit* edit) { return edit->Text().toStdString(); };
  return {text(Edit_LsurR),        text(Edit_RC),          text(Edit_Coeff_m), text(Edit_Coeff_w0),
          text(Edit_Racine_r1),    text(Edit_Racine_r2),   text(Edit_Alpha),   text(Edit_Beta),
          text(Edit_Constante_C1), text(Edit_Constante_C2)};
}

QStringList TForm1::SpokenResults(const model::ReadoutTexts& readout) const {
  auto quantity = [](const char* name, const widgets::TEdit* edit, const char* unit) {
    return QString::fromUtf8(name) + QStringLiteral(" = ") + edit->Text() + QLatin1Char(' ') +
           QString::fromUtf8(unit);
  };
  const char* ohms = RadioButton_MilliOhm->Checked()  ? "mΩ"
                     : RadioButton_kiloOhm->Checked() ? "kΩ"
                                                      : "Ω";
  const char* henries = RadioButton_Henry->Checked()        ? "H"
                        : RadioButton_MicroHenry->Checked() ? "µH"
                                                            : "mH";
  const char* farads = RadioButton_MilliFarad->Checked()  ? "mF"
                       : RadioButton_NanoFarad->Checked() ? "nF"
                                                          : "µF";
  QStringList results = {
      quantity("R", Edit_Valeur_R, ohms),   quantity("L", Edit_Valeur_L, henries),
      quantity("C", Edit_Valeur_C, farads), quantity("E", Edit_Valeur_E, "V"),
      quantity("i0", Edit_Valeur_i0, "A"),  quantity("uc0", Edit_Valeur_uc0, "V")};
  // The circuit, then its constants: the time constant of a first-order
  // circuit, m and the natural angular frequency of RLC.
  auto constant = [](const char* name, const std::string& value, const char* unit) {
    QString text = QString::fromUtf8(name) + QStringLiteral(" : ") + QString::fromStdString(value);
    if (*unit) text += QLatin1Char(' ') + QString::fromUtf8(unit);
    return text;
  };
  if (RadioButton_RL->Checked()) {
    results << QStringLiteral("Circuit RL") << constant("Constante L/R", readout.LsurR, "s");
  } else if (RadioButton_RLC->Checked()) {
    // The regime first, which a student needs before any figure.
    const double m = model::Circuit.Coeff_m;
    const char* regime = m > 1    ? "régime apériodique"
                         : m == 1 ? "régime critique"
                                  : "régime pseudo-périodique";
    results << QStringLiteral("Circuit RLC")
            << QString::fromUtf8(regime) + QStringLiteral(", m = ") +
                   QString::fromStdString(readout.m)
            << constant("Pulsation propre", readout.w0, "rad/s");
  } else {
    results << QStringLiteral("Circuit RC") << constant("Constante RC", readout.RC, "s");
  }
  return results;
}

void TForm1::SpeakResults(const model::ReadoutTexts& readout) {
  QStringList results = SpokenResults(readout);
  constexpr qsizetype kCircuit = 6;  // the inputs come first
  QStringList told;
  if (spokenResults_.size() != results.size() || spokenResults_[kCircuit] != results[kCircuit]) {
    QStringList pictures;
    for (const widgets::TImage* image : {Image_RL, Image_RC, Image_RLC, Image_Cal_RL, Image_Cal_RC,
                                         Image_Cal_RLC, Image_resolution, Image_RLC_Cas_de_m})
      if (image->isVisibleTo(this)) pictures << image->accessibleName();
    // A new circuit: its name with the RLC's regime, the pictures now
    // shown, and its constants.
    qsizetype next = kCircuit + 1;
    QString circuit = results[kCircuit];
    if (RadioButton_RLC->Checked()) circuit += QStringLiteral(", ") + results[next++];
    told << circuit << QStringLiteral("Images affichées : ") + pictures.join(QStringLiteral(", "));
    for (qsizetype i = next; i < results.size(); ++i) told << results[i];
  } else {
    for (qsizetype i = 0; i < results.size(); ++i)
      if (results[i] != spokenResults_[i]) told << results[i];
  }
  spokenResults_ = std::move(results);
  if (told.isEmpty()) return;
  // Told about the control the user acted on, which keeps the focus.
  QWidget* focused = QApplication::focusWidget();
  widgets::SpeakNotice(focused && isAncestorOf(focused) ? focused : this,
                       told.join(QStringLiteral(". ")) + QLatin1Char('.'));
}

}  // namespace app
