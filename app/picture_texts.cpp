// What the pictures of the main window show, written for a screen reader:
// the diagrams element by element with their arrows, the formulas in the
// order they are drawn, in linear form.
#include "app/picture_texts.h"

#include <cstring>

namespace app {

namespace {

// The rows hold plain pointers to string literals, so the whole table is a compile-time constant
// and no QString exists until a picture is looked up.
struct PictureTextRow {
  // The key, compared byte for byte and case-sensitive over its whole length: "Image_RL" does not
  // match the row "Image_RLC".
  const char* name;
  // UTF-8 bytes with accents, Greek letters and signs such as √ and −. A text split over several
  // source lines is joined by the compiler with nothing between the pieces, so a piece that stops
  // between two words must carry the space itself.
  const char* text;
};

// Each name appears once, so the order of the rows does not affect the result. The formulas have
// no fraction bars or raised exponents to group their terms, so brackets do it: ((E −
// Uco)/R)·e^(−t/τ) keeps the whole difference over R, and r1&2 stands for both roots at once. A
// text repeats what a drawing shows, so the two must be changed together.
constexpr PictureTextRow kPictureTexts[] = {
    {"Image_RL",
     "Circuit RL série. À gauche, la source de tension continue E, flèche vers le haut. En haut "
     "à gauche, l'interrupteur fermé à t = 0, relié par un pointillé à un second interrupteur qui "
     "relie le fil après le premier interrupteur au fil du bas. Sur le fil du haut, la "
     "résistance R, avec sous elle la flèche de tension Ri(t) vers la gauche, puis la flèche du "
     "courant i(t) vers la droite. À droite, la bobine L, du fil du haut au fil du bas, avec à "
     "côté la flèche de tension Li'(t) vers le haut."},
    {"Image_RC",
     "Circuit RC série. À gauche, la source de tension continue E, flèche vers le haut. En haut "
     "à gauche, l'interrupteur fermé à t = 0. Sur le fil du haut, la résistance R, avec sous "
     "elle la flèche de tension Ri(t) vers la gauche, puis la flèche du courant i(t) vers la "
     "droite. À droite, le condensateur C, du fil du haut au fil du bas, avec à côté la flèche "
     "de tension uc(t) vers le haut."},
    {"Image_RLC",
     "Circuit RLC série. À gauche, la source de tension continue E, flèche vers le haut. En haut "
     "à gauche, l'interrupteur fermé à t = 0. Sur le fil du haut, la résistance R puis la "
     "bobine L, avec sous elles les flèches de tension Ri(t) et Li'(t) vers la gauche, puis la "
     "flèche du courant i(t) vers la droite. À droite, le condensateur C, du fil du haut au fil "
     "du bas, avec à côté la flèche de tension uc(t) vers le haut."},
    {"Image_Cal_RC",
     "Formulaire du circuit RC. E = Ri(t) + uc(t) ; avec i(t) = C·duc(t)/dt ou C×uc' ; "
     "RC·duc(t)/dt + uc(t) = E ; forme ay' + by = c ; on pose τ = RC ; et uc(t = 0) = Uco. "
     "Solutions : uc(t) = (Uco − E)·e^(−t/τ) + E ; i(t) = ((E − Uco)/R)·e^(−t/τ)."},
    {"Image_Cal_RL",
     "Formulaire du circuit RL. E = Ri(t) + uL(t) ; avec uL(t) = L·di(t)/dt ou L×i' ; "
     "L·di(t)/dt + Ri(t) = E ; forme ay' + by = c ; on pose τ = L/R ; et i(t = 0) = io. "
     "Solutions : uL(t) = (E − R·io)·e^(−t/τ) ; i(t) = (io − E/R)·e^(−t/τ) + E/R."},
    {"Image_Cal_RLC",
     "Formulaire du circuit RLC. LC·d²uc(t)/dt² + RC·duc(t)/dt + uc(t) = E ; "
     "E = Ri(t) + uL(t) + uc(t) avec uL(t) = L·di(t)/dt ou L×i' et i(t) = C·duc(t)/dt ou C×uc' ; "
     "LC·d²uc(t)/dt² + RC·duc(t)/dt + uc(t) = E ; forme ay'' + by' + cy = f(t) ; ou sous une "
     "autre forme : d²uc(t)/dt² + (R/L)·duc/dt + (1/LC)·uc(t) = E/LC ; forme "
     "uc'' + 2mω0·uc' + ω0²·uc = f(t). Solutions : m > 1 : uc(t) = C1·e^(r1·t) + C2·e^(r2·t) + E ; "
     "m = 1 : uc(t) = (C1·t + C2)·e^(r0·t) + E ; m < 1 : uc(t) = e^(αt)·(C1·cos βt + C2·sin βt) + "
     "E ; avec m = (R/2)·√(C/L), β = ω0·√(1 − m²), α = −m·ω0."},
    {"Image_RLC_Cas_de_m",
     "Racines et constantes selon m. m > 1 : r1&2 = ω0·(−m ± √(m² − 1)) ; "
     "C1 = (E − Uco)·r2/(r1 − r2) ; C2 = −(E − Uco)·r1/(r1 − r2). m = 1 : r1&2 = r0 = −ω0 ; "
     "C1 = ω0·(Uco − E) ; C2 = (Uco − E). m < 1 : r1&2 = −m·ω0 ± i·ω0·√(1 − m²) ou "
     "r1&2 = α ± iβ ; C1 = (Uco − E) ; C2 = −α·(Uco − E)/β."},
    {"Image_resolution",
     "Pour résoudre l'équation ay' + by = c, on cherche tout d'abord la solution générale Sg de "
     "l'équation sans second membre ay' + by = 0, puis une solution particulière Sp de même forme "
     "que le second membre (ici une constante, donc y' = 0). On trouve Sg = K·e^(−(b/a)t) et "
     "Sp = c/b : les solutions sont donc y = Sg + Sp = K·e^(−(b/a)t) + c/b. La constante K se "
     "déduit des conditions initiales, à t = 0."},
    {"Image1", "Résistance R : un rectangle sur un fil horizontal, la lettre R au-dessus."},
    {"Image2",
     "Bobine L : une bobine de quatre spires sur un fil horizontal, la lettre L au-dessus."},
    {"Image3",
     "Condensateur C : deux plaques verticales sur un fil horizontal, la lettre C au-dessus."},
};

}  // namespace

// Walks the table from the top and converts the first row whose name matches; "Image_RC", for
// example, passes the row of "Image_RL" and stops at the second. With so few rows a plain scan is
// enough. The name must be a valid zero-terminated string, since strcmp reads it without a check.
QString PictureText(const char* pictureName) {
  // The conversion has to be fromUtf8: "é" takes two bytes in the table, and a Latin-1 conversion
  // would turn it into two wrong characters.
  for (const PictureTextRow& row : kPictureTexts)
    if (std::strcmp(row.name, pictureName) == 0) return QString::fromUtf8(row.text);
  // A null QString, for which isEmpty() is true, so a caller can tell an unknown name from a
  // described picture without a separate flag.
  return {};
}

}  // namespace app
