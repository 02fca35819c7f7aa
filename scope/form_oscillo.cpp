#include "scope/form_oscillo.h"

namespace scope {

TFormOscillo::TFormOscillo(QWidget* parent) : widgets::TForm(parent) {}

void TFormOscillo::OnPaint(QObject*) { ++repaintCount_; }

void TFormOscillo::SetCircuitButtons(widgets::TRadioButton*, widgets::TRadioButton*,
                                     widgets::TRadioButton*) {}

}  // namespace scope
