#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <span>

namespace widgets {

/// A control's place and size: left, top, width and height in its
/// container's client coordinates, as the windows' layout tables give them.
struct Box {
  int left, top, width, height;
};

/// Character height in pixels, colour and weight; a control given no font
/// takes its container's.
struct Font {
  int height;
  QColor colour;
  bool bold = false;
};

/// Names a control after its field and puts it at its place (left, top) with
/// its size (width, height) in its container's client coordinates.
template <typename Control>
Control* Place(Control* control, const char* name, int left, int top, int width, int height) {
  control->setObjectName(QString::fromLatin1(name));
  control->setGeometry(left, top, width, height);
  return control;
}

/// The name a screen reader reads for a control.
inline void SetAccessibleName(QWidget* control, const QString& name) {
  control->setAccessibleName(name);
}

/// A hint shown as a tooltip when the pointer rests on the control.
inline void SetHint(QWidget* control, const QString& hint) { control->setToolTip(hint); }

/// Keyboard focus order (Tab) among the given controls, first to last.
inline void SetTabOrder(std::span<QWidget* const> controls) {
  QWidget* previous = nullptr;
  for (QWidget* control : controls) {
    if (previous) QWidget::setTabOrder(previous, control);
    previous = control;
  }
}

}  // namespace widgets
