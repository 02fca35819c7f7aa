#pragma once

#include <QAccessibleWidget>

class QAbstractSlider;

namespace widgets {

class LiveDescription;

/// Scroll bar or track bar: its position as the numeric value, as Qt gives
/// it, a description written when asked (the value in its unit), and its
/// hint as the help text. A bar whose value is only its words gives those as
/// its value and no number.
class AccessibleSlider : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  AccessibleSlider(QAbstractSlider* slider, QAccessible::Role role,
                   const LiveDescription* description);

  QString text(QAccessible::Text t) const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  QVariant currentValue() const override;
  /// Moves the bar as a user would: its position rules and handler apply.
  void setCurrentValue(const QVariant& value) override;
  QVariant maximumValue() const override;
  QVariant minimumValue() const override;
  QVariant minimumStepSize() const override;

 private:
  QAbstractSlider* slider() const;

  const LiveDescription* description_;
};

}  // namespace widgets
