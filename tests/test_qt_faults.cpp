// Qt's own accessibility on the Qt in use, for each part of widgets/ that
// stands in for it (widgets/qt_workarounds.h): each test shows that Qt's
// code still fails and that the replacement answers, and is skipped with a
// message on a Qt whose code no longer fails, so that an upgrade tells which
// part can go. No form is made here: Qt's interfaces are the ones asked.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTest>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "widgets/accessible_combo_box.h"
#include "widgets/accessible_line_edit.h"
#include "widgets/accessible_menu.h"
#include "widgets/accessible_spin_box.h"
#include "widgets/qt_workarounds.h"

namespace {

using namespace std::chrono_literals;

/// Whether a call returns within a second. One that does not is left
/// running on its thread, with what it reads kept alive, until the end of
/// the process.
bool ReturnsInTime(std::function<void()> call) {
  auto task = std::make_shared<std::packaged_task<void()>>(std::move(call));
  std::future<void> done = task->get_future();
  std::thread([task] { (*task)(); }).detach();
  return done.wait_for(1s) == std::future_status::ready;
}

TEST(QtFaults, LineEditWordAtTheEndNeverReturns) {
#if !VELTRANE_QT_LINE_EDIT_TEXT_LOOPS
  GTEST_SKIP() << "compiled without the replacement of Qt's line edit text";
#endif
  auto* edit = new QLineEdit(QStringLiteral("100"));  // kept: Qt's call may still run
  QAccessibleTextInterface* qt = QAccessible::queryAccessibleInterface(edit)->textInterface();
  ASSERT_NE(qt, nullptr);
  ASSERT_EQ(dynamic_cast<widgets::AccessibleLineEdit*>(qt), nullptr) << "Qt's own is asked";
  const bool qtReturns = ReturnsInTime([qt] {
    int start = 0, end = 0;
    qt->textAtOffset(3, QAccessible::WordBoundary, &start, &end);
  });
  int start = -1, end = -1;
  qt->attributes(0, &start, &end);
  const bool qtRunsEmpty = start == end;
  if (qtReturns && !qtRunsEmpty)
    GTEST_SKIP() << "Qt " << qVersion()
                 << " answers a line edit's word at its end and gives a run of attributes: "
                    "widgets/accessible_line_edit and widgets/text_segments can go";
  // The replacement answers both.
  QLineEdit ours(QStringLiteral("100"));
  widgets::AccessibleLineEdit replacement(&ours);
  EXPECT_EQ(replacement.textAtOffset(3, QAccessible::WordBoundary, &start, &end),
            QStringLiteral("100"));
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 3);
  replacement.attributes(0, &start, &end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 3);
}

TEST(QtFaults, SpinBoxWordAtTheEndNeverReturns) {
#if !VELTRANE_QT_SPIN_BOX_TEXT_LOOPS
  GTEST_SKIP() << "compiled without the replacement of Qt's spin box";
#endif
  auto* box = new QSpinBox;  // kept: Qt's call may still run
  box->setValue(12);
  QAccessibleTextInterface* qt = QAccessible::queryAccessibleInterface(box)->textInterface();
  ASSERT_NE(qt, nullptr);
  const bool qtReturns = ReturnsInTime([qt] {
    int start = 0, end = 0;
    qt->textAtOffset(2, QAccessible::WordBoundary, &start, &end);
  });
  if (qtReturns)
    GTEST_SKIP() << "Qt " << qVersion()
                 << " answers a spin box's word at its end: widgets/accessible_spin_box can go";
  // The replacement reads its text through its line edit's interface, the
  // program's own (Qt gives a spin box's line edit none).
  QSpinBox ours;
  ours.setValue(12);
  auto* line = ours.findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_NE(line, nullptr);
  QAccessible::registerAccessibleInterface(new widgets::AccessibleLineEdit(line));
  widgets::AccessibleSpinBox replacement(&ours);
  QAccessibleTextInterface* text = replacement.textInterface();
  ASSERT_NE(text, nullptr);
  int start = -1, end = -1;
  EXPECT_EQ(text->textAtOffset(2, QAccessible::WordBoundary, &start, &end), QStringLiteral("12"));
  EXPECT_EQ(replacement.text(QAccessible::Value), QStringLiteral("12"));
}

TEST(QtFaults, ClosedDropDownListHasNoText) {
#if !VELTRANE_QT_COMBO_BOX_HAS_NO_TEXT
  GTEST_SKIP() << "compiled without the replacement of Qt's drop-down list";
#endif
  QComboBox list;
  list.addItems({QStringLiteral("× 1"), QStringLiteral("× 2")});
  if (QAccessible::queryAccessibleInterface(&list)->textInterface())
    GTEST_SKIP() << "Qt " << qVersion()
                 << " gives a drop-down list a text: widgets/accessible_combo_box can go";
  QComboBox ours;
  ours.addItems({QStringLiteral("× 1"), QStringLiteral("× 2")});
  widgets::AccessibleComboBox replacement(&ours);
  QAccessibleTextInterface* text = replacement.textInterface();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(0, text->characterCount()), QStringLiteral("× 1"));
}

TEST(QtFaults, MenuEntryIsInvalidAtTheSecondOpening) {
#if !VELTRANE_QT_MENU_ITEM_KEEPS_FIRST_MENU
  GTEST_SKIP() << "compiled without the replacement of Qt's menu entries";
#endif
  QWidget over;
  over.show();
  QAction projector(QStringLiteral("Vue projecteur"));
  projector.setCheckable(true);
  // A context menu is made afresh at each opening, its actions kept.
  bool validAtSecond = false;
  for (int opening = 1; opening <= 2; ++opening) {
    auto menu = std::make_unique<QMenu>(&over);
    menu->addAction(&projector);
    menu->popup(QPoint(10, 10));
    QAccessibleInterface* entry = QAccessible::queryAccessibleInterface(menu.get())->child(0);
    ASSERT_NE(entry, nullptr);
    if (opening == 1) ASSERT_TRUE(entry->isValid());
    if (opening == 2)
      validAtSecond =
          entry->isValid() && entry->parent() && entry->parent()->object() == menu.get();
  }
  if (validAtSecond)
    GTEST_SKIP() << "Qt " << qVersion()
                 << " tells a context menu's entries at every opening: widgets/accessible_menu "
                    "can go";
  // The replacement's entry belongs to the menu showing it, at any opening.
  widgets::AccessibleMenuItem replacement(&projector);
  for (int opening = 1; opening <= 2; ++opening) {
    auto menu = std::make_unique<QMenu>(&over);
    menu->addAction(&projector);
    menu->popup(QPoint(10, 10));
    EXPECT_TRUE(replacement.isValid());
    EXPECT_EQ(replacement.Owner(), menu.get());
    EXPECT_TRUE(replacement.state().checkable);
  }
}

}  // namespace
