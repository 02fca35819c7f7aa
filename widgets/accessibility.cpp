#include "widgets/accessibility.h"

#include <QAbstractSlider>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>

#include "widgets/accessible_combo_box.h"
#include "widgets/accessible_graphic.h"
#include "widgets/accessible_line_edit.h"
#include "widgets/accessible_slider.h"
#include "widgets/accessible_spin_box.h"
#include "widgets/accessible_toggle.h"
#include "widgets/check_box.h"
#include "widgets/form.h"
#include "widgets/image.h"
#include "widgets/label.h"
#include "widgets/live_description.h"
#include "widgets/paint_box.h"
#include "widgets/panel.h"
#include "widgets/radio_button.h"

namespace widgets {

namespace {

/// A form or a surface holding controls. A window is a window; a named
/// panel a grouping; an embedded form, the window's scroll area and an
/// unnamed panel only hold controls: their role is the client area, a filler
/// for AT-SPI, which screen readers pass over without a word. Asked at each use, since Qt may
/// create the interface before the form is embedded.
class AccessibleSurface : public QAccessibleWidget {
 public:
  explicit AccessibleSurface(QWidget* surface) : QAccessibleWidget(surface, QAccessible::Client) {}
  QAccessible::Role role() const override {
    if (widget()->isWindow()) return QAccessible::Window;
    return widget()->accessibleName().isEmpty() ? QAccessible::Client : QAccessible::Grouping;
  }
};

/// A label: static text, which tells the controls it captions, when it
/// captions some (screen readers speak a label with no such tie as loose
/// text of every panel around it). The controls keep their own names.
class AccessibleCaption : public QAccessibleWidget {
 public:
  explicit AccessibleCaption(TLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}
  QString text(QAccessible::Text t) const override {
    QString text = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && text.isEmpty()) text = label()->text();
    return text;
  }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    auto relations = QAccessibleWidget::relations(match);
    if (match & QAccessible::Labelled) {
      for (const QPointer<QWidget>& control : label()->CaptionOf)
        if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control))
          relations.append({iface, QAccessible::Labelled});
    }
    return relations;
  }

 private:
  TLabel* label() const { return static_cast<TLabel*>(widget()); }
};

/// What the program says of a control through a screen reader: a
/// notification that holds the message and is shown, for the screen reader
/// only, each time there is one; nothing of it is drawn. (Qt sends a changed
/// name or description without its text, and Orca then says nothing; a
/// shown notification it speaks.) It stands right under the application, so
/// that the screen reader adds nothing of the window around.
class AccessibleNotice : public QAccessibleObject {
 public:
  explicit AccessibleNotice(QObject* notice) : QAccessibleObject(notice) {}
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override { return {}; }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? message : QString();
  }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(qApp);
  }
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }

  QString message;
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
  // Every line edit and number box of the process, Qt's dialogs' too: Qt's
  // own text interface for them can loop for ever.
  if (auto* edit = qobject_cast<QLineEdit*>(object)) return new AccessibleLineEdit(edit);
  if (qobject_cast<QSpinBox*>(object) || qobject_cast<QDoubleSpinBox*>(object))
    return new AccessibleSpinBox(static_cast<QAbstractSpinBox*>(object));
  if (auto* list = qobject_cast<QComboBox*>(object); list && !list->isEditable())
    return new AccessibleComboBox(list);
  // The program's own surfaces; every other plain widget of the process,
  // Qt's dialogs' included, keeps Qt's interface.
  if (auto* label = qobject_cast<TLabel*>(object)) return new AccessibleCaption(label);
  if (auto* form = qobject_cast<TForm*>(object)) return new AccessibleSurface(form);
  if (auto* panel = qobject_cast<TPanel*>(object)) return new AccessibleSurface(panel);
  if (auto* area = qobject_cast<QScrollArea*>(object); area && qobject_cast<TForm*>(area->parent()))
    return new AccessibleSurface(area);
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
  area->horizontalScrollBar()->setAccessibleName(QStringLiteral("Défilement horizontal"));
  area->verticalScrollBar()->setAccessibleName(QStringLiteral("Défilement vertical"));
}

void SetListenerNames(std::initializer_list<ListenerName> names) {
  for (const ListenerName& n : names) n.control->setAccessibleName(QString::fromUtf8(n.name));
}

void TieCaption(TLabel* label, std::initializer_list<QWidget*> controls) {
  for (QWidget* control : controls) label->CaptionOf.emplace_back(control);
}

void InstallAccessibleInterfaces() { QAccessible::installFactory(&ProgramInterface); }

bool AccessibilityListening() { return Observer() || QAccessible::isActive(); }

void AnnounceDescriptionChange(QObject* control) {
  if (!AccessibilityListening()) return;
  if (Observer()) Observer()(control, QAccessible::DescriptionChanged);
  QAccessibleEvent event(control, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&event);
}

void SpeakNotice(QWidget* about, const QString& message) {
  if (!AccessibilityListening() || message.isEmpty()) return;
  static const QString kName = QStringLiteral("spokenNotice");
  QWidget* window = about->window();
  QObject* notice = window->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly);
  AccessibleNotice* iface = nullptr;
  if (notice) {
    iface = static_cast<AccessibleNotice*>(QAccessible::queryAccessibleInterface(notice));
  } else {
    notice = new QObject(window);
    notice->setObjectName(kName);
    iface = new AccessibleNotice(notice);
    QAccessible::registerAccessibleInterface(iface);
  }
  iface->message = message;
  if (Observer()) Observer()(notice, QAccessible::ObjectShow);
  QAccessibleEvent event(notice, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&event);
}

void SetAccessibilityObserver(AccessibilityObserver observer) { Observer() = std::move(observer); }

QString SpokenCaption(const QString& caption) {
  QString spoken = caption;
  spoken.replace(QLatin1Char('_'), QLatin1Char(' '));
  return spoken.trimmed();
}

}  // namespace widgets
