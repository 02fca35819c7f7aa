// The "Mesures" window from the keyboard and by ear: Tab and Shift+Tab leave
// its table for the window's other controls, the arrows move between cells,
// the table reached by Tab tells its current cell, empty cells are read as
// what they mean, and the channels are named without underscores.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "app/measures_window.h"
#include "app/screen_actions.h"
#include "support/qt_accessibility_events.h"
#include "test_main_window_driver.h"
#include "widgets/announcements.h"

namespace {

class MeasuresKeyboard : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    auto* actions = form->findChild<app::ScreenActions*>();
    ASSERT_NE(actions, nullptr);
    actions->OpenMeasures();
    window = actions->Measures();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    table = window->findChild<QTableWidget*>();
    ASSERT_NE(table, nullptr);
    ASSERT_GT(table->rowCount(), 2);
  }
  QRadioButton* ChosenChannel() const {
    for (QRadioButton* button : window->findChildren<QRadioButton*>())
      if (button->isChecked()) return button;
    return nullptr;
  }

  app::MeasuresWindow* window = nullptr;
  QTableWidget* table = nullptr;
};

TEST_F(MeasuresKeyboard, TabAndShiftTabLeaveTheTableArrowsMoveInIt) {
  QRadioButton* channel = ChosenChannel();
  ASSERT_NE(channel, nullptr);
  table->setFocus(Qt::TabFocusReason);
  table->setCurrentCell(1, 1);
  // The arrows move between cells and keep the focus.
  QTest::keyClick(table, Qt::Key_Right);
  EXPECT_EQ(table->currentColumn(), 2);
  QTest::keyClick(table, Qt::Key_Down);
  EXPECT_EQ(table->currentRow(), 2);
  EXPECT_TRUE(table->hasFocus());
  // Tab goes on to the channel's choice, Shift+Tab back, and back again.
  QTest::keyClick(table, Qt::Key_Tab);
  EXPECT_FALSE(table->hasFocus());
  EXPECT_TRUE(channel->hasFocus());
  QTest::keyClick(channel, Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_TRUE(table->hasFocus());
  EXPECT_EQ(table->currentRow(), 2);
  QTest::keyClick(table, Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_TRUE(channel->hasFocus());
}

TEST_F(MeasuresKeyboard, TheTableReachedByTabTellsItsCurrentCell) {
  widgets::SetAccessibilityObserver([](QObject*, QAccessible::Event) {});
  table->setCurrentCell(1, 2);
  QList<QAccessibleInterface*> focused;
  {
    qt_events::Recorder events([&](QAccessibleEvent* event) {
      if (event->type() == QAccessible::Focus && event->object() == table)
        focused << event->accessibleInterface();
    });
    ChosenChannel()->setFocus();
    QTest::keyClick(ChosenChannel(), Qt::Key_Tab);
    ASSERT_TRUE(table->hasFocus());
    QCoreApplication::processEvents();
  }
  widgets::SetAccessibilityObserver({});
  // The last focus told is the current cell, with its row and its column.
  ASSERT_FALSE(focused.isEmpty());
  QAccessibleInterface* cell = focused.last();
  ASSERT_EQ(cell->role(), QAccessible::Cell);
  QAccessibleTableCellInterface* place = cell->tableCellInterface();
  ASSERT_NE(place, nullptr);
  EXPECT_EQ(place->rowIndex(), 1);
  EXPECT_EQ(place->columnIndex(), 2);
  ASSERT_EQ(place->columnHeaderCells().size(), 1);
  EXPECT_EQ(place->columnHeaderCells()[0]->text(QAccessible::Name), QStringLiteral("Théorie"));
  ASSERT_EQ(place->rowHeaderCells().size(), 1);
  EXPECT_EQ(place->rowHeaderCells()[0]->text(QAccessible::Name), table->item(1, 0)->text());
}

TEST_F(MeasuresKeyboard, EmptyCellsAreReadAsWhatTheyMean) {
  QAccessibleTableInterface* cells = QAccessible::queryAccessibleInterface(table)->tableInterface();
  ASSERT_NE(cells, nullptr);
  int none = 0;
  for (int row = 0; row < table->rowCount(); ++row) {
    for (int column = 0; column < table->columnCount(); ++column) {
      SCOPED_TRACE(testing::Message() << row << ", " << column);
      const QString shown = table->item(row, column) ? table->item(row, column)->text() : QString();
      const QString spoken = cells->cellAt(row, column)->text(QAccessible::Name);
      if (shown.isEmpty() || shown == QStringLiteral("—")) {
        EXPECT_EQ(spoken, QStringLiteral("sans objet"));
        ++none;
      } else {
        EXPECT_EQ(spoken, shown);
      }
    }
  }
  // RC at the start: the rows with no reading of their own, and the
  // button cells of the rows that are no times.
  EXPECT_GT(none, 0);
}

TEST_F(MeasuresKeyboard, ChannelsAreNamedWithoutUnderscores) {
  for (QRadioButton* button : window->findChildren<QRadioButton*>()) {
    SCOPED_TRACE(button->text().toStdString());
    EXPECT_TRUE(button->text().contains(QLatin1Char('_')));
    const QString name = QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name);
    EXPECT_FALSE(name.contains(QLatin1Char('_')));
    EXPECT_EQ(name, QString(button->text()).replace(QLatin1Char('_'), QLatin1Char(' ')));
  }
}

}  // namespace
