// What the main window's value bars say to a screen reader: the value each
// position stands for, in its unit, written when asked.
#include <QString>

#include "app/form1.h"
#include "app/bar_scales.h"
#include "model/number_text.h"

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
}

}  // namespace app
