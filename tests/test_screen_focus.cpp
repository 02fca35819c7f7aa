// The oscilloscope screen takes the focus: by a click and by the window's
// shortcut, never by Tab; its mark on the panel; its context menu from the
// keyboard; the window's shortcuts win over a field's own keys.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <vector>

#include "app/screen_actions.h"
#include "scope/teaching/screen_tools.h"
#include "test_main_window_driver.h"

namespace {

using app::ScreenActions;

class ScreenFocusTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    actions = form->findChild<ScreenActions*>();
    ASSERT_NE(actions, nullptr);
    screen = form->Oscillo->PaintBox1;
  }

  /// The panel around the screen as it is painted now.
  QImage PanelPicture() const { return form->Oscillo->Panel1->grab().toImage(); }

  ScreenActions* actions = nullptr;
  widgets::TPaintBox* screen = nullptr;
};

TEST_F(ScreenFocusTest, ScreenToolsFollowTheSeparatorWithTheirShortcuts) {
  struct Item {
    QAction* ScreenActions::*action;
    const char* text;
    QKeySequence shortcut;
    bool checkable;
  };
  const Item items[] = {
      {&ScreenActions::focusScreen, "Aller à l'écran", QKeySequence(Qt::Key_F6), false},
      {&ScreenActions::measureCursors, "Curseurs de mesure",
       QKeySequence(QStringLiteral("Ctrl+Shift+K")), true},
  };
  const QList<QAction*> menu = screen->actions();
  ASSERT_GE(menu.size(), 9);
  EXPECT_TRUE(menu[6]->isSeparator());
  for (int i = 0; i < 2; ++i) {
    QAction* action = actions->*items[i].action;
    EXPECT_EQ(menu[7 + i], action) << items[i].text;
    EXPECT_EQ(action->text(), QString::fromUtf8(items[i].text));
    EXPECT_EQ(action->shortcut(), items[i].shortcut) << items[i].text;
    EXPECT_EQ(action->isCheckable(), items[i].checkable) << items[i].text;
    EXPECT_TRUE(form->actions().contains(action)) << items[i].text << " is a window shortcut";
  }
  EXPECT_FALSE(actions->measureCursors->isChecked()) << "off at start";
}

TEST_F(ScreenFocusTest, ShortcutFromAFieldFocusesTheScreen) {
  form->Edit_Valeur_R->setFocus();
  ASSERT_TRUE(form->Edit_Valeur_R->hasFocus());
  QTest::keyClick(form->Edit_Valeur_R, Qt::Key_F6);
  EXPECT_TRUE(screen->hasFocus());
  EXPECT_EQ(screen->accessibleName(), QStringLiteral("Écran de l'oscilloscope"));
}

TEST_F(ScreenFocusTest, ClickFocusesTheScreenButTabNeverStopsOnIt) {
  EXPECT_EQ(screen->focusPolicy(), Qt::ClickFocus);
  QTest::mouseClick(screen, Qt::LeftButton, {}, QPoint(200, 160));
  EXPECT_TRUE(screen->hasFocus());
  // Tab from every control of the window goes round without the screen.
  form->Edit_Valeur_R->setFocus();
  std::vector<QWidget*> visited;
  for (int i = 0; i < 200; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited.push_back(QApplication::focusWidget());
  }
  for (QWidget* widget : visited) EXPECT_NE(widget, screen);
}

TEST_F(ScreenFocusTest, FocusMarkIsDrawnOnThePanelOnlyWhileTheScreenHasTheFocus) {
  const QImage before = PanelPicture();
  actions->focusScreen->trigger();
  ASSERT_TRUE(screen->hasFocus());
  const QImage focused = PanelPicture();
  ASSERT_EQ(focused.size(), before.size());
  // Every changed pixel lies on the ring between the screen and the bevel,
  // outside the screen itself, and the ring does change.
  const QRect inner = screen->geometry();
  int changed = 0;
  for (int y = 0; y < before.height(); ++y)
    for (int x = 0; x < before.width(); ++x) {
      if (before.pixel(x, y) == focused.pixel(x, y)) continue;
      ++changed;
      EXPECT_FALSE(inner.contains(x, y)) << x << "," << y;
      EXPECT_TRUE(inner.adjusted(-3, -3, 3, 3).contains(x, y)) << x << "," << y;
    }
  // A dotted line paints a third of its pixels.
  EXPECT_GT(changed, 2 * (inner.width() + inner.height()) / 4) << "a dotted frame all round";
  form->Edit_Valeur_R->setFocus();
  QCoreApplication::processEvents();
  EXPECT_EQ(PanelPicture(), before);
}

struct MenuKey {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};

TEST_F(ScreenFocusTest, MenuKeysOpenTheScreensMenu) {
  const MenuKey keys[] = {{"Menu", Qt::Key_Menu, Qt::NoModifier},
                          {"Shift+F10", Qt::Key_F10, Qt::ShiftModifier}};
  for (const MenuKey& key : keys) {
    SCOPED_TRACE(key.name);
    actions->focusScreen->trigger();
    QList<QAction*> shown;
    QTimer::singleShot(0, [&] {
      if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        shown = menu->actions();
        menu->close();
      }
    });
    QTest::keyClick(screen, key.key, key.modifiers);
    EXPECT_EQ(shown, screen->actions());
  }
}

TEST_F(ScreenFocusTest, EveryWindowShortcutWinsOverAFieldsOwnKeys) {
  // An action added to the window by anyone is taken by the filter.
  QAction extra(QStringLiteral("Essai"), form.get());
  extra.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));  // a field's "select all"
  int fired = 0;
  QObject::connect(&extra, &QAction::triggered, [&] { ++fired; });
  form->addAction(&extra);
  for (QAction* action : form->actions()) {
    if (action->shortcut().isEmpty()) continue;
    SCOPED_TRACE(action->text().toStdString());
    form->Edit_Valeur_R->setFocus();
    QKeyEvent override(QEvent::ShortcutOverride, action->shortcut()[0].key(),
                       action->shortcut()[0].keyboardModifiers());
    QCoreApplication::sendEvent(form->Edit_Valeur_R, &override);
    EXPECT_FALSE(override.isAccepted()) << "left to the window";
  }
  form->Edit_Valeur_R->setFocus();
  QTest::keyClick(form->Edit_Valeur_R, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(fired, 1);
}

TEST_F(ScreenFocusTest, ControlShiftKTurnsTheCursorsOnAndOff) {
  scope::ScreenTools* tools = form->Oscillo->Tools;
  ASSERT_FALSE(tools->Cursors().on);
  QTest::keyClick(form.get(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(tools->Cursors().on);
  EXPECT_TRUE(actions->measureCursors->isChecked());
  QTest::keyClick(form.get(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_FALSE(tools->Cursors().on);
  // Placed from elsewhere, they are on, and the menu's box says so.
  tools->PlaceCursors(10, 20);
  EXPECT_TRUE(actions->measureCursors->isChecked());
}

}  // namespace
