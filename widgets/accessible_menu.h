#pragma once

#include <QAccessibleWidget>
#include <QPointer>

class QAction;
class QMenu;
class QWidget;

namespace widgets {

/// A menu that pops up (a context menu, a submenu): its entries, a name a
/// screen reader speaks with its role (a context menu is named after what
/// it is the menu of), and a parent that counts it among its children, so
/// that the screen reader takes it for a live object and says it when its
/// first entry takes the focus. Qt's own gives a context menu the control
/// it was opened on as parent, which does not count it (Qt 6.4).
class AccessibleMenu : public QAccessibleWidget {
 public:
  explicit AccessibleMenu(QMenu* menu);

  QAccessible::Role role() const override;
  QString text(QAccessible::Text t) const override;
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int index) const override;
  int childCount() const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;

 private:
  QMenu* menu() const;
};

/// The context menus shown over a window, which its accessible interface
/// adds to its children.
QList<QMenu*> ShownContextMenus(const QWidget* window);

/// An entry of a menu, for every action of the process: its name, its
/// shortcut as a key binding a screen reader speaks ("<Control><Shift>r"),
/// checkable and checked states, its submenu, and pressing it. Its menu is
/// the one showing the action at the time of asking, so that an action
/// shown in a menu made afresh at each opening (a context menu) is heard at
/// every opening. Qt makes one interface per action, for the first menu that
/// shows it, and holds it invalid once that menu is gone: the events of
/// every later opening are dropped (Qt 6.4; still so in Qt's sources today).
class AccessibleMenuItem : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  explicit AccessibleMenuItem(QAction* action);

  bool isValid() const override;
  QObject* object() const override;
  QWindow* window() const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int index) const override;
  int childCount() const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text t, const QString& text) override;
  QRect rect() const override;
  QAccessible::Role role() const override;
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  QStringList actionNames() const override;
  void doAction(const QString& actionName) override;
  QStringList keyBindingsForAction(const QString& actionName) const override;

  /// The menu or menu bar showing the action, one that is shown first.
  QWidget* Owner() const;

 private:
  QPointer<QAction> action_;
};

/// A shortcut as GTK writes key bindings, which screen readers on the
/// desktop read: "<Control><Shift>r", "F11"; empty for none.
QString KeyBindingText(const QKeySequence& shortcut);

}  // namespace widgets
