#include "widgets/colors.h"

#include <QApplication>
#include <QPalette>

namespace widgets {

QColor clBtnFace() { return QApplication::palette().color(QPalette::Active, QPalette::Button); }

QColor clWindowText() {
  return QApplication::palette().color(QPalette::Active, QPalette::WindowText);
}

// Qt has no title-bar role; the style's highlight is the colour it uses for
// the active selection, the nearest match to an active caption.
QColor clActiveCaption() {
  return QApplication::palette().color(QPalette::Active, QPalette::Highlight);
}

}  // namespace widgets
