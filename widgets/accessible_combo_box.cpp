/*
 * Presents a drop-down list to assistive technologies as a combo box whose single child is the
 * list that drops down, and whose current choice doubles as a read-only text. Queries go to the
 * live QComboBox, so name, value, state and text follow the widget with nothing cached here. The
 * text side has no selection, cursor or geometry to offer, and its setters do nothing. Changes of
 * choice are spoken from a signal connected in the constructor.
 */
#include "widgets/accessible_combo_box.h"

#include <QAbstractItemView>
#include <QComboBox>

#include "widgets/announcements.h"

namespace widgets {

AccessibleComboBox::AccessibleComboBox(QComboBox* box)
    : QAccessibleWidget(box, QAccessible::ComboBox) {
  // The box is both sender and context, and the lambda captures the box, not this interface, so
  // the connection stays valid until the box itself is destroyed.
  QObject::connect(box, &QComboBox::currentIndexChanged, box, [box] {
    // Orca hears no change of a closed list's choice: it is told.
    if (box->hasFocus() && !box->view()->isVisible()) SpeakNotice(box, box->currentText());
  });
}

QString AccessibleComboBox::ReadText() const { return box()->currentText(); }

QComboBox* AccessibleComboBox::box() const { return static_cast<QComboBox*>(widget()); }

QAccessible::State AccessibleComboBox::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.expandable = true;
  state.hasPopup = true;
  // Expanded and collapsed are opposites, so exactly one of them is set at a time.
  state.expanded = box()->view()->isVisible();
  state.collapsed = !state.expanded;
  return state;
}

QString AccessibleComboBox::text(QAccessible::Text t) const {
  // As Qt names it: the choice is the name, a buddy label tells what it is.
  if (t == QAccessible::Name || t == QAccessible::Value) {
    // With the accessible name "Taille" and the choice "Grand", Name gives "Taille" and Value
    // "Grand"; with no accessible name both give "Grand".
    if (t == QAccessible::Name && !box()->accessibleName().isEmpty())
      return box()->accessibleName();
    return box()->currentText();
  }
  return QAccessibleWidget::text(t);
}

int AccessibleComboBox::childCount() const { return 1; }

QAccessibleInterface* AccessibleComboBox::child(int index) const {
  // The list that drops down.
  return index == 0 ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
}

int AccessibleComboBox::indexOfChild(const QAccessibleInterface* child) const {
  return child && child->object() == box()->view() ? 0 : -1;
}

QStringList AccessibleComboBox::actionNames() const {
  return QStringList{showMenuAction(), pressAction()};
}

void AccessibleComboBox::doAction(const QString& actionName) {
  if (actionName != showMenuAction() && actionName != pressAction()) return;
  // Both actions toggle the list: whichever name is asked for, an open list closes and a closed
  // one opens.
  if (box()->view()->isVisible())
    box()->hidePopup();
  else
    box()->showPopup();
}

QStringList AccessibleComboBox::keyBindingsForAction(const QString&) const { return {}; }

void* AccessibleComboBox::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

void AccessibleComboBox::selection(int, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = 0;
}

int AccessibleComboBox::selectionCount() const { return 0; }

void AccessibleComboBox::addSelection(int, int) {}

void AccessibleComboBox::removeSelection(int) {}

void AccessibleComboBox::setSelection(int, int, int) {}

int AccessibleComboBox::cursorPosition() const { return 0; }

void AccessibleComboBox::setCursorPosition(int) {}

QString AccessibleComboBox::text(int startOffset, int endOffset) const {
  const QString shown = box()->currentText();
  // With "Auto" shown, 1 to 3 gives "ut"; 2 to 5 runs past the end and gives an empty string, not
  // a shortened one.
  if (startOffset < 0 || startOffset > endOffset || endOffset > shown.size()) return {};
  return shown.mid(startOffset, endOffset - startOffset);
}

int AccessibleComboBox::characterCount() const { return int(box()->currentText().size()); }

QRect AccessibleComboBox::characterRect(int) const { return {}; }

int AccessibleComboBox::offsetAtPoint(const QPoint&) const { return -1; }

void AccessibleComboBox::scrollToSubstring(int, int) {}

}  // namespace widgets
