#pragma once

#include <QAccessibleWidget>

namespace widgets {

class LiveDescription;

/// A picture or a drawing area as an image with a text alternative: the
/// control's live description when it has one, else its static one.
class AccessibleGraphic : public QAccessibleWidget, public QAccessibleImageInterface {
 public:
  AccessibleGraphic(QWidget* widget, const LiveDescription* description);

  QString text(QAccessible::Text t) const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  QString imageDescription() const override;
  QSize imageSize() const override;
  QPoint imagePosition() const override;

 private:
  const LiveDescription* description_;
};

}  // namespace widgets
