/*
 * Presents a spin box through two routes: its number through the value interface, and its text
 * through the interface of the line edit inside it. The number and its limits are read and written
 * as Qt properties by name, because QAbstractSpinBox itself declares none of them.
 */
#include "widgets/accessible_spin_box.h"

#include <QAbstractSpinBox>
#include <QLineEdit>

namespace widgets {

AccessibleSpinBox::AccessibleSpinBox(QAbstractSpinBox* box)
    : QAccessibleWidget(box, QAccessible::SpinBox) {}

QAbstractSpinBox* AccessibleSpinBox::box() const {
  return static_cast<QAbstractSpinBox*>(widget());
}

QAccessibleInterface* AccessibleSpinBox::edit() const {
  // The box's own line edit, its only direct one.
  auto* line = box()->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
  // Qt keeps and owns the returned interface; callers must not delete it. It is null when the box
  // has no line edit.
  return line ? QAccessible::queryAccessibleInterface(line) : nullptr;
}

QString AccessibleSpinBox::text(QAccessible::Text t) const {
  // The text as displayed, with any prefix or suffix, while currentValue() gives the bare number.
  if (t == QAccessible::Value) return box()->text();
  return QAccessibleWidget::text(t);
}

void* AccessibleSpinBox::interface_cast(QAccessible::InterfaceType type) {
  switch (type) {
    case QAccessible::ValueInterface:
      return static_cast<QAccessibleValueInterface*>(this);
    case QAccessible::TextInterface:
    case QAccessible::EditableTextInterface:
      // The line edit's interface makes the cast, so offsets and edits apply to that edit, not to
      // the box.
      if (QAccessibleInterface* line = edit()) return line->interface_cast(type);
      return nullptr;
    default:
      break;
  }
  return QAccessibleWidget::interface_cast(type);
}

QStringList AccessibleSpinBox::actionNames() const {
  return QStringList{increaseAction(), decreaseAction()} + QAccessibleWidget::actionNames();
}

void AccessibleSpinBox::doAction(const QString& actionName) {
  // The step actions are listed even for a disabled box, so the refusal has to be made here.
  if (!box()->isEnabled()) return;
  if (actionName == increaseAction())
    box()->stepUp();
  else if (actionName == decreaseAction())
    box()->stepDown();
  else
    QAccessibleWidget::doAction(actionName);
}

// A box type without a "value" property gives an invalid QVariant.
QVariant AccessibleSpinBox::currentValue() const { return box()->property("value"); }

void AccessibleSpinBox::setCurrentValue(const QVariant& value) {
  box()->setProperty("value", value);
}

QVariant AccessibleSpinBox::maximumValue() const { return box()->property("maximum"); }

QVariant AccessibleSpinBox::minimumValue() const { return box()->property("minimum"); }

QVariant AccessibleSpinBox::minimumStepSize() const { return box()->property("singleStep"); }

}  // namespace widgets
