// Opening a file: "Ouvrir…" and Ctrl+O, a drop on the windows, the command
// line; the kind told from the content, the reading on a worker thread with
// its progress dialog and "Annuler"; a refused or cancelled file leaves
// everything as it was; "Fermer la capture" puts back the screen of before.
#include <sys/stat.h>

#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <atomic>
#include <string>

#include "app/capture_actions.h"
#include "app/command_line.h"
#include "app/measures_window.h"
#include "app/open_file.h"
#include "app/screen_actions.h"
#include "scope/form_oscillo.h"
#include "scope/teaching/screen_capture.h"
#include "support/capture_files.h"
#include "test_main_window_driver.h"
#include "widgets/announcements.h"

namespace {

using app::FileOpener;
using app::ReadFile;

// Opens real files from a temporary folder through the program's own entries: the shortcut, a
// drop, the command line and the opener itself. The opener reads on a worker thread and then emits
// done, so a test sets its spy first, starts the opening, waits, and only then looks at the
// capture, the recorded errors and the screen. A copy of the screen's pixels taken beforehand
// shows whether a refusal, a cancel or a close really left nothing behind. The opener's file
// chooser, reader and progress delay can be replaced, which spares the tests a real file dialog
// and a long file.
class CaptureOpen : public MainWindowTest {
 protected:
  // The base class must run first: it provides the form in which the actions are looked up.
  void SetUp() override {
    MainWindowTest::SetUp();
    ASSERT_TRUE(folder.isValid());
    actions = form->findChild<app::CaptureActions*>();
    ASSERT_NE(actions, nullptr);
  }

  // Gives the path even if the writing failed, since EXPECT does not stop the test; the failure is
  // recorded all the same.
  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = folder.filePath(name);
    EXPECT_TRUE(capture_files::WriteFile(path, bytes));
    return path;
  }
  // An RC charge to 10 V with τ = 10 ms, in 600 samples 0.1 ms apart from -5 ms. Tests below rely
  // on the 600 points and on the single channel, CH1.
  QString RcCapture(const QString& name = QStringLiteral("charge.txt")) {
    return Write(name, capture_files::FirstOrderText(0.01, 10, -0.005, 1e-4, 600));
  }

  // Opens a file as the opener does and waits for the reading's end.
  void OpenAndWait(const QString& path) {
    // The spy must exist before Open, and wait counts only a signal that arrives while it waits:
    // done has to come through the event loop, after Open has returned.
    QSignalSpy done(&actions->Opener(), &FileOpener::done);
    actions->Opener().Open(path);
    ASSERT_TRUE(done.wait(10000)) << path.toStdString();
  }

  scope::ScreenCapture& Capture() { return *form->Oscillo->Capture; }
  // A deep copy, so that later painting on the canvas cannot alter the image kept for comparison.
  QImage Screen() { return form->Oscillo->PaintBox1->Canvas().Image().copy(); }

  // A new folder for each test, removed with the fixture, so the same file names can be used
  // again.
  QTemporaryDir folder;
  app::CaptureActions* actions = nullptr;
};

TEST_F(CaptureOpen, MenuEntriesAfterTheOthersGreyedWithoutACapture) {
  const QList<QAction*> menu = form->Oscillo->PaintBox1->actions();
  const qsizetype open = menu.indexOf(actions->open);
  // Greater than zero, not just found: the separator is looked for at the entry before.
  ASSERT_GT(open, 0);
  EXPECT_TRUE(menu[open - 1]->isSeparator());
  ASSERT_GE(menu.size(), open + 4);
  const QAction* const entries[] = {actions->open, actions->settings, actions->showFit,
                                    actions->close};
  const char* const texts[] = {"Ouvrir…", "Capture…", "Afficher l'ajustement", "Fermer la capture"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(menu[open + i], entries[i]);
    EXPECT_EQ(entries[i]->text().toStdString(), texts[i]);
    EXPECT_EQ(entries[i]->isEnabled(), i == 0) << texts[i];
  }
  EXPECT_EQ(actions->open->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
  // The action is also on the form itself, so that Ctrl+O works from the whole window and not only
  // from the screen that carries the menu.
  EXPECT_TRUE(form->actions().contains(actions->open));
  EXPECT_TRUE(actions->showFit->isCheckable());
  EXPECT_FALSE(actions->showFit->isChecked());
}

TEST_F(CaptureOpen, ControlOOpensTheChosenFileAndCloseRemovesIt) {
  const QImage before = Screen();
  const QString path = RcCapture();
  // Stands in for the file dialog, which would otherwise block the test.
  actions->Opener().choosePath = [path](QWidget*) { return path; };
  QSignalSpy done(&actions->Opener(), &FileOpener::done);
  QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
  ASSERT_TRUE(done.wait(10000));
  ASSERT_TRUE(Capture().IsOpen());
  EXPECT_TRUE(recorder.errors.empty());
  EXPECT_EQ(Capture().KeyText(), QStringLiteral("Capture : charge.txt, CH1"));
  EXPECT_EQ(Capture().Channel().count, 600u);
  for (const QAction* entry : {actions->settings, actions->showFit, actions->close})
    EXPECT_TRUE(entry->isEnabled()) << entry->text().toStdString();
  // Proves that the capture was drawn; without it, the equality after the close would mean little.
  EXPECT_NE(Screen(), before);
  actions->close->trigger();
  EXPECT_FALSE(Capture().IsOpen());
  EXPECT_EQ(Screen(), before) << "every pixel as before the capture";
  EXPECT_FALSE(actions->close->isEnabled());
}

TEST_F(CaptureOpen, AChosenNothingOpensNothing) {
  // An empty path is what a dismissed dialog gives. No reading starts, so there is no done to wait
  // for and the state is checked at once.
  actions->Opener().choosePath = [](QWidget*) { return QString(); };
  actions->open->trigger();
  EXPECT_FALSE(actions->Opener().Busy());
  EXPECT_FALSE(Capture().IsOpen());
}

TEST_F(CaptureOpen, KindToldFromTheContentNotTheName) {
  // JSON content under a .csv name, then a capture under a .json name: if the extension decided,
  // both would be taken for the other kind.
  const QString exercise =
      Write(QStringLiteral("mesure.csv"), R"({"format": "veltrane-exercice"})");
  // Called directly, on the test's own thread and with an empty progress function, which the
  // reader must accept.
  const ReadFile asExercise = app::ReadFileContents(exercise, {});
  EXPECT_EQ(asExercise.kind, ReadFile::Kind::Exercise);
  EXPECT_FALSE(asExercise.exercise.exercise) << "refused by the exercise reader";
  EXPECT_TRUE(asExercise.exercise.error.contains(QStringLiteral("mesure.csv")));
  const ReadFile asCapture = app::ReadFileContents(RcCapture(QStringLiteral("charge.json")), {});
  ASSERT_EQ(asCapture.kind, ReadFile::Kind::Capture);
  EXPECT_EQ(asCapture.capture->channels.size(), 1u);
}

// Each refused file: one error box naming it, and the capture shown before
// it, the screen's pixels with it, stay as they were.
TEST_F(CaptureOpen, ARefusedFileChangesNothing) {
  OpenAndWait(RcCapture());
  ASSERT_TRUE(Capture().IsOpen());
  const QImage shown = Screen();
  const QString pipe = folder.filePath(QStringLiteral("tube"));
  // Opening a pipe that nobody writes to can block for ever, so it must be refused before that;
  // otherwise done would not come within the ten seconds.
  ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  struct Case {
    const char* name;
    QString path;
  };
  const Case cases[] = {
      {"missing", folder.filePath(QStringLiteral("absent.csv"))},
      {"folder", folder.path()},
      {"pipe", pipe},
      {"empty", Write(QStringLiteral("vide.csv"), {})},
      {"text", Write(QStringLiteral("texte.csv"), "Bonjour\nceci n'est pas une capture\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied for each file, so that the count below is of this file's boxes alone.
    recorder.errors.clear();
    OpenAndWait(c.path);
    ASSERT_EQ(recorder.errors.size(), 1u);
    EXPECT_TRUE(recorder.errors[0].message.contains(QFileInfo(c.path).fileName()))
        << recorder.errors[0].message.toStdString();
    EXPECT_TRUE(Capture().IsOpen());
    EXPECT_EQ(Capture().KeyText(), QStringLiteral("Capture : charge.txt, CH1"));
    // Compared with the screen that shows the first capture, not with an empty one: a refusal must
    // not close what was open.
    EXPECT_EQ(Screen(), shown);
  }
}

TEST_F(CaptureOpen, AnotherCaptureTakesThePlaceOfTheFirst) {
  OpenAndWait(RcCapture(QStringLiteral("premiere.txt")));
  OpenAndWait(RcCapture(QStringLiteral("seconde.txt")));
  EXPECT_EQ(Capture().KeyText(), QStringLiteral("Capture : seconde.txt, CH1"));
}

// A reading that lasts shows its progress dialog after the delay; its
// "Annuler" ends the reading and nothing changes.
TEST_F(CaptureOpen, CancelLeavesEverythingAsItWas) {
  const QImage before = Screen();
  // Written by the worker and read by the test's thread, hence atomic.
  std::atomic<bool> started = false;
  FileOpener& opener = actions->Opener();
  // Set before Open, and short, so that the dialog appears soon without the test waiting for the
  // usual delay.
  opener.progressDelay = 50;
  // A reader that ends only when told to: progress returns false once cancelled, and the part is
  // held at 0.99 so that it never claims to be complete.
  opener.readFile = [&started](const QString& path, const std::function<bool(double)>& progress) {
    started = true;
    // Reads until told to stop, as a long file does.
    for (double part = 0; progress(part); part = std::min(0.99, part + 0.001)) QThread::msleep(1);
    // A result that carries only the path, neither capture nor error, so the opener has nothing to
    // show and nothing to report.
    ReadFile cancelled;
    cancelled.path = path;
    return cancelled;
  };
  QSignalSpy done(&opener, &FileOpener::done);
  opener.Open(RcCapture());
  EXPECT_TRUE(opener.Busy());
  EXPECT_EQ(opener.Progress(), nullptr) << "no dialog before the delay";
  // Lets events run while it waits; the dialog could not appear if the test simply slept.
  QTRY_VERIFY_WITH_TIMEOUT(opener.Progress() && opener.Progress()->isVisible(), 5000);
  EXPECT_TRUE(started);
  QPushButton* cancel = opener.Progress()->findChild<QPushButton*>();
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(cancel->text(), QStringLiteral("Annuler"));
  cancel->click();
  // done is also emitted for a cancelled reading, so whoever waits on it is not left hanging.
  ASSERT_TRUE(done.wait(5000));
  EXPECT_FALSE(opener.Busy());
  EXPECT_FALSE(Capture().IsOpen());
  EXPECT_TRUE(recorder.errors.empty());
  EXPECT_EQ(Screen(), before);
}

TEST_F(CaptureOpen, AFileNamedWhileAnotherIsReadIsLeftAlone) {
  FileOpener& opener = actions->Opener();
  // Holds the first reading on the worker until the second Open has been made, so the overlap does
  // not depend on the machine's speed.
  std::atomic<bool> release = false;
  opener.readFile = [&release](const QString& path, const std::function<bool(double)>&) {
    while (!release) QThread::msleep(1);
    return app::ReadFileContents(path, {});
  };
  QSignalSpy done(&opener, &FileOpener::done);
  opener.Open(RcCapture(QStringLiteral("premiere.txt")));
  opener.Open(RcCapture(QStringLiteral("seconde.txt")));
  release = true;
  ASSERT_TRUE(done.wait(10000));
  // Leaves time for a second reading to end if one had been queued; without it, the count of one
  // could be read too early.
  QTest::qWait(50);
  EXPECT_EQ(done.count(), 1);
  EXPECT_EQ(Capture().KeyText(), QStringLiteral("Capture : premiere.txt, CH1"));
}

// A dropped file opens, wherever on the window it is dropped, a field
// included (which would otherwise take its path as text).
TEST_F(CaptureOpen, DroppedOnEitherWindow) {
  app::ScreenActions* screenActions = form->findChild<app::ScreenActions*>();
  // Opened first so that the window exists as a target in the cases below.
  screenActions->OpenMeasures();
  struct Case {
    const char* name;
    QWidget* target;
  };
  const Case cases[] = {
      {"screen", form->Oscillo->PaintBox1},
      {"field", form->Edit_Valeur_R},
      {"window", form.get()},
      {"measures_window", screenActions->Measures()},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Another name at each drop, so the key proves that this drop opened its file and not that an
    // earlier capture is still there.
    const QString name = QStringLiteral("depose%1.txt").arg(++n);
    const QString fieldText = form->Edit_Valeur_R->Text();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(RcCapture(name))});
    // The data also carries plain text, which a field would accept by itself; the comparison at
    // the end shows that it took neither the text nor the path.
    data.setText(QStringLiteral("texte"));
    const QPoint at = c.target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The events are sent straight to the target, without a real drag: first the entry, which must
    // be accepted, then the drop.
    QCoreApplication::sendEvent(c.target, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QSignalSpy done(&actions->Opener(), &FileOpener::done);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(c.target, &drop);
    EXPECT_TRUE(drop.isAccepted());
    ASSERT_TRUE(done.wait(10000));
    EXPECT_EQ(Capture().KeyText(), QStringLiteral("Capture : ") + name + QStringLiteral(", CH1"));
    EXPECT_EQ(form->Edit_Valeur_R->Text(), fieldText);
  }
}

TEST_F(CaptureOpen, ADropWithoutAFileIsNotTaken) {
  QMimeData data;
  data.setText(QStringLiteral("12"));
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  // Set to refused by hand, so that an accepted event afterwards could only be the work of a
  // handler.
  enter.ignore();
  QCoreApplication::sendEvent(form->Oscillo->PaintBox1, &enter);
  EXPECT_FALSE(enter.isAccepted());
}

TEST_F(CaptureOpen, CommandLineFileOpensOnceTheWindowIsUp) {
  const app::CommandLineAnswer answer =
      app::ReadCommandLine({QStringLiteral("veltrane"), RcCapture()});
  ASSERT_TRUE(answer.start);
  EXPECT_EQ(answer.file, folder.filePath(QStringLiteral("charge.txt")));
  QSignalSpy done(&actions->Opener(), &FileOpener::done);
  // Only plans the opening: the capture must still be closed on the next line, and the reading
  // starts once the event loop runs.
  app::OpenAtStart(*form, answer.file);
  EXPECT_FALSE(Capture().IsOpen()) << "not before the window's events run";
  ASSERT_TRUE(done.wait(10000));
  EXPECT_TRUE(Capture().IsOpen());
}

TEST_F(CaptureOpen, AnUnreadableCommandLineFileIsToldAndTheProgramGoesOn) {
  QSignalSpy done(&actions->Opener(), &FileOpener::done);
  // The error arrives by the same way as for a file chosen in the window, after the start, so the
  // form stays visible and usable.
  app::OpenAtStart(*form, folder.filePath(QStringLiteral("absent.csv")));
  ASSERT_TRUE(done.wait(10000));
  ASSERT_EQ(recorder.errors.size(), 1u);
  EXPECT_TRUE(recorder.errors[0].message.contains(QStringLiteral("absent.csv")));
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(Capture().IsOpen());
}

// Opening is spoken once, as one notice, with what the fit found.
TEST_F(CaptureOpen, OpeningIsSpokenOnceWithTheFit) {
  QStringList notices;
  // Keeps the accessible name of whatever is announced as shown, which is the text a screen reader
  // would speak.
  widgets::SetAccessibilityObserver([&notices](QObject* control, QAccessible::Event event) {
    if (event == QAccessible::ObjectShow)
      notices << QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
  });
  // Lets the announcements of the window's own start go by, then forgets them, so that only those
  // of the opening are counted.
  QCoreApplication::processEvents();
  notices.clear();
  OpenAndWait(RcCapture());
  QCoreApplication::processEvents();
  // Taken away before the first ASSERT that could leave the test: the observer refers to the local
  // list and must not outlive it.
  widgets::SetAccessibilityObserver({});
  ASSERT_EQ(notices.size(), 1) << notices.join(u'|').toStdString();
  const model::CaptureFit& fit = Capture().Fit(model::CircuitKind::RC);
  // The whole sentence is compared, with the same fit put into words, so the channel, the number
  // of points and the fit are all in the one notice.
  EXPECT_EQ(notices[0],
            QStringLiteral("Capture ouverte : charge.txt, CH1, 600 points. Ajustement : ") +
                scope::FitInWords(fit, false) + QLatin1Char('.'));
}

}  // namespace
