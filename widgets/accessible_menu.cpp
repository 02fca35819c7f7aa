/*
 * Builds the accessible tree of menus: a menu's children are its actions, an action's only child
 * is its submenu, and a context menu hangs under the window it is shown over. Parent and child
 * answers have to mirror each other, or a reader walking the tree loses its place;
 * ShownContextMenus gives the window's half of that link. An action can sit in several menus, so
 * an entry works out its owner at each query instead of remembering one. Each menu also speaks its
 * name as it opens.
 */
#include "widgets/accessible_menu.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <QWindow>

#include "widgets/announcements.h"
#include "widgets/qt_workarounds.h"

namespace widgets {

namespace {

/// A menu's name: its title, or for a context menu the name of what it was
/// opened on.
QString MenuName(const QMenu* menu) {
  if (!menu->accessibleName().isEmpty()) return menu->accessibleName();
  if (!menu->title().isEmpty()) return menu->title();
  if (QWidget* over = menu->parentWidget()) {
    // Asking the interface and not the widget picks up names the interface works out itself, such
    // as a caption's text when its accessibleName is empty.
    if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(over))
      return iface->text(QAccessible::Name);
  }
  return {};
}

/// "Menu" with the menu's name, as it opens: a screen reader on the desktop
/// says it as the first entry takes the focus, from a role Qt 6.4 gives no
/// control (its popup menu's role is passed over).
void SayOpening(const QMenu* menu) {
  const QString name = MenuName(menu);
  SpeakNotice(const_cast<QMenu*>(menu),
              name.isEmpty() ? QStringLiteral("Menu") : QStringLiteral("Menu : ") + name);
}

}  // namespace

AccessibleMenu::AccessibleMenu(QMenu* menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) {
  // Made when Qt first tells of the menu, as it opens (only while a screen
  // reader listens); told again at each later opening.
  QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] { SayOpening(menu); });
  // For a menu already on screen aboutToShow has passed, so its opening is said here.
  if (menu->isVisible()) SayOpening(menu);
}

QMenu* AccessibleMenu::menu() const { return static_cast<QMenu*>(widget()); }

QAccessible::Role AccessibleMenu::role() const { return QAccessible::PopupMenu; }

QString AccessibleMenu::text(QAccessible::Text t) const {
  QString text = QAccessibleWidget::text(t);
  if (t != QAccessible::Name || !text.isEmpty()) return text;
  return MenuName(menu());
}

// The submenu test must come first: a submenu made by addMenu has a parent widget too, and would
// otherwise land directly under the window. A holder counts only while visible, since the same
// submenu may be attached to several menus. A menu with neither holder nor parent widget belongs
// to the application.
QAccessibleInterface* AccessibleMenu::parent() const {
  // A submenu belongs to its entry in the menu shown.
  for (QObject* object : menu()->menuAction()->associatedObjects()) {
    if (auto* holder = qobject_cast<QMenu*>(object); holder && holder->isVisible())
      return QAccessible::queryAccessibleInterface(menu()->menuAction());
  }
  // A context menu to the window it is shown over, which counts it.
  if (QWidget* over = menu()->parentWidget())
    return QAccessible::queryAccessibleInterface(over->window());
  return QAccessible::queryAccessibleInterface(qApp);
}

QAccessibleInterface* AccessibleMenu::child(int index) const {
  // Separators and hidden actions count as children: child, childCount and indexOfChild all use
  // this one list, so an index from one is good in the others.
  const QList<QAction*> actions = menu()->actions();
  if (index < 0 || index >= actions.size()) return nullptr;
  return QAccessible::queryAccessibleInterface(actions[index]);
}

int AccessibleMenu::childCount() const { return int(menu()->actions().size()); }

int AccessibleMenu::indexOfChild(const QAccessibleInterface* child) const {
  if (!child) return -1;
  // An interface that stands for something other than an action casts to null, which the list
  // doesn't hold, and so gives -1.
  return int(menu()->actions().indexOf(qobject_cast<QAction*>(child->object())));
}

QAccessibleInterface* AccessibleMenu::childAt(int x, int y) const {
  // The point arrives in screen coordinates, while actionAt expects the menu's own. A separator is
  // a child by index but is not reported under the pointer.
  QAction* action = menu()->actionAt(menu()->mapFromGlobal(QPoint(x, y)));
  return action && !action->isSeparator() ? QAccessible::queryAccessibleInterface(action) : nullptr;
}

// The counterpart of AccessibleMenu::parent: a menu listed here has no menu holding it, so parent
// answers with this same window. Change the two together.
QList<QMenu*> ShownContextMenus(const QWidget* window) {
  QList<QMenu*> menus;
  // A QMenu is a window of its own even when it has a parent widget, so it is found among the
  // top-level widgets.
  for (QWidget* top : QApplication::topLevelWidgets()) {
    auto* menu = qobject_cast<QMenu*>(top);
    if (!menu || !menu->isVisible() || !menu->parentWidget()) continue;
    // Submenus hang under their entries.
    bool submenu = false;
    for (QObject* object : menu->menuAction()->associatedObjects())
      submenu = submenu || qobject_cast<QMenu*>(object);
    if (!submenu && menu->parentWidget()->window() == window) menus.append(menu);
  }
  return menus;
}

AccessibleMenuItem::AccessibleMenuItem(QAction* action) : action_(action) {}

// Picks the menu or menu bar that shows the action now, else the first one that holds it, so an
// entry of a closed menu still has an owner. Null means that no menu or bar holds the action.
QWidget* AccessibleMenuItem::Owner() const {
  if (!action_) return nullptr;
  QWidget* any = nullptr;
  for (QObject* object : action_->associatedObjects()) {
    auto* widget = qobject_cast<QWidget*>(object);
    // An associated object that is no widget leaves widget null; both casts then fail and it is
    // skipped before isVisible is called on it. Other widgets, such as tool bars, are skipped as
    // well.
    if (!qobject_cast<QMenu*>(widget) && !qobject_cast<QMenuBar*>(widget)) continue;
    if (widget->isVisible()) return widget;
    if (!any) any = widget;
  }
  return any;
}

bool AccessibleMenuItem::isValid() const { return action_ && Owner(); }

QObject* AccessibleMenuItem::object() const { return action_; }

QWindow* AccessibleMenuItem::window() const {
  QWidget* owner = Owner();
  // For an entry in a popup, window() is the menu itself. The handle is null until the native
  // window has been created.
  return owner ? owner->window()->windowHandle() : nullptr;
}

QAccessibleInterface* AccessibleMenuItem::childAt(int x, int y) const {
  QAccessibleInterface* submenu = child(0);
  return submenu && submenu->rect().contains(x, y) ? submenu : nullptr;
}

QAccessibleInterface* AccessibleMenuItem::parent() const {
  return QAccessible::queryAccessibleInterface(Owner());
}

QAccessibleInterface* AccessibleMenuItem::child(int index) const {
  if (index != 0 || !action_ || !action_->menu()) return nullptr;
  return QAccessible::queryAccessibleInterface(action_->menu());
}

int AccessibleMenuItem::childCount() const { return action_ && action_->menu() ? 1 : 0; }

int AccessibleMenuItem::indexOfChild(const QAccessibleInterface* child) const {
  return child && action_ && action_->menu() && child->object() == action_->menu() ? 0 : -1;
}

QString AccessibleMenuItem::text(QAccessible::Text t) const {
  if (!action_) return {};
  switch (t) {
    case QAccessible::Name: {
      // The text without its mnemonic marks: "&&" is one "&".
      QString name = action_->text();
      // Double marks are parked as a control character before the single ones are removed,
      // otherwise both halves of "&&" would vanish: "Save && &Quit" ends as "Save & Quit".
      name.replace(QLatin1String("&&"), QStringLiteral("\x01"));
      name.remove(QLatin1Char('&'));
      name.replace(QLatin1Char('\x01'), QLatin1Char('&'));
      return name;
    }
    case QAccessible::Accelerator:
      return action_->shortcut().toString(QKeySequence::NativeText);
    case QAccessible::Description:
      return action_->statusTip();
    default:
      return {};
  }
}

void AccessibleMenuItem::setText(QAccessible::Text, const QString&) {}

QRect AccessibleMenuItem::rect() const {
  QWidget* owner = Owner();
  if (!owner || !action_) return {};
  QRect geometry;
  if (auto* menu = qobject_cast<QMenu*>(owner)) geometry = menu->actionGeometry(action_);
  if (auto* bar = qobject_cast<QMenuBar*>(owner)) geometry = bar->actionGeometry(action_);
  // actionGeometry is relative to the owner: an entry at (0, 24) in a menu at (300, 200) is
  // reported at (300, 224).
  return geometry.translated(owner->mapToGlobal(QPoint(0, 0)));
}

QAccessible::Role AccessibleMenuItem::role() const {
  if (!action_) return QAccessible::MenuItem;
  if (action_->isSeparator()) return QAccessible::Separator;
#if VELTRANE_QT_BRIDGE_DROPS_CHECKABLE
  if (action_->isCheckable()) return QAccessible::CheckBox;
#endif
  return QAccessible::MenuItem;
}

QAccessible::State AccessibleMenuItem::state() const {
  QAccessible::State state;
  QWidget* owner = Owner();
  // Focus and visibility are read from the owner, so without one the entry reports itself invalid
  // and nothing else.
  if (!action_ || !owner) {
    state.invalid = true;
    return state;
  }
  if (!owner->isVisible() || !action_->isVisible()) state.invisible = true;
  // A disabled entry stays focusable and tells its condition through disabled; only a separator
  // loses the mark.
  state.focusable = !action_->isSeparator();
  if (auto* menu = qobject_cast<QMenu*>(owner)) state.focused = menu->activeAction() == action_;
  if (auto* bar = qobject_cast<QMenuBar*>(owner)) state.focused = bar->activeAction() == action_;
  state.disabled = action_->isSeparator() || !action_->isEnabled();
  state.checkable = action_->isCheckable();
  state.checked = action_->isChecked();
  state.hasPopup = action_->menu() != nullptr;
  return state;
}

void* AccessibleMenuItem::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
  return nullptr;
}

QStringList AccessibleMenuItem::actionNames() const {
  if (!action_ || action_->isSeparator()) return {};
  // One action per entry: an entry with a submenu offers to show it, the others to be pressed.
  return {action_->menu() ? showMenuAction() : pressAction()};
}

void AccessibleMenuItem::doAction(const QString& actionName) {
  if (!action_ || !action_->isEnabled()) return;
  if (actionName == pressAction()) {
    action_->trigger();
    return;
  }
  if (actionName != showMenuAction() || !action_->menu()) return;
  // Showing toggles. An open submenu is hidden; a closed one is reached by making the entry active
  // in its owner, so the owner's highlight follows, which showing the submenu alone would not do.
  if (action_->menu()->isVisible()) {
    action_->menu()->hide();
  } else if (auto* menu = qobject_cast<QMenu*>(Owner())) {
    menu->setActiveAction(action_);
  } else if (auto* bar = qobject_cast<QMenuBar*>(Owner())) {
    bar->setActiveAction(action_);
  }
}

QStringList AccessibleMenuItem::keyBindingsForAction(const QString& actionName) const {
  if (!action_ || actionName != pressAction()) return {};
  const QString binding = KeyBindingText(action_->shortcut());
  if (binding.isEmpty()) return {};
  // Mnemonic, path of keys through the menus, shortcut: the parts a
  // binding has on the desktop, joined by ';' on the way out.
  return {QString(), QString(), binding};
}

QString KeyBindingText(const QKeySequence& shortcut) {
  if (shortcut.isEmpty()) return {};
  // Only the first combination of a multi-step shortcut is told: Ctrl+K, Ctrl+C gives
  // "<Control>k".
  const QKeyCombination combination = shortcut[0];
  QString text;
  const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
  if (modifiers & Qt::ControlModifier) text += QStringLiteral("<Control>");
  if (modifiers & Qt::ShiftModifier) text += QStringLiteral("<Shift>");
  if (modifiers & Qt::AltModifier) text += QStringLiteral("<Alt>");
  if (modifiers & Qt::MetaModifier) text += QStringLiteral("<Super>");
  // PortableText keeps the key's name independent of the user's language, unlike the NativeText of
  // the Accelerator text. Ctrl+Shift+S becomes "<Control><Shift>s", while a longer name such as
  // "F5" keeps its case.
  QString key = QKeySequence(combination.key()).toString(QKeySequence::PortableText);
  // A letter is named by its lower-case key, as the desktop names it.
  if (key.size() == 1) key = key.toLower();
  return text + key;
}

}  // namespace widgets
