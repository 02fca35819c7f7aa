#include "widgets/accessible_slider.h"

#include <QAbstractSlider>

#include "widgets/live_description.h"

namespace widgets {

AccessibleSlider::AccessibleSlider(QAbstractSlider* slider, QAccessible::Role role,
                                   const LiveDescription* description)
    : QAccessibleWidget(slider, role), description_(description) {}

QAbstractSlider* AccessibleSlider::slider() const {
  return static_cast<QAbstractSlider*>(widget());
}

QString AccessibleSlider::text(QAccessible::Text t) const {
  if (t == QAccessible::Description && description_ && description_->Describe)
    return description_->Describe();
  if (t == QAccessible::Value) {
    if (description_ && description_->ValueInWords && description_->Describe)
      return description_->Describe();
    return QString::number(slider()->value());
  }
  // The description now gives the value; the hint, which Qt would have made
  // the description, stays readable as the help text.
  if (t == QAccessible::Help && slider()->whatsThis().isEmpty()) return slider()->toolTip();
  return QAccessibleWidget::text(t);
}

void* AccessibleSlider::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::ValueInterface) {
    // Without a number to give, a screen reader speaks the value's words
    // (announced as the description) instead of the bare position.
    if (description_ && description_->ValueInWords) return nullptr;
    return static_cast<QAccessibleValueInterface*>(this);
  }
  return QAccessibleWidget::interface_cast(type);
}

QVariant AccessibleSlider::currentValue() const { return slider()->value(); }

void AccessibleSlider::setCurrentValue(const QVariant& value) {
  if (slider()->isEnabled()) slider()->setValue(value.toInt());
}

QVariant AccessibleSlider::maximumValue() const { return slider()->maximum(); }

QVariant AccessibleSlider::minimumValue() const { return slider()->minimum(); }

QVariant AccessibleSlider::minimumStepSize() const { return slider()->singleStep(); }

}  // namespace widgets
