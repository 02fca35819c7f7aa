// What a screen reader is told of the screen's menu at every opening: the
// focus on each entry the keys reach, valid, with its name, its shortcut as
// a key binding, its checked state for the checkable ones, and "Menu" with
// the menu's name when it opens; the same for the submenu of the aids.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>

#include "scope/form_oscillo.h"
#include "support/qt_accessibility_events.h"
#include "test_main_window_driver.h"
#include "widgets/announcements.h"

namespace {

/// An entry as the screen reader reads it when it takes the focus.
struct HeardEntry {
  bool valid = false;
  QString name;
  QAccessible::Role role = QAccessible::NoRole;
  bool checkable = false;
  bool checked = false;
  QString binding;
  bool underMenu = false;  ///< its parent is the menu, counted among its children
};

void RecordFocus(std::vector<HeardEntry>& heard, QAccessibleEvent* event) {
  if (event->type() != QAccessible::Focus) return;
  QAccessibleInterface* iface = event->accessibleInterface();
  if (!iface || !qobject_cast<QAction*>(iface->object())) return;
  HeardEntry entry;
  entry.valid = iface->isValid();
  entry.name = iface->text(QAccessible::Name);
  entry.role = iface->role();
  entry.checkable = iface->state().checkable;
  entry.checked = iface->state().checked;
  if (QAccessibleActionInterface* actions = iface->actionInterface())
    entry.binding = actions->keyBindingsForAction(QAccessibleActionInterface::pressAction())
                        .join(QLatin1Char(';'));
  if (QAccessibleInterface* menu = iface->parent())
    entry.underMenu = menu->role() == QAccessible::PopupMenu && menu->indexOfChild(iface) >= 0 &&
                      menu->parent() && menu->parent()->indexOfChild(menu) >= 0;
  heard.push_back(entry);
}

class ScreenMenuSpeech : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    widgets::SetAccessibilityObserver([this](QObject* object, QAccessible::Event event) {
      if (event == QAccessible::ObjectShow)
        notices << QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
    });
    events = std::make_unique<qt_events::Recorder>(
        [this](QAccessibleEvent* event) { RecordFocus(heard, event); });
  }
  void TearDown() override {
    events.reset();
    widgets::SetAccessibilityObserver({});
    MainWindowTest::TearDown();
  }

  /// Opens the screen's menu from the keyboard (Shift+F10 on the focused
  /// screen), presses the keys in it, and closes it.
  void OpenMenuAndPress(const std::vector<Qt::Key>& keys) {
    widgets::TPaintBox* screen = form->Oscillo->PaintBox1;
    screen->setFocus();
    QTimer::singleShot(0, [&] {
      for (Qt::Key key : keys) {
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        QTest::keyClick(popup, key);
      }
      while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    });
    QTest::keyClick(screen, Qt::Key_F10, Qt::ShiftModifier);
    QCoreApplication::processEvents();
  }

  /// The Down presses from the top of the screen's menu to each named entry.
  std::vector<Qt::Key> DownsTo(const QString& name) const {
    std::vector<Qt::Key> keys;
    for (QAction* action : form->Oscillo->PaintBox1->actions()) {
      if (action->isSeparator() || !action->isVisible()) continue;
      keys.push_back(Qt::Key_Down);
      if (action->text() == name) return keys;
    }
    ADD_FAILURE() << "no entry " << name.toStdString();
    return {};
  }

  std::vector<HeardEntry> heard;
  QStringList notices;
  std::unique_ptr<qt_events::Recorder> events;
};

TEST_F(ScreenMenuSpeech, EveryOpeningTellsEachEntryTheKeysReach) {
  // Down to the aids' submenu, framing (Ctrl+Shift+A) and the projector view
  // (checkable, F11).
  std::vector<Qt::Key> keys = DownsTo(QStringLiteral("Aides à la lecture"));
  keys.insert(keys.end(), {Qt::Key_Down, Qt::Key_Down});
  const std::size_t aids = keys.size() - 3;
  for (int opening = 1; opening <= 3; ++opening) {
    SCOPED_TRACE(opening);
    heard.clear();
    notices.clear();
    OpenMenuAndPress(keys);
    EXPECT_EQ(notices.value(0), QStringLiteral("Menu : Écran de l'oscilloscope"));
    ASSERT_EQ(heard.size(), keys.size());
    for (const HeardEntry& entry : heard) {
      EXPECT_TRUE(entry.valid) << entry.name.toStdString();
      EXPECT_TRUE(entry.underMenu) << entry.name.toStdString();
    }
    EXPECT_EQ(heard[aids].name, QStringLiteral("Aides à la lecture"));
    EXPECT_TRUE(heard[aids].binding.isEmpty());
    EXPECT_EQ(heard[aids + 1].name, QStringLiteral("Cadrer"));
    EXPECT_EQ(heard[aids + 1].role, QAccessible::MenuItem);
    EXPECT_EQ(heard[aids + 1].binding, QStringLiteral(";;<Control><Shift>a"));
    EXPECT_EQ(heard[aids + 2].name, QStringLiteral("Vue projecteur"));
    EXPECT_EQ(heard[aids + 2].role, QAccessible::CheckBox);
    EXPECT_TRUE(heard[aids + 2].checkable);
    EXPECT_FALSE(heard[aids + 2].checked);
    EXPECT_EQ(heard[aids + 2].binding, QStringLiteral(";;F11"));
  }
}

TEST_F(ScreenMenuSpeech, TheAidsSubmenuIsToldAtEveryOpening) {
  std::vector<Qt::Key> keys = DownsTo(QStringLiteral("Aides à la lecture"));
  keys.insert(keys.end(), {Qt::Key_Right, Qt::Key_Down});
  for (int opening = 1; opening <= 2; ++opening) {
    SCOPED_TRACE(opening);
    heard.clear();
    notices.clear();
    OpenMenuAndPress(keys);
    EXPECT_TRUE(notices.contains(QStringLiteral("Menu : Aides à la lecture")))
        << notices.join(" | ").toStdString();
    ASSERT_EQ(heard.size(), keys.size());
    const std::size_t first = keys.size() - 2;
    EXPECT_EQ(heard[first].name, QStringLiteral("Repère 0 V et valeur finale"));
    EXPECT_EQ(heard[first + 1].name, QStringLiteral("Tangente à l'origine et τ"));
    for (const HeardEntry& entry : heard) {
      EXPECT_TRUE(entry.valid) << entry.name.toStdString();
      EXPECT_TRUE(entry.underMenu) << entry.name.toStdString();
    }
    EXPECT_TRUE(heard[first].checkable);
    EXPECT_FALSE(heard[first].checked);
  }
}

TEST_F(ScreenMenuSpeech, ACheckedEntryIsToldChecked) {
  QAction* cursors = nullptr;
  for (QAction* action : form->actions())
    if (action->text() == QStringLiteral("Curseurs de mesure")) cursors = action;
  ASSERT_NE(cursors, nullptr);
  cursors->setChecked(true);
  OpenMenuAndPress(DownsTo(QStringLiteral("Curseurs de mesure")));
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back().name, QStringLiteral("Curseurs de mesure"));
  EXPECT_TRUE(heard.back().checked);
  EXPECT_EQ(heard.back().binding, QStringLiteral(";;<Control><Shift>k"));
}

}  // namespace
