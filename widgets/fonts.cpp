#include "widgets/fonts.h"

#include <QLineEdit>
#include <QPalette>
#include <QWidget>

namespace widgets {

void InstallFontSubstitutes() {
  QFont::insertSubstitutions(
      QStringLiteral("MS Sans Serif"),
      {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
}

QFont InterfaceFont(int pixelHeight, bool bold) {
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPixelSize(pixelHeight);
  font.setBold(bold);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

void SetFont(QWidget* control, int pixelHeight, const QColor& color, bool bold) {
  control->setFont(InterfaceFont(pixelHeight, bold));
  // The colour holds while the control is enabled; a disabled control keeps
  // the system's grey text, as on the desktop.
  QPalette palette = control->palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::WindowText, color);
    palette.setColor(group, QPalette::Text, color);
    palette.setColor(group, QPalette::ButtonText, color);
  }
  control->setPalette(palette);
}

void SetBackground(QWidget* control, const QColor& color) {
  QPalette palette = control->palette();
  if (qobject_cast<QLineEdit*>(control)) {
    palette.setColor(QPalette::Base, color);
  } else {
    // Buttons and boxes fill with the button role; the indicators of check
    // boxes keep their own face.
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::Button, color);
  }
  control->setPalette(palette);
  control->setAutoFillBackground(true);
}

}  // namespace widgets
