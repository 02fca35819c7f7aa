// Exercises saved and opened again: states reached by seeded random user
// actions on both windows and on the screen's tools, saved with Ctrl+S,
// opened in a fresh main window (from the file, from "Exercices récents",
// from the command line and dropped on the screen), give back every
// control's property, the state behind them and the screen's pixels.
#include <gtest/gtest.h>

#include <QAction>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <cmath>
#include <random>

#include "app/capture_actions.h"
#include "app/command_line.h"
#include "app/exercise_actions.h"
#include "app/exercise_file.h"
#include "app/exercise_window.h"
#include "app/open_file.h"
#include "app/teaching_actions.h"
#include "test_exercise_snapshot.h"
#include "test_main_window_driver.h"
#include "test_session_driver.h"

namespace {

using app::ExerciseActions;
using exercise_test::Differences;
using exercise_test::ScreenPixels;
using exercise_test::Snapshot;

/// A fresh main window, shown, with its exercise and screen actions.
struct Window {
  // Shows the form and lets pending events run before looking up the action objects. The window
  // has to be exposed and active for the keys that tests send afterwards. EXPECT_ is used because
  // googletest's ASSERT_ macros return from the function, which a constructor does not allow.
  Window() : form(std::make_unique<app::TForm1>()) {
    form->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->activateWindow();
    QCoreApplication::processEvents();
    exercise = form->findChild<ExerciseActions*>();
    screen = form->findChild<app::ScreenActions*>();
    teaching = form->findChild<app::TeachingActions*>();
  }
  // Owns the whole window. The pointers below are descendants found in it, so they end with it and
  // must not be kept beyond this struct.
  std::unique_ptr<app::TForm1> form;
  ExerciseActions* exercise = nullptr;
  app::ScreenActions* screen = nullptr;
  app::TeachingActions* teaching = nullptr;
};

/// A bench capture as a simulator writes it: a header, then time and two
/// values, a first-order charge sampled every 50 µs from 1 ms before the
/// step.
QString WriteCapture(const QTemporaryDir& folder) {
  // The file name is fixed, so a second call for the same folder overwrites the first capture.
  const QString path = folder.filePath(QStringLiteral("banc.txt"));
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("time\tV(out)\tI(R1)\n");
  // 800 samples 50 µs apart run from -1 ms to 799 * 0.05 - 1 = 38.95 ms, nearly four time
  // constants of the 10 ms charge.
  for (int i = 0; i < 800; ++i) {
    const double t = -1e-3 + i * 5e-5;
    // At t = 10 ms this gives 50 * (1 - 1/e), about 31.6, and the third column (50 - 31.6) / 100,
    // about 0.184. Before the step the values are 0 and 0.5.
    const double u = t < 0 ? 0 : 50 * (1 - std::exp(-t / 0.01));
    // 17 significant digits are enough to read back the exact double.
    file.write(QByteArray::number(t, 'g', 17) + '\t' + QByteArray::number(u, 'g', 17) + '\t' +
               QByteArray::number((50 - u) / 100, 'g', 17) + '\n');
  }
  return path;
}

/// The screen's tools and the teaching entries, used as a user would: the
/// session driver acts on the controls only.
class ToolsDriver {
 public:
  // Keeps a reference to the window, which must outlive the driver. The same seed gives the same
  // series of picks.
  ToolsDriver(Window& w, std::uint32_t seed, QString capture)
      : w_(w), random_(seed), capture_(std::move(capture)) {}

  // Performs one action and returns its label for the replay log. The labels are more than
  // decoration: the round trip test searches the log for "open the capture" to know whether the
  // saved file must hold one.
  std::string Next() {
    scope::TFormOscillo& o = *w_.form->Oscillo;
    // Picks run from 0 to 11. All but 8 have a case of their own, so 8 alone reaches the default,
    // "Cadrer".
    switch (Pick(12)) {
      case 9: {
        app::FileOpener& opener = w_.form->findChild<app::CaptureActions*>()->Opener();
        // The spy is connected before Open() so that the signal cannot be missed. Waiting for it
        // keeps the next action from running while the file is still being read.
        QSignalSpy done(&opener, &app::FileOpener::done);
        opener.Open(capture_);
        EXPECT_TRUE(done.wait(10000));
        return "open the capture";
      }
      case 10:
        o.PaintBox1->setFocus();
        QTest::keyClick(o.PaintBox1, Pick(2) == 0 ? Qt::Key_Left : Qt::Key_Right,
                        Pick(2) == 0 ? Qt::AltModifier : Qt::AltModifier | Qt::ShiftModifier);
        return "shift the capture";
      case 11:
        w_.form->findChild<app::CaptureActions*>()->showFit->toggle();
        return "toggle the fitted curve";
      case 0:
        w_.teaching->keepReference->trigger();
        return "Mémoriser les courbes";
      case 1:
        // Clears in one pick out of three only, so that kept references often survive until the
        // save.
        if (Pick(3) != 0) return "nothing";
        w_.teaching->clearReferences->trigger();
        return "Effacer les références";
      case 2: {
        QAction* aid = w_.teaching->aidItems[std::size_t(Pick(5))];
        aid->toggle();
        return "toggle " + aid->text().toStdString();
      }
      case 3:
        w_.screen->measureCursors->toggle();
        return "toggle the cursors";
      case 4: {
        // Pick() stops at count - 1, so the point always lies inside the screen widget.
        const QPoint at(Pick(o.PaintBox1->width()), Pick(o.PaintBox1->height()));
        QTest::mouseClick(o.PaintBox1, Qt::LeftButton, {}, at);
        return "click the screen at " + std::to_string(at.x());
      }
      case 5:
        o.PaintBox1->setFocus();
        QTest::keyClick(o.PaintBox1, Pick(2) == 0 ? Qt::Key_A : Qt::Key_B);
        QTest::keyClick(o.PaintBox1, Pick(2) == 0 ? Qt::Key_Left : Qt::Key_Right,
                        Pick(2) == 0 ? Qt::ShiftModifier : Qt::NoModifier);
        return "choose a cursor and step it";
      case 6:
        QTest::keyClick(w_.form.get(), Qt::Key_M, Qt::ControlModifier);
        return "Mesures…";
      case 7:
        // Measures() may be null, and the step then does nothing but is still logged.
        if (w_.screen->Measures()) w_.screen->Measures()->close();
        return "close Mesures";
      default:
        QTest::keyClick(w_.form.get(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        return "Cadrer";
    }
  }

 private:
  // Draws from 0 to count - 1. The count must be at least 1, since the distribution requires its
  // lower bound not to exceed the upper one.
  int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
  Window& w_;
  std::mt19937 random_;
  QString capture_;
};

// Serves both the seeded tests and the TEST_F further down, which has no parameter: code shared in
// this fixture must not call GetParam().
class ExerciseRoundTrip : public ::testing::TestWithParam<std::uint32_t> {
 protected:
  // The settings path is redirected before clear(), which empties whatever store the path leads to
  // at that moment.
  void SetUp() override {
    ASSERT_TRUE(settings.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings().clear();
  }

  /// Random actions on a fresh window, then Ctrl+S into a file.
  void ActAndSave(Window& w, std::uint32_t seed, int count, std::string& replay) {
    // Three generators with seeds of their own drive the controls, the tools and the choice
    // between them, so the number of draws one makes does not shift the series of the others.
    session::SessionDriver controls(*w.form, *w.form->Oscillo, seed);
    ToolsDriver tools(w, seed + 1, WriteCapture(folder));
    std::mt19937 which(seed + 2);
    for (int i = 0; i < count; ++i) {
      // One action in four goes to the screen's tools, about 20 of the 80 in the round trip test.
      const bool onTools = std::uniform_int_distribution<int>(0, 3)(which) == 0;
      // The step number is logged before the action runs, and its label only after.
      replay.append("  ").append(std::to_string(i + 1)).append(". ");
      replay.append(onTools ? tools.Next() : controls.Next().line).append("\n");
      QCoreApplication::processEvents();
    }
    // The texts are set after the random actions so that they are the ones saved. The line break
    // and the non-ASCII characters must survive the file too.
    w.exercise->SetTexts(QStringLiteral("Exercice %1").arg(seed),
                         QStringLiteral("Mesurer τ.\nComparer à la théorie : « RC »."));
    // Replaces the save dialog: fills in the path and answers as if the user had confirmed. The
    // lambda refers to the fixture, which outlives the test's windows.
    w.exercise->chooseFile = [this](app::FileKind kind, const QString&, app::SaveChoice& c) {
      EXPECT_EQ(kind, app::FileKind::Exercise);
      c.path = path;
      return true;
    };
    // The keys go to the active window (the offscreen platform leaves none
    // once a tool window has closed).
    w.form->activateWindow();
    // A failed ASSERT_ leaves only this helper, not the test. The caller notices because no file
    // exists at the path.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.form.get()));
    QTest::keyClick(w.form.get(), Qt::Key_S, Qt::ControlModifier);
  }

  QTemporaryDir settings;
  QTemporaryDir folder;
  // Built from the folder member, which must therefore be declared before it. The accent also puts
  // a non-ASCII file name through each way of opening.
  QString path = folder.filePath(QStringLiteral("séance.veltrane"));
};

// Saves once from a first window, destroys it, then opens the same file in four new windows, one
// per route, and compares each with what was recorded at the save.
TEST_P(ExerciseRoundTrip, OpenedInAFreshWindowGivesBackEveryControlAndThePixels) {
  const std::uint32_t seed = GetParam();
  std::vector<std::string> saved;
  QImage savedPixels;
  std::string replay;
  {
    // Declared before the window, so it is destroyed after it.
    AppRecorder recorder;
    Window w;
    ActAndSave(w, seed, 80, replay);
    QCoreApplication::processEvents();
    ASSERT_TRUE(QFileInfo::exists(path)) << replay;
    // Recorded while the window still exists. Part of a snapshot comes from the circuit and
    // oscilloscope state outside the form, so it cannot wait until another window is up.
    saved = Snapshot(*w.form);
    savedPixels = ScreenPixels(*w.form);
    // A capture opened (and never closed here) is in the file.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Holds both ways: the file has a capture object exactly when the log shows that one was
    // opened.
    EXPECT_EQ(file.readAll().contains("\"capture\": {"),
              replay.find("open the capture") != std::string::npos);
  }
  for (const char* how : {"file", "recent", "command line", "drop"}) {
    SCOPED_TRACE(how);
    AppRecorder recorder;
    Window w;
    if (std::string(how) == "file") {
      ASSERT_TRUE(w.exercise->OpenFile(path));
    } else if (std::string(how) == "drop") {
      QMimeData data;
      data.setUrls({QUrl::fromLocalFile(path)});
      QWidget* screen = w.form->Oscillo->PaintBox1;
      const QPoint at = screen->rect().center();
      // A drop is only offered to a widget that accepted the drag, so the enter event is sent and
      // checked first. sendEvent() returns once the event is handled, so the event objects can
      // live on the stack.
      QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(screen, &enter);
      ASSERT_TRUE(enter.isAccepted());
      QSignalSpy done(&w.form->findChild<app::CaptureActions*>()->Opener(), &app::FileOpener::done);
      QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(screen, &drop);
      ASSERT_TRUE(done.wait(10000));
    } else if (std::string(how) == "command line") {
      // veltrane FICHIER: read once the window is up, on the opener's thread.
      const app::CommandLineAnswer answer =
          app::ReadCommandLine({QStringLiteral("veltrane"), path});
      ASSERT_TRUE(answer.start);
      QSignalSpy done(&w.form->findChild<app::CaptureActions*>()->Opener(), &app::FileOpener::done);
      app::OpenAtStart(*w.form, answer.file);
      ASSERT_TRUE(done.wait(10000));
    } else {
      // The list was filled by the save in the first block, and it must not be empty before
      // first() is called on the menu below.
      ASSERT_FALSE(ExerciseActions::RecentFiles().isEmpty());
      QMenu* menu = w.exercise->recentExercises->menu();
      // Stands for the user opening the menu without putting it on the screen. The entries are
      // read only after this signal.
      emit menu->aboutToShow();
      ASSERT_FALSE(menu->actions().isEmpty());
      EXPECT_EQ(menu->actions().first()->toolTip(), QFileInfo(path).absoluteFilePath());
      menu->actions().first()->trigger();
    }
    QCoreApplication::processEvents();
    // googletest evaluates the streamed message only on failure, so front() is never called on an
    // empty list.
    EXPECT_TRUE(recorder.errors.empty()) << recorder.errors.front().message.toStdString();
    EXPECT_TRUE(recorder.messages.empty()) << recorder.messages.front().text.toStdString();
    const std::vector<std::string> opened = Snapshot(*w.form);
    EXPECT_EQ(saved, opened) << Differences(saved, opened) << "actions:\n" << replay;
    EXPECT_EQ(savedPixels, ScreenPixels(*w.form)) << replay;
    EXPECT_EQ(w.exercise->Title(), QStringLiteral("Exercice %1").arg(seed));
    ASSERT_NE(w.exercise->Window(), nullptr);
    EXPECT_TRUE(w.exercise->Window()->isVisible()) << "an exercise with instructions shows them";
    EXPECT_EQ(w.exercise->Window()->Instructions(),
              QStringLiteral("Mesurer τ.\nComparer à la théorie : « RC »."));
    EXPECT_EQ(w.screen->printTitle, w.exercise->Title());
  }
}

// Twelve seeds with four ways of opening each: 48 reopened windows.
INSTANTIATE_TEST_SUITE_P(Seeds, ExerciseRoundTrip,
                         ::testing::Values(1u, 2u, 3u, 5u, 8u, 13u, 21u, 34u, 55u, 89u, 144u,
                                           233u));

}  // namespace

namespace {

// Sets up by hand what the random actions reach only by chance: a capture with another channel, a
// shift and the fitted curve, and the measures window requested with Ctrl+M.
TEST_F(ExerciseRoundTrip, ACaptureComesBackWithItsChannelShiftAndFit) {
  std::vector<std::string> saved;
  QImage savedPixels;
  {
    AppRecorder recorder;
    Window w;
    app::FileOpener& opener = w.form->findChild<app::CaptureActions*>()->Opener();
    QSignalSpy done(&opener, &app::FileOpener::done);
    opener.Open(WriteCapture(folder));
    ASSERT_TRUE(done.wait(10000));
    scope::TFormOscillo& o = *w.form->Oscillo;
    ASSERT_TRUE(o.Capture->IsOpen());
    driver::Apply(w.form->Edit_Valeur_R, QStringLiteral("220"));
    o.Capture->ChooseChannel(1);
    o.PaintBox1->setFocus();
    for (int i = 0; i < 3; ++i) QTest::keyClick(o.PaintBox1, Qt::Key_Left, Qt::AltModifier);
    w.form->findChild<app::CaptureActions*>()->showFit->setChecked(true);
    QTest::keyClick(w.form.get(), Qt::Key_M, Qt::ControlModifier);
    // With a shift of zero, the comparison below could not tell a restored shift from a lost one.
    ASSERT_NE(o.Capture->Shift(), 0);
    w.exercise->chooseFile = [this](app::FileKind, const QString&, app::SaveChoice& c) {
      c.path = path;
      return true;
    };
    ASSERT_TRUE(w.exercise->Save());
    saved = Snapshot(*w.form);
    savedPixels = ScreenPixels(*w.form);
    EXPECT_TRUE(recorder.errors.empty());
  }
  AppRecorder recorder;
  Window w;
  ASSERT_TRUE(w.exercise->OpenFile(path));
  QCoreApplication::processEvents();
  const std::vector<std::string> opened = Snapshot(*w.form);
  EXPECT_EQ(saved, opened) << Differences(saved, opened);
  EXPECT_EQ(savedPixels, ScreenPixels(*w.form));
  // The snapshot holds the capture's own FitShown() but not this menu action, so its check mark is
  // tested separately.
  EXPECT_TRUE(w.form->findChild<app::CaptureActions*>()->showFit->isChecked());
  EXPECT_TRUE(recorder.errors.empty());
}

}  // namespace
