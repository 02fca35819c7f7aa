// Start-up as the program runs it: the main window opens centred with the
// oscilloscope embedded, and closing it ends the message loop with status 0.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "app/form1.h"
#include "model/program_info.h"
#include "scope/form_oscillo.h"
#include "support/app_recorder.h"

namespace {

// Opens the real main window twice: once to check its place, caption and first picture, once to
// close it from inside a running message loop. An error recorder lives through each run and must
// end up empty.
TEST(Startup, TheMainWindowOpensCentredWithTheOscilloscopeShown) {
  AppRecorder recorder;
  app::TForm1 form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const QRect available = form.screen()->availableGeometry();
  const QPoint offset = form.frameGeometry().center() - available.center();
  // One pixel of slack, since the centre of a rectangle is rounded to whole pixels.
  EXPECT_LE(std::abs(offset.x()), 1);
  EXPECT_LE(std::abs(offset.y()), 1);
  EXPECT_EQ(form.windowTitle(), QString::fromStdString(model::MainWindowCaption()));
  ASSERT_NE(form.Oscillo, nullptr);
  EXPECT_TRUE(form.Oscillo->isVisible());
  EXPECT_EQ(form.RecomputeCount(), 0u) << "nothing is recomputed at start";
  QTest::qWait(50);
  EXPECT_GE(form.Oscillo->RepaintCount(), 1u) << "the first picture is painted";
  EXPECT_TRUE(recorder.errors.empty());
}

TEST(Startup, ClosingTheMainWindowEndsTheMessageLoopWithStatusZero) {
  AppRecorder recorder;
  app::TForm1 form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // Set before exec is entered, as exec does not return until the loop ends; the close then
  // happens inside the loop.
  QTimer::singleShot(20, &form, [&form] { form.close(); });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(recorder.errors.empty());
}

}  // namespace
