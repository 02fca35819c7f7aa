#include "widgets/accessibility.h"

#include <QAbstractSlider>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>

#include "widgets/accessible_combo_box.h"
#include "widgets/accessible_graphic.h"
#include "widgets/accessible_line_edit.h"
#include "widgets/accessible_menu.h"
#include "widgets/accessible_slider.h"
#include "widgets/accessible_spin_box.h"
#include "widgets/accessible_toggle.h"
#include "widgets/announcements.h"
#include "widgets/check_box.h"
#include "widgets/form.h"
#include "widgets/image.h"
#include "widgets/label.h"
#include "widgets/live_description.h"
#include "widgets/paint_box.h"
#include "widgets/panel.h"
#include "widgets/qt_workarounds.h"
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
  // A window counts the context menus shown over it after its controls.
  int childCount() const override {
    return QAccessibleWidget::childCount() + int(ContextMenus().size());
  }
  QAccessibleInterface* child(int index) const override {
    const int own = QAccessibleWidget::childCount();
    if (index < own) return QAccessibleWidget::child(index);
    const QList<QMenu*> menus = ContextMenus();
    return index - own < menus.size() ? QAccessible::queryAccessibleInterface(menus[index - own])
                                      : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const int own = QAccessibleWidget::indexOfChild(child);
    if (own >= 0 || !child) return own;
    const int menu = int(ContextMenus().indexOf(qobject_cast<QMenu*>(child->object())));
    return menu < 0 ? -1 : QAccessibleWidget::childCount() + menu;
  }

 private:
  QList<QMenu*> ContextMenus() const {
    return widget()->isWindow() ? ShownContextMenus(widget()) : QList<QMenu*>();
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
#if VELTRANE_QT_LINE_EDIT_TEXT_LOOPS
  if (auto* edit = qobject_cast<QLineEdit*>(object)) return new AccessibleLineEdit(edit);
#endif
#if VELTRANE_QT_SPIN_BOX_TEXT_LOOPS
  if (qobject_cast<QSpinBox*>(object) || qobject_cast<QDoubleSpinBox*>(object))
    return new AccessibleSpinBox(static_cast<QAbstractSpinBox*>(object));
#endif
#if VELTRANE_QT_COMBO_BOX_HAS_NO_TEXT
  if (auto* list = qobject_cast<QComboBox*>(object); list && !list->isEditable())
    return new AccessibleComboBox(list);
#endif
#if VELTRANE_QT_MENU_ITEM_KEEPS_FIRST_MENU
  // Every menu entry of the process: Qt's own holds the first menu that
  // showed it, and is dropped once a menu made at each opening is gone.
  if (auto* action = qobject_cast<QAction*>(object)) return new AccessibleMenuItem(action);
  if (auto* menu = qobject_cast<QMenu*>(object)) return new AccessibleMenu(menu);
#endif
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

void InstallAccessibleInterfaces() {
  // Asked by every form: Qt installs a factory once.
  QAccessible::installFactory(&ProgramInterface);
}

QString SpokenCaption(const QString& caption) {
  QString spoken = caption;
  spoken.replace(QLatin1Char('_'), QLatin1Char(' '));
  return spoken.trimmed();
}

}  // namespace widgets
