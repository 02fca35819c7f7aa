#include "widgets/accessibility.h"

#include <QAbstractSlider>
#include <QAccessibleWidget>
#include <QScrollArea>
#include <QScrollBar>

#include "widgets/accessible_graphic.h"
#include "widgets/accessible_slider.h"
#include "widgets/accessible_toggle.h"
#include "widgets/check_box.h"
#include "widgets/form.h"
#include "widgets/image.h"
#include "widgets/live_description.h"
#include "widgets/paint_box.h"
#include "widgets/panel.h"
#include "widgets/radio_button.h"

namespace widgets {

namespace {

/// A form or a surface holding controls. An embedded form is a grouping, a
/// window a window; asked at each use, since Qt may create the interface
/// before the form is embedded.
class AccessibleSurface : public QAccessibleWidget {
 public:
  explicit AccessibleSurface(QWidget* surface)
      : QAccessibleWidget(surface, QAccessible::Grouping) {}
  QAccessible::Role role() const override {
    return widget()->isWindow() ? QAccessible::Window : QAccessible::Grouping;
  }
};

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
  // Windows are windows; the surfaces that only hold controls (embedded
  // forms, panels, a window's scroll area and its plain container widgets)
  // are groupings, which Qt would report as nameless fillers.
  if (auto* form = qobject_cast<TForm*>(object)) return new AccessibleSurface(form);
  if (auto* panel = qobject_cast<TPanel*>(object)) return new AccessibleSurface(panel);
  if (auto* area = qobject_cast<QScrollArea*>(object); area && qobject_cast<TForm*>(area->parent()))
    return new AccessibleSurface(area);
  if (key == QLatin1String("QWidget")) return new AccessibleSurface(static_cast<QWidget*>(object));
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

void NameScrollingParts(QScrollArea* area) {
  area->setAccessibleName(QStringLiteral("Défilement de la fenêtre"));
  area->viewport()->setAccessibleName(QStringLiteral("Partie visible de la fenêtre"));
  if (area->widget()) area->widget()->setAccessibleName(QStringLiteral("Contenu de la fenêtre"));
  QScrollBar* horizontal = area->horizontalScrollBar();
  horizontal->setAccessibleName(QStringLiteral("Défilement horizontal"));
  horizontal->parentWidget()->setAccessibleName(QStringLiteral("Barre de défilement horizontale"));
  QScrollBar* vertical = area->verticalScrollBar();
  vertical->setAccessibleName(QStringLiteral("Défilement vertical"));
  vertical->parentWidget()->setAccessibleName(QStringLiteral("Barre de défilement verticale"));
}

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
