// The source and initial conditions (GroupBox6) and the second-order
// read-out (GroupBox7).
#include "app/form1.h"
#include "app/form1_builders.h"

namespace app {

using namespace build;

// Lays out three columns 48 pixels apart for i0, E and uc0, each with a label, a bar, a unit,
// buttons and an edit from top to bottom. The E column has three preset buttons instead of one, so
// its edit sits lower, at 368 instead of 336.
void TForm1::BuildSourceConditions() {
  QWidget* g = GroupBox6;
  const BarRange current{0, -1000, 1000, 1, 1};
  // 50 V is position -500, so a volt is 10 positions, negated so that a larger voltage lies
  // higher. The range covers -100 V to 100 V; an arrow step is 0.1 V and a page 1 V.
  const BarRange source{-500, -1000, 1000, 1, 10};
  const BarRange voltage{0, -1000, 1000, 1, 1};

  // clang-format off
  Label5               = Label(g, "Label5", {24, 24, 10, 16}, "i0", Font{kLarge, kGreen});
  Label23              = Label(g, "Label23", {72, 24, 9, 16}, "E", Font{kLarge, kBlue});
  Label1               = Label(g, "Label1", {114, 24, 21, 16}, "uc0", Font{kLarge, kRed});
  // i0 is the current in the coil, which the starting RC circuit does not have, so its bar and its
  // edit both start disabled.
  ScrollBar_i0         = Disabled(VerticalBar(g, "ScrollBar_i0", {16, 40, 25, 249}, current, "Courant initial i0"));
  ScrollBar_E          = Hinted(VerticalBar(g, "ScrollBar_E", {64, 40, 25, 249}, source, "Tension E"), "Bouger le curseur pour régler l'amplitude des courbes.");
  ScrollBar_uc0        = VerticalBar(g, "ScrollBar_uc0", {112, 40, 25, 249}, voltage, "Tension initiale uc0");
  // The underscore marks zero on the bar: the bars run from 40 to 289, so their middle is near
  // 164, and a label 13 high placed at 152 ends at 165.
  Label9               = Label(g, "Label9", {5, 152, 12, 13}, "0_");
  Label3               = Label(g, "Label3", {53, 152, 12, 13}, "0_");
  Label4               = Label(g, "Label4", {101, 152, 12, 13}, "0_");
  Label7               = Label(g, "Label7", {24, 296, 9, 13}, "A", Font{kSmall, kGreen, kBold});
  Label22              = Label(g, "Label22", {72, 296, 9, 13}, "V", Font{kSmall, kBlue, kBold});
  Label2               = Label(g, "Label2", {120, 296, 9, 13}, "V", Font{kSmall, kRed, kBold});
  // Three buttons read 0, so Named replaces the spoken caption with a text that tells which
  // quantity is reset.
  Button_Init_i0aZero  = Named(Button(g, "Button_Init_i0aZero", {12, 312, 32, 17}, "0"), "Remettre i0 à zéro");
  Button_Init_Ea50V    = Named(Hinted(Button(g, "Button_Init_Ea50V", {60, 312, 32, 17}, "50", Font{kSmall, kBlack}), "Initialisation de la tension E à +50V."), "Mettre E à +50 V");
  Button_Init_Ea10V    = Named(Hinted(Button(g, "Button_Init_Ea10V", {60, 329, 32, 17}, "10"), "Initialisation de la tension E à +10V."), "Mettre E à +10 V");
  Button_Init_Ea0V     = Named(Button(g, "Button_Init_Ea0V", {60, 346, 32, 17}, "0"), "Mettre E à zéro");
  Button_Init_uc0aZero = Named(Button(g, "Button_Init_uc0aZero", {108, 312, 32, 17}, "0"), "Remettre uc0 à zéro");
  Edit_Valeur_i0       = Disabled(Edit(g, "Edit_Valeur_i0", {8, 336, 41, 24}, "0", "Courant initial i0", Font{kLarge, kGreen}));
  Edit_Valeur_E        = Edit(g, "Edit_Valeur_E", {56, 368, 41, 24}, "50", "Tension E", Font{kLarge, kBlue});
  Edit_Valeur_uc0      = Edit(g, "Edit_Valeur_uc0", {103, 336, 41, 24}, "0", "Tension initiale uc0", Font{kLarge, kRed});
  // clang-format on
}

void TForm1::BuildSecondOrderReadout() {
  QWidget* g = GroupBox7;

  // clang-format off
  Label14           = Label(g, "Label14", {7, 15, 63, 16}, "Racine r1 :", Font{kLarge, kBlack});
  // With m = 1.581 and w0 = 316.228, r1 = -w0·(m - sqrt(m² - 1)) = -316.228 × 0.3564 = -112.702;
  // r2 takes the plus sign and gives -887.298. Both are literals tied to the starting component
  // values.
  Edit_Racine_r1    = ReadOnlyEdit(g, "Edit_Racine_r1", {8, 30, 121, 21}, "-112,702", "Racine r1");
  Label15           = Label(g, "Label15", {7, 55, 63, 16}, "Racine r2 :", Font{kLarge, kBlack});
  Edit_Racine_r2    = ReadOnlyEdit(g, "Edit_Racine_r2", {8, 70, 121, 21}, "-887,298", "Racine r2");
  Label17           = Label(g, "Label17", {7, 105, 104, 16}, "Coeff Alpha : (1/s)", Font{kLarge, kBlack});
  Edit_Alpha        = ReadOnlyEdit(g, "Edit_Alpha", {8, 120, 121, 21}, "", "Coefficient alpha");
  Label18           = Label(g, "Label18", {7, 145, 110, 16}, "Coeff Béta : (rad/s)", Font{kLarge, kBlack});
  Edit_Beta         = ReadOnlyEdit(g, "Edit_Beta", {8, 160, 121, 21}, "", "Coefficient bêta");
  Label24           = Label(g, "Label24", {48, 179, 80, 13}, "=> Pulsation libre", Font{kSmall, kBlack});
  Label19           = Label(g, "Label19", {7, 201, 85, 16}, "Constante C1 :", Font{kLarge, kBlack});
  // C1 and C2 fit the initial conditions: their sum is uc0 - E = 0 - 50 = -50, and C1·r1 + C2·r2
  // is 0 because no current flows at the start.
  Edit_Constante_C1 = ReadOnlyEdit(g, "Edit_Constante_C1", {8, 216, 121, 21}, "-57,275", "Constante C1");
  Label21           = Label(g, "Label21", {7, 241, 85, 16}, "Constante C2 :", Font{kLarge, kBlack});
  Edit_Constante_C2 = ReadOnlyEdit(g, "Edit_Constante_C2", {8, 256, 121, 21}, "7,275", "Constante C2");
  // clang-format on
}

}  // namespace app
