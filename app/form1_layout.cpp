// The main window's own children and the component values of GroupBox1.
#include <QPalette>

#include "app/form1.h"
#include "app/form1_builders.h"
#include "model/program_info.h"
#include "widgets/colors.h"
#include "widgets/fonts.h"

namespace app {

using namespace build;

namespace {

// The client area holds all the content; the window scrolls when smaller.
constexpr QSize kClientSize(1278, 730);

// Sets the address between arrows so the label reads as a link; WireEvents gives that label its
// click handler.
QString LinkCaption() {
  return QStringLiteral("Cliquez moi ! => ") + QString::fromStdString(model::kAuthorWebAddress) +
         QStringLiteral(" <=");
}

}  // namespace

// Creates the panel, pictures and outer group boxes first, then runs the five Build steps that
// fill the boxes. The order matters: the steps use GroupBox1, GroupBox6 and GroupBox7 as parents,
// so those pointers must be set before they run. Handlers are attached separately in WireEvents,
// which needs these controls to exist.
void TForm1::BuildWindow() {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QString::fromStdString(model::MainWindowCaption()));
  EnableScrolling(kClientSize);
  widgets::SetBackground(Client(), widgets::clBtnFace());
  // Children go on the client area, not on the form itself, so they scroll with it when the window
  // is smaller than 1278 by 730.
  QWidget* f = Client();

  // clang-format off
  Panel1             = LoweredPanel(f, "Panel1", {8, 8, 521, 609}, "Oscilloscope");
  Image_RC           =        Picture(f, "Image_RC", {560, 10, 297, 121}, "Schéma du circuit RC");
  // The three schematics share one box, as do the three formula sheets and the two pictures at the
  // bottom, so one of each group should show at a time. The visible set at the start matches
  // RadioButton_RC, which starts selected.
  Image_RL           = Hidden(Picture(f, "Image_RL", {560, 10, 297, 121}, "Schéma du circuit RL"));
  Image_RLC          = Hidden(Picture(f, "Image_RLC", {560, 10, 297, 121}, "Schéma du circuit RLC"));
  Image_Cal_RC       =        Picture(f, "Image_Cal_RC", {544, 138, 329, 497}, "Formulaire du circuit RC");
  Image_Cal_RL       = Hidden(Picture(f, "Image_Cal_RL", {544, 138, 329, 497}, "Formulaire du circuit RL"));
  Image_Cal_RLC      = Hidden(Picture(f, "Image_Cal_RLC", {544, 138, 329, 497}, "Formulaire du circuit RLC"));
  Image_resolution   =        Picture(f, "Image_resolution", {8, 623, 530, 105}, "Résolution des équations du premier ordre");
  Image_RLC_Cas_de_m = Hidden(Picture(f, "Image_RLC_Cas_de_m", {8, 623, 530, 105}, "Racines et constantes du circuit RLC selon m"));
  Label45            = Label(f, "Label45", {600, 690, 213, 16}, LinkCaption(), Font{kLarge, kRed});
  GroupBox1          = GroupBox(f, "GroupBox1", {880, 0, 233, 705}, "Valeurs des éléments : (de 1 à 1000)", Font{kLarge, kPurple});
  GroupBox6          = GroupBox(f, "GroupBox6", {1120, 2, 153, 407}, "Réglages possibles :");
  GroupBox7          = GroupBox(f, "GroupBox7", {1120, 416, 153, 289}, "Coefficients du 2ème ordre :");
  // clang-format on

  BuildComponentValues();
  // Needs GroupBox2 to GroupBox5, which BuildComponentValues creates; the first-order read-out
  // likewise needs its GroupBox8 and GroupBox9.
  BuildUnitsAndCircuits();
  BuildFirstOrderReadout();
  BuildSourceConditions();
  BuildSecondOrderReadout();
}

void TForm1::BuildComponentValues() {
  QWidget* g = GroupBox1;
  // A vertical bar has its minimum at the top, so negated positions make the value grow upwards.
  // The start position -100000 stands beside an edit reading 100, which makes 1000 positions per
  // unit: the top, -1000000, is then 1000, and an arrow step of 1 is 0.001.
  const BarRange mantissa{-100000, -1000000, 0, 1, 10};

  // clang-format off
  Image1           = Picture(g, "Image1", {8, 40, 89, 52}, "Symbole de la résistance");
  Edit_Valeur_R    = Edit(g, "Edit_Valeur_R", {8, 96, 89, 24}, "100", "Résistance", Font{kLarge, kBlue});
  GroupBox2        = GroupBox(g, "GroupBox2", {104, 24, 121, 97}, "Résistance :", Font{kLarge, kBlue});
  Image2           = Picture(g, "Image2", {8, 160, 89, 52}, "Symbole de la bobine");
  // The circuit selected at the start is RC, which has no coil, so the inductance edit begins
  // disabled.
  Edit_Valeur_L    = Disabled(Edit(g, "Edit_Valeur_L", {8, 216, 89, 24}, "100", "Inductance", Font{kLarge, kGreen}));
  GroupBox3        = GroupBox(g, "GroupBox3", {104, 144, 121, 97}, "Inductance :", Font{kLarge, kGreen});
  Image3           = Picture(g, "Image3", {8, 280, 89, 52}, "Symbole du condensateur");
  Edit_Valeur_C    = Edit(g, "Edit_Valeur_C", {8, 336, 89, 24}, "100", "Capacité", Font{kLarge, kRed});
  GroupBox4        = GroupBox(g, "GroupBox4", {104, 264, 121, 97}, "Condensateur :", Font{kLarge, kRed});
  Label8           = Label(g, "Label8", {10, 368, 12, 16}, "R", Font{kLarge, kBlue, kBold});
  Label6           = Label(g, "Label6", {40, 368, 9, 16}, "L", Font{kLarge, kGreen, kBold});
  Label20          = Label(g, "Label20", {70, 368, 11, 16}, "C", Font{kLarge, kRed, kBold});
  ScrollBar_R      = VerticalBar(g, "ScrollBar_R", {8, 392, 17, 248}, mantissa, "Résistance");
  ScrollBar_L      = VerticalBar(g, "ScrollBar_L", {38, 392, 17, 249}, mantissa, "Inductance");
  ScrollBar_C      = VerticalBar(g, "ScrollBar_C", {68, 392, 17, 248}, mantissa, "Capacité");
  CheckBox_Speed_R = Hinted(BareCheckBox(g, "CheckBox_Speed_R", {10, 644, 17, 17}, "Ajustage rapide de la résistance"), "Ajustage rapide si activé");
  CheckBox_Speed_L = Hinted(BareCheckBox(g, "CheckBox_Speed_L", {40, 644, 17, 17}, "Ajustage rapide de l'inductance"), "Ajustage rapide si activé");
  CheckBox_Speed_C = Hinted(BareCheckBox(g, "CheckBox_Speed_C", {70, 644, 17, 17}, "Ajustage rapide de la capacité"), "Ajustage rapide si activé");
  Label29          = Label(g, "Label29", {13, 664, 60, 13}, "Scroll-Speed", Font{kSmall, kTeal});
  GroupBox5        = GroupBox(g, "GroupBox5", {93, 368, 136, 97}, "Montage étudié :", Font{kLarge, kPurple});
  GroupBox8        = GroupBox(g, "GroupBox8", {93, 480, 136, 97}, "Coefficients du 1er ordre :", Font{kSmall, kBlack});
  GroupBox9        = GroupBox(g, "GroupBox9", {93, 600, 136, 97}, "Coeff. du 2ème ordre :", Font{kSmall, kBlack});
  // clang-format on
}

// Fills four boxes with three radio buttons each. Qt makes radio buttons with the same parent
// exclusive, so the parent box is what keeps the R, L, C and circuit choices apart; moving a
// button to another box changes which ones it switches off.
void TForm1::BuildUnitsAndCircuits() {
  // clang-format off
  RadioButton_MilliOhm   =          Radio(GroupBox2, "RadioButton_MilliOhm", {8, 24, 97, 17}, "Milliohm(s)");
  // With the edits at 100, the selected units give 100 ohms, 100 mH and 100 µF, the values behind
  // the figures in the read-outs.
  RadioButton_Ohm        = Selected(Radio(GroupBox2, "RadioButton_Ohm", {8, 48, 97, 17}, "Ohm(s)"));
  RadioButton_kiloOhm    =          Radio(GroupBox2, "RadioButton_kiloOhm", {8, 72, 105, 17}, "kilo-Ohm(s)");
  RadioButton_Henry      =          Radio(GroupBox3, "RadioButton_Henry", {8, 24, 105, 17}, "Henry(s)");
  RadioButton_MilliHenry = Selected(Radio(GroupBox3, "RadioButton_MilliHenry", {8, 48, 105, 17}, "Millihenry(s)"));
  RadioButton_MicroHenry =          Radio(GroupBox3, "RadioButton_MicroHenry", {8, 72, 105, 17}, "Microhenry(s)");
  RadioButton_MilliFarad =          Radio(GroupBox4, "RadioButton_MilliFarad", {8, 24, 97, 17}, "Millifarad(s)");
  RadioButton_MicroFarad = Selected(Radio(GroupBox4, "RadioButton_MicroFarad", {8, 48, 97, 17}, "Microfarad(s)"));
  RadioButton_NanoFarad  =          Radio(GroupBox4, "RadioButton_NanoFarad", {8, 72, 97, 17}, "Nanofarad(s)");
  RadioButton_RL         =          Radio(GroupBox5, "RadioButton_RL", {8, 24, 105, 17}, "RL", Font{kLarge, kGreen});
  RadioButton_RC         = Selected(Radio(GroupBox5, "RadioButton_RC", {8, 48, 105, 17}, "RC", Font{kLarge, kRed}));
  RadioButton_RLC        =          Radio(GroupBox5, "RadioButton_RLC", {8, 72, 105, 17}, "RLC", Font{kLarge, kBlack});
  // clang-format on
}

void TForm1::BuildFirstOrderReadout() {
  // clang-format off
  Label10       = Label(GroupBox8, "Label10", {7, 15, 108, 16}, "Constante L/R (s) :", Font{kLarge, kGreen});
  // L/R at the start is 0.1 H / 100 ohms = 0.001 s. The text is a literal with a decimal comma, so
  // a change to a starting value or unit must be carried over here by hand.
  Edit_LsurR    = ReadOnlyEdit(GroupBox8, "Edit_LsurR", {8, 30, 121, 24}, "0,001", "Constante L/R", Font{kLarge, kGreen});
  Label11       = Label(GroupBox8, "Label11", {7, 55, 106, 16}, "Constante RC (s) :", Font{kLarge, kRed});
  // RC at the start is 100 ohms × 0.0001 F = 0.01 s.
  Edit_RC       = ReadOnlyEdit(GroupBox8, "Edit_RC", {8, 70, 121, 24}, "0,01", "Constante RC", Font{kLarge, kRed});
  Label12       = Label(GroupBox9, "Label12", {7, 15, 82, 16}, "Coefficient m :", Font{kLarge, kBlack});
  // m = (R/2)·sqrt(C/L) = 50 × sqrt(0.0001 / 0.1) = 1.581; it is above 1, so the roots in the
  // second-order read-out are real.
  Edit_Coeff_m  = ReadOnlyEdit(GroupBox9, "Edit_Coeff_m", {7, 30, 121, 21}, "1,581", "Coefficient m", Font{kSmall, kBlack});
  Label13       = Label(GroupBox9, "Label13", {7, 55, 105, 16}, "Pulsation Propre :", Font{kLarge, kBlack});
  // 1/sqrt(LC) = 1/sqrt(0.1 × 0.0001) = 316.228 rad/s. The aqua text goes with the black
  // background set below.
  Edit_Coeff_w0 = ReadOnlyEdit(GroupBox9, "Edit_Coeff_w0", {7, 70, 121, 24}, "316,228", "Pulsation propre", Font{kLarge, kAqua});
  // clang-format on
  widgets::SetBackground(Edit_Coeff_w0, kBlack);
}

}  // namespace app
