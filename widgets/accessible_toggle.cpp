#include "widgets/accessible_toggle.h"

#include <QAbstractButton>

namespace widgets {

AccessibleToggle::AccessibleToggle(QAbstractButton* button, QAccessible::Role role)
    : QAccessibleWidget(button, role) {}

QAbstractButton* AccessibleToggle::button() const {
  return static_cast<QAbstractButton*>(widget());
}

QAccessible::State AccessibleToggle::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.checkable = true;
  state.checked = button()->isChecked();
  state.pressed = button()->isDown();
  return state;
}

QStringList AccessibleToggle::actionNames() const {
  QStringList names;
  if (widget()->isEnabled()) names << toggleAction();
  return names + QAccessibleWidget::actionNames();
}

void AccessibleToggle::doAction(const QString& actionName) {
  if (actionName == toggleAction() || actionName == pressAction()) {
    // A click runs the control's own rule (OnClick exactly when the state
    // changes); Qt's toggle would change the mark behind the control's back.
    button()->click();
    return;
  }
  QAccessibleWidget::doAction(actionName);
}

QStringList AccessibleToggle::keyBindingsForAction(const QString& actionName) const {
  if (actionName == toggleAction()) return {QStringLiteral("Space")};
  return QAccessibleWidget::keyBindingsForAction(actionName);
}

}  // namespace widgets
