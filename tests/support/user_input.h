#pragma once
// A user's gestures on the real controls, as plain Qt events: the mouse and
// key events a desktop delivers to the widget under the pointer or holding
// the focus, marked as coming from the system. Used by the tests and by the
// measuring programs, which carry no test library: their memory figures
// weigh the program alone.

#include <QPoint>
#include <QString>
#include <QStyle>
#include <Qt>

class QWidget;

namespace widgets {
class TEdit;
class TScrollBar;
}  // namespace widgets

namespace input {

/// A left click at a point of the control (its centre when none is given).
void Click(QWidget* control, QPoint at = QPoint());

/// The double-click event at a point of the control (its centre when none
/// is given).
void DoubleClick(QWidget* control, QPoint at = QPoint());

/// Press and release of a key on the focused control, with the modifier keys
/// pressed before it and released after it. Shortcuts of the window take the
/// key first, as on a desktop.
void KeyClick(QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

/// The keys of a text, one after the other.
void KeyClicks(QWidget* control, const QString& text);

/// Replaces the whole text of an edit by typing, as a user would after
/// clicking into it: select all, then the keys of the text.
void TypeInto(widgets::TEdit* edit, const QString& text);

void PressEnter(widgets::TEdit* edit);

/// Where a part of a bar lies (arrows, track above or below the thumb).
QRect BarPart(widgets::TScrollBar* bar, QStyle::SubControl part);

/// Lets the events run until the window is on the screen; false after
/// five seconds without it.
bool WaitForExposed(QWidget* window);

/// Lets the events run until the window is the active one; false after
/// five seconds without it.
bool WaitForActive(QWidget* window);

}  // namespace input
