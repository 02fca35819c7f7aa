#include "widgets/accessibility.h"

#include <QAbstractSlider>
#include <QScrollBar>

#include "widgets/accessible_graphic.h"
#include "widgets/accessible_slider.h"
#include "widgets/accessible_toggle.h"
#include "widgets/check_box.h"
#include "widgets/image.h"
#include "widgets/live_description.h"
#include "widgets/paint_box.h"
#include "widgets/radio_button.h"

namespace widgets {

namespace {

AccessibilityObserver& Observer() {
  static AccessibilityObserver observer;
  return observer;
}

QAccessibleInterface* ProgramInterface(const QString& key, QObject* object) {
  // Qt asks once per class of the object's hierarchy, most derived first:
  // answering the first question only is enough, and leaves every other
  // object to Qt's own interfaces.
  if (key != QLatin1String(object->metaObject()->className())) return nullptr;
  if (auto* radio = qobject_cast<TRadioButton*>(object))
    return new AccessibleToggle(radio, QAccessible::RadioButton);
  if (auto* box = qobject_cast<TCheckBox*>(object))
    return new AccessibleToggle(box, QAccessible::CheckBox);
  if (auto* image = qobject_cast<TImage*>(object)) return new AccessibleGraphic(image, nullptr);
  if (auto* screen = qobject_cast<TPaintBox*>(object)) return new AccessibleGraphic(screen, screen);
  if (auto* slider = qobject_cast<QAbstractSlider*>(object)) {
    if (const auto* description = dynamic_cast<const LiveDescription*>(object)) {
      const QAccessible::Role role =
          qobject_cast<QScrollBar*>(slider) ? QAccessible::ScrollBar : QAccessible::Slider;
      return new AccessibleSlider(slider, role, description);
    }
  }
  return nullptr;
}

}  // namespace

void InstallAccessibleInterfaces() { QAccessible::installFactory(&ProgramInterface); }

bool AccessibilityListening() { return Observer() || QAccessible::isActive(); }

void AnnounceDescriptionChange(QObject* control) {
  if (!AccessibilityListening()) return;
  if (Observer()) Observer()(control, QAccessible::DescriptionChanged);
  QAccessibleEvent event(control, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&event);
}

void SetAccessibilityObserver(AccessibilityObserver observer) { Observer() = std::move(observer); }

QString SpokenCaption(const QString& caption) {
  QString spoken = caption;
  spoken.replace(QLatin1Char('_'), QLatin1Char(' '));
  return spoken.trimmed();
}

}  // namespace widgets
