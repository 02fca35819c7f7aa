#pragma once

#include <QAccessibleWidget>

class QAbstractSpinBox;

namespace widgets {

/// A spin box of Qt's dialogs (the print dialog's counts): its value, its
/// steps as actions, and the text of its line edit read through that edit's
/// own interface, which answers at every offset (Qt's spin boxes make a text
/// interface of their own that never returns for a word after an offset in
/// the last word).
class AccessibleSpinBox : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit AccessibleSpinBox(QAbstractSpinBox* box);

  QString text(QAccessible::Text t) const override;
  void* interface_cast(QAccessible::InterfaceType type) override;
  QStringList actionNames() const override;
  void doAction(const QString& actionName) override;

  QVariant currentValue() const override;
  void setCurrentValue(const QVariant& value) override;
  QVariant maximumValue() const override;
  QVariant minimumValue() const override;
  QVariant minimumStepSize() const override;

 private:
  QAbstractSpinBox* box() const;
  /// The interface of the box's line edit.
  QAccessibleInterface* edit() const;
};

}  // namespace widgets
