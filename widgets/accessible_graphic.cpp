/*
 * Presents a widget to assistive technologies as a picture: its description is worked out at each
 * request, and the image interface answers from that same description and the widget's own
 * geometry.
 */
#include "widgets/accessible_graphic.h"

#include <QWidget>

#include "widgets/live_description.h"

namespace widgets {

AccessibleGraphic::AccessibleGraphic(QWidget* widget, const LiveDescription* description)
    : QAccessibleWidget(widget, QAccessible::Graphic), description_(description) {}

QString AccessibleGraphic::text(QAccessible::Text t) const {
  if (t == QAccessible::Description) {
    // Both tests are needed: there may be no description object, or one whose Describe is unset.
    if (description_ && description_->Describe) return description_->Describe();
    return widget()->accessibleDescription();
  }
  return QAccessibleWidget::text(t);
}

void* AccessibleGraphic::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::ImageInterface) return static_cast<QAccessibleImageInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QString AccessibleGraphic::imageDescription() const { return text(QAccessible::Description); }

QSize AccessibleGraphic::imageSize() const { return widget()->size(); }

// rect() is in screen coordinates, so this position is too.
QPoint AccessibleGraphic::imagePosition() const { return rect().topLeft(); }

}  // namespace widgets
