// The tool windows open where they cover neither the main window's value
// controls (R, L, C, the circuit choice, E, i0, uc0) nor the oscilloscope's
// screen, inside the screen's available area; one the user moved keeps its
// place; Escape closes one and gives the keyboard back to the main window. The suite runs this
// program on a 1920 × 1080, a 1366 × 768 and a 1024 × 768 screen.
#include <gtest/gtest.h>

#include <QScreen>
#include <QTest>
#include <vector>

#include "app/measures_window.h"
#include "app/screen_actions.h"
#include "scope/form_oscillo.h"
#include "scope/teaching/screen_tools.h"
#include "test_main_window_driver.h"

namespace {

using driver::ClickIndicator;

class ToolWindows : public MainWindowTest {
 protected:
  app::MeasuresWindow* Open() {
    // The shortcut is the main window's, which takes the keys back first.
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form.get(), Qt::Key_M, Qt::ControlModifier);
    auto* window = form->findChild<app::ScreenActions*>()->Measures();
    EXPECT_NE(window, nullptr);
    if (window) {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    return window;
  }

  // The parts of the controls the main window shows, in global coordinates.
  std::vector<std::pair<const char*, QRect>> Controls() const {
    std::vector<std::pair<const char*, QRect>> rects;
    const std::pair<const char*, const QWidget*> controls[] = {
        {"R, L, C and the circuit", form->GroupBox1},
        {"E, i0 and uc0", form->GroupBox6},
        {"the oscilloscope's screen", form->Oscillo->PaintBox1}};
    for (const auto& [name, control] : controls) {
      const QRect visible = control->visibleRegion().boundingRect();
      if (!visible.isEmpty())
        rects.push_back({name, QRect(control->mapToGlobal(visible.topLeft()), visible.size())});
    }
    return rects;
  }

  void ExpectClearOfTheControls(const QWidget* window) const {
    const QRect frame = window->frameGeometry();
    const QRect available = form->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(frame))
        << "frame " << frame.x() << ", " << frame.y() << ", " << frame.width() << " x "
        << frame.height() << " on " << available.width() << " x " << available.height();
    for (const auto& [name, rect] : Controls())
      EXPECT_FALSE(frame.intersects(rect))
          << "the frame at " << frame.x() << ", " << frame.y() << " (" << frame.width() << " x "
          << frame.height() << ") covers " << name << " at " << rect.x() << ", " << rect.y() << " ("
          << rect.width() << " x " << rect.height() << ")";
  }
};

TEST_F(ToolWindows, MesuresCoversNoValueControlNorTheScreen) {
  for (widgets::TRadioButton* circuit :
       {form->RadioButton_RC, form->RadioButton_RL, form->RadioButton_RLC}) {
    SCOPED_TRACE(circuit->text().toStdString());
    ClickIndicator(circuit);
    app::MeasuresWindow* window = Open();
    ASSERT_NE(window, nullptr);
    ExpectClearOfTheControls(window);
    window->close();
  }
  // The largest table, and the cursors' read-out beside it shown while the
  // window is open: it grows, and still covers nothing.
  app::MeasuresWindow* window = Open();
  ASSERT_NE(window, nullptr);
  const QSize before = window->size();
  form->Oscillo->Tools->SetCursorsOn(true);
  QCoreApplication::processEvents();
  EXPECT_GT(window->width(), before.width());
  ExpectClearOfTheControls(window);
  window->close();
  Open();
  ExpectClearOfTheControls(window);
}

TEST_F(ToolWindows, AWindowTheUserMovedKeepsItsPlace) {
  app::MeasuresWindow* window = Open();
  ASSERT_NE(window, nullptr);
  const QPoint placed = window->pos();
  const QSize size = window->size();
  window->close();
  Open();
  EXPECT_EQ(window->pos(), placed) << "not moved: placed again the same";
  EXPECT_EQ(window->size(), size);
  // Nor does it creep across the screen as the table follows the changes.
  for (QWidget* button :
       {form->Oscillo->Button_2ms, form->Oscillo->Button_1ms, form->Oscillo->Button_5ms})
    driver::ClickButton(button);
  EXPECT_EQ(window->size(), size);
  const QPoint chosen = form->screen()->availableGeometry().topLeft() + QPoint(30, 40);
  window->move(chosen);
  window->close();
  Open();
  EXPECT_EQ(window->pos(), chosen);
}

TEST_F(ToolWindows, EscapeGivesTheKeyboardBackToTheMainWindow) {
  app::MeasuresWindow* window = Open();
  ASSERT_NE(window, nullptr);
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  QTest::keyClick(window, Qt::Key_Escape);
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(QTest::qWaitFor([&] { return form->isActiveWindow(); }))
      << "the keys go nowhere once the window has closed";
}

}  // namespace
