#pragma once

#include <QAccessibleWidget>

class QAbstractButton;

namespace widgets {

/// Check box or radio button whose mark the control keeps by its own rules
/// (the radio group is not Qt's auto-exclusive one): it reports its own
/// role and its mark, and its toggle action is a click, so an assistive
/// technology changes the state through the same rules as the mouse.
class AccessibleToggle : public QAccessibleWidget {
 public:
  AccessibleToggle(QAbstractButton* button, QAccessible::Role role);

  QAccessible::State state() const override;
  QStringList actionNames() const override;
  void doAction(const QString& actionName) override;
  QStringList keyBindingsForAction(const QString& actionName) const override;

 private:
  QAbstractButton* button() const;
};

}  // namespace widgets
