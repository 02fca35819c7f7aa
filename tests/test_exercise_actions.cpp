// The exercise as a user handles it: Ctrl+S asks for a name once and then
// writes under it, Ctrl+Shift+S asks again, "Exercices récents" keeps the
// last eight and forgets a file that has gone; a bad file changes nothing,
// a value the controls cannot hold is clamped with one message; the
// "Exercice" window, its title in the print dialog and the worksheet; and
// the one notice of an opening or a saving.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include "app/exercise_actions.h"
#include "app/exercise_file.h"
#include "app/exercise_state.h"
#include "app/exercise_window.h"
#include "scope/teaching/screen_tools.h"
#include "test_exercise_snapshot.h"
#include "test_main_window_driver.h"
#include "widgets/announcements.h"

namespace {

using app::ExerciseActions;
using exercise_test::Differences;
using exercise_test::ScreenPixels;
using exercise_test::Snapshot;

// Drives the exercise actions through a live main form, with the file dialog replaced by a lambda.
// A test puts the path to answer in next, then saves or opens, by shortcut or by a direct call;
// asked and starts record each question put to the dialog, while the recorder collects the error
// boxes and messages. What was saved is read back from the temporary folder, and the state of the
// form is compared through Snapshot and ScreenPixels. The settings are redirected and emptied
// before the form exists, so each test begins with an empty list of recent files.
class ExerciseActionsTest : public MainWindowTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(settings.isValid());
    // setPath only affects QSettings objects made after it, so it comes before the base SetUp
    // gives the form. Done later, the tests could read and change the recent files of the person
    // running them.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings().clear();
    MainWindowTest::SetUp();
    // The actions object is found as a child of the form, not made here, so it lives and dies with
    // the form. A null result is a fatal failure, and the test's body is then not run.
    actions = form->findChild<ExerciseActions*>();
    ASSERT_NE(actions, nullptr);
    // The question is recorded before the answer is chosen, so a cancelled dialog counts in asked
    // too. An empty next plays the user who cancels: the lambda returns false and leaves the
    // choice untouched. Otherwise the path goes into the choice and true stands for an accepted
    // dialog.
    actions->chooseFile = [this](app::FileKind kind, const QString& start, app::SaveChoice& c) {
      asked.push_back(kind);
      starts.push_back(start);
      if (next.isEmpty()) return false;
      c.path = next;
      return true;
    };
  }

  QString File(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }
  // A file that cannot be opened gives an empty array, so a comparison with the bytes of a written
  // exercise fails by itself when nothing was saved.
  static QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // The file is closed, and its buffer flushed, when the local QFile goes out of scope, so a
  // caller can open the path as soon as this returns. A failed ASSERT leaves only this helper: the
  // test is marked as failed but goes on.
  void Write(const QString& path, const QByteArray& bytes) const {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // A window shortcut fires only while its window is active, so the form is activated and waited
  // for before the key is sent. Without the wait the key press could be lost.
  void PressInWindow(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form.get(), key, modifiers);
  }

  // The settings have a folder of their own, so no settings file turns up among the exercises a
  // test writes. Both folders are removed with the fixture.
  QTemporaryDir settings;
  QTemporaryDir folder;
  // Not owned, and no longer valid once the form is reset: a test that makes a second form has to
  // look the actions up again.
  ExerciseActions* actions = nullptr;
  QString next;
  // Filled together with starts, one entry a question, so asked[i] and starts[i] describe the same
  // dialog.
  std::vector<app::FileKind> asked;
  QStringList starts;
};

TEST_F(ExerciseActionsTest, TheScreensMenuEndsWithTheExercisesEntries) {
  const QList<QAction*> menu = form->Oscillo->PaintBox1->actions();
  ASSERT_GE(menu.size(), 5);
  // The five last actions are the separator at index 0 and the four entries after it, hence the
  // shift by one in the loop: last[1] is entries[0], up to last[4] for entries[3].
  const QList<QAction*> last = menu.mid(menu.size() - 5);
  EXPECT_TRUE(last[0]->isSeparator());
  const std::pair<QAction*, const char*> entries[] = {
      {actions->saveExercise, "Enregistrer l'exercice"},
      {actions->saveExerciseAs, "Enregistrer l'exercice sous…"},
      {actions->recentExercises, "Exercices récents"},
      {actions->showExercise, "Exercice…"}};
  for (int i = 0; i < 4; ++i) {
    // Pointers are compared, not only texts: the menu has to hold the very actions that carry the
    // shortcuts, so that both ways of saving do the same thing.
    EXPECT_EQ(last[i + 1], entries[i].first);
    EXPECT_EQ(entries[i].first->text(), QString::fromUtf8(entries[i].second));
  }
  EXPECT_EQ(actions->saveExercise->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
  EXPECT_EQ(actions->saveExerciseAs->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
  EXPECT_NE(actions->recentExercises->menu(), nullptr);
  // No window is made, nothing is read or written at start.
  EXPECT_EQ(actions->Window(), nullptr);
  EXPECT_TRUE(actions->CurrentPath().isEmpty());
}

TEST_F(ExerciseActionsTest, ControlSAsksForANameOnceThenWritesUnderIt) {
  next = File("td.veltrane");
  PressInWindow(Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], app::FileKind::Exercise);
  // The state is serialised again after the save and compared byte for byte, which also shows that
  // saving left the exercise itself unchanged.
  EXPECT_EQ(Contents(next), app::ExerciseBytes(actions->Current()));
  EXPECT_EQ(actions->CurrentPath(), QFileInfo(next).absoluteFilePath());

  // The circuit changes between the two saves; otherwise the file would hold the same bytes
  // whether or not the second Ctrl+S wrote anything.
  driver::ClickIndicator(form->RadioButton_RLC);
  PressInWindow(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(asked.size(), 1u) << "a named exercise is written again without a question";
  const app::ExerciseReading read = app::ReadExercise(Contents(next), next);
  ASSERT_TRUE(read.exercise);
  EXPECT_EQ(read.exercise->circuit, QStringLiteral("RLC"));

  // Save as asks again, in the exercise's folder, and names the new file.
  next = File("td bis.veltrane");
  PressInWindow(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_EQ(asked.size(), 2u);
  // Comparing as QFileInfo accepts two spellings of the same folder. The second question starts
  // from the folder of the current exercise, where the first file was put.
  EXPECT_EQ(QFileInfo(starts[1]), QFileInfo(folder.path()));
  EXPECT_EQ(actions->CurrentPath(), QFileInfo(next).absoluteFilePath());
  // The list runs from the newest file to the oldest, with absolute paths, and saving twice under
  // td.veltrane left a single entry for it.
  EXPECT_EQ(ExerciseActions::RecentFiles(),
            QStringList({QFileInfo(next).absoluteFilePath(),
                         QFileInfo(File("td.veltrane")).absoluteFilePath()}));
  EXPECT_TRUE(recorder.errors.empty());
}

TEST_F(ExerciseActionsTest, ACancelledDialogWritesNothing) {
  // next is still empty here, so the dialog answers as cancelled. That asked holds one entry shows
  // the question was really put, and not that the shortcut did nothing.
  PressInWindow(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_TRUE(actions->CurrentPath().isEmpty());
  EXPECT_TRUE(ExerciseActions::RecentFiles().isEmpty());
}

TEST_F(ExerciseActionsTest, AFailedWriteSaysWhyAndKeepsNoName) {
  // The folder absent is never made, so the dialog succeeds and the writing fails. The path must
  // not be kept after that: a later Ctrl+S would otherwise write under a name that never worked,
  // without asking.
  next = folder.filePath(QStringLiteral("absent/td.veltrane"));
  EXPECT_FALSE(actions->Save());
  ASSERT_EQ(recorder.errors.size(), 1u);
  EXPECT_TRUE(recorder.errors[0].message.contains(QStringLiteral("td.veltrane")));
  EXPECT_TRUE(actions->CurrentPath().isEmpty());
  EXPECT_TRUE(ExerciseActions::RecentFiles().isEmpty());
}

TEST_F(ExerciseActionsTest, RecentExercisesKeepTheLastEightAndForgetAFileThatIsGone) {
  for (int i = 0; i < 10; ++i) {
    next = folder.filePath(QStringLiteral("td%1.veltrane").arg(i));
    // SaveAs asks each time, while Save would ask only for td0 and then keep writing to that file.
    ASSERT_TRUE(actions->SaveAs());
  }
  QStringList expected;
  // Ten files go in and eight stay: td9 comes first, td2 last, and td0 and td1 have dropped off
  // the end.
  for (int i = 9; i >= 2; --i)
    expected
        << QFileInfo(folder.filePath(QStringLiteral("td%1.veltrane").arg(i))).absoluteFilePath();
  EXPECT_EQ(ExerciseActions::RecentFiles(), expected);
  QMenu* menu = actions->recentExercises->menu();
  // The menu is filled when it is about to show. It never appears on the screen in this test, so
  // the signal is emitted by hand before its entries are read.
  emit menu->aboutToShow();
  ASSERT_EQ(menu->actions().size(), 10);  // eight files, a separator, "Vider la liste"
  EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("&1 td9.veltrane"));
  EXPECT_EQ(menu->actions()[9]->text(), QStringLiteral("Vider la liste"));

  // A file removed since: taken off the list with a message, nothing opened.
  ASSERT_TRUE(QFile::remove(expected[3]));
  const std::vector<std::string> before = Snapshot(*form);
  menu->actions()[3]->trigger();
  ASSERT_EQ(recorder.messages.size(), 1u);
  EXPECT_EQ(recorder.messages[0].text,
            QStringLiteral("Le fichier « %1 » n'existe plus : il est retiré des exercices récents.")
                .arg(QDir::toNativeSeparators(expected[3])));
  expected.removeAt(3);
  EXPECT_EQ(ExerciseActions::RecentFiles(), expected);
  EXPECT_EQ(Snapshot(*form), before);

  // Filled again after the list changed, so back() is the clearing entry of the new menu and not
  // one left from the previous filling.
  emit menu->aboutToShow();
  menu->actions().back()->trigger();
  EXPECT_TRUE(ExerciseActions::RecentFiles().isEmpty());
  emit menu->aboutToShow();
  // With no recent file the menu holds one disabled entry, and neither the separator nor the
  // clearing entry.
  ASSERT_EQ(menu->actions().size(), 1);
  EXPECT_FALSE(menu->actions()[0]->isEnabled());
  EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Aucun exercice récent"));
}

TEST_F(ExerciseActionsTest, ABadFileIsRefusedInOneBoxAndNothingChanges) {
  // A state of its own, so that a half-applied file would show.
  driver::ClickIndicator(form->RadioButton_RLC);
  driver::Apply(form->Edit_Valeur_R, QStringLiteral("22"));
  actions->SetTexts(QStringLiteral("Avant"), QStringLiteral("Consigne d'avant"));
  const std::vector<std::string> before = Snapshot(*form);
  const QImage pixels = ScreenPixels(*form);
  // The exercise in the bad files is on RL while the form is on RLC, so a file applied before its
  // fault was found would show in the snapshot and the pixels.
  app::Exercise other = actions->Current();
  other.circuit = QStringLiteral("RL");
  const QByteArray good = app::ExerciseBytes(other);
  // Four faults: a file cut in half, text that is not JSON, a number given as text, and a later
  // version that also changed a member's type. replace edits in place, hence the copies of good.
  // If a searched text were not found the file would stay valid, OpenFile would succeed and the
  // round would fail, so the edits check themselves.
  const QByteArray bad[] = {good.left(good.size() / 2), QByteArray("pas du JSON"),
                            QByteArray(good).replace("\"sonde\": 30", "\"sonde\": \"x30\""),
                            QByteArray(good)
                                .replace("\"version\": 1", "\"version\": 9")
                                .replace("\"circuit\": \"RL\"", "\"circuit\": 2")};
  for (const QByteArray& bytes : bad) {
    SCOPED_TRACE(bytes.left(40).toStdString());
    const QString path = File("mauvais.veltrane");
    Write(path, bytes);
    // Emptied on each round, so that one error a file is counted. The messages are left to add up,
    // as none is expected in any round.
    recorder.errors.clear();
    EXPECT_FALSE(actions->OpenFile(path));
    // Events already posted are delivered before the form is compared, so that a change or a
    // repaint put off until later cannot escape the checks.
    QCoreApplication::processEvents();
    ASSERT_EQ(recorder.errors.size(), 1u);
    // The expected box is made by reading the same bytes under the same path. This test therefore
    // holds only that the reader's reason reaches the user; its wording is checked in the format's
    // own tests.
    EXPECT_EQ(recorder.errors[0].message,
              widgets::TApplication::ErrorText(app::ReadExercise(bytes, path).error));
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_EQ(Snapshot(*form), before);
    EXPECT_EQ(ScreenPixels(*form), pixels);
    EXPECT_EQ(actions->Title(), QStringLiteral("Avant"));
    EXPECT_TRUE(actions->CurrentPath().isEmpty());
  }
  EXPECT_TRUE(ExerciseActions::RecentFiles().isEmpty());
}

TEST_F(ExerciseActionsTest, WhatTheControlsCannotHoldIsClampedWithOneMessage) {
  // Starting from the current state keeps every other member within range, so each line of the
  // message comes from one of the changes below.
  app::Exercise e = actions->Current();
  e.components[0].unit = QStringLiteral("kohm");
  e.components[2].position = -5e6;
  e.sources[0].value = 3e7;
  e.scope.timeBase = QStringLiteral("3ms/Div");
  e.scope.probe = 7;
  e.scope.verticalPosition = 900;
  e.cursors.columnB = 1000;
  e.measuredChannel = QStringLiteral("V(out)");
  // Only R is out of range, in second place after the circuit's name; the other values are
  // acceptable and must not add lines to the message.
  e.references = {{QStringLiteral("RLC"), -4, 0.1, 1e-4, 50, 0, 0}};
  const QString path = File("hors limites.veltrane");
  // The out-of-range values are written as they are. Clamping belongs to the opening, so the
  // message can quote both what the file held and what replaced it.
  Write(path, app::ExerciseBytes(e));
  ASSERT_TRUE(actions->OpenFile(path));
  QCoreApplication::processEvents();
  EXPECT_TRUE(recorder.errors.empty());
  ASSERT_EQ(recorder.messages.size(), 1u);
  // The lines are joined into one text and compared whole, so their order counts as well as their
  // wording. Numbers go to the nearest bound, as -5000000 to -1000000 or column 1000 to 400, while
  // an unknown unit, time base or probe takes a replacement value.
  const QStringList expected = {
      "unité de R : « kohm » inconnu, remplacé par « Ω »",
      "position de C : -5000000 hors de la plage -1000000 à 0, ramené à -1000000",
      // Typed, it takes the bar to its end, whose value the edit then shows.
      "E : 30000000 ramené à 100", "base de temps : « 3ms/Div » inconnu, remplacé par « 5ms/Div »",
      "position verticale : 900 hors de la plage 0 à 500, ramené à 500",
      "sonde de courant : 7 V/A inconnue, remplacée par 30 V/A",
      "R de la référence 1 : -4 ramené à 1E-6",
      "curseur B : colonne 1000 hors de l'écran, ramenée à 400",
      "voie mesurée : « V(out) » inconnue, celle du circuit gardée"};
  EXPECT_EQ(recorder.messages[0].text.toStdString(),
            QStringLiteral("L'exercice « %1 » a été ouvert avec ces changements, ses valeurs ne "
                           "pouvant pas être prises telles quelles :\n– %2")
                .arg(QDir::toNativeSeparators(path), expected.join(QStringLiteral("\n– ")))
                .toStdString());
  // The controls and the model are read as well as the message, so a clamped value that was
  // announced but not applied would fail here.
  EXPECT_TRUE(form->RadioButton_Ohm->Checked());
  EXPECT_EQ(form->ScrollBar_C->Position(), -1000000);
  EXPECT_EQ(model::Circuit.Valeur_E, 100);
  EXPECT_EQ(scope::Scope.Texte_TempsDiv, QStringLiteral("5ms/Div"));
  EXPECT_TRUE(form->Oscillo->RadButSondeCour_x30->Checked());
  EXPECT_EQ(form->Oscillo->ScrollBar_PosiVertic->Position(), 500);
  EXPECT_EQ(form->Oscillo->Tools->Cursors().columnB, 400);
  // An unknown channel is not replaced by a chosen one: no choice is stored, and the channel that
  // goes with the circuit stays in use.
  EXPECT_FALSE(form->Oscillo->Tools->ChosenChannel());
  ASSERT_EQ(form->Oscillo->References.Count(), 1);
  EXPECT_EQ(form->Oscillo->References.Kept(0).circuit.Valeur_R, 1e-6);
}

TEST_F(ExerciseActionsTest, ALaterVersionThatOnlyAddsMembersOpens) {
  app::Exercise e = actions->Current();
  e.circuit = QStringLiteral("RL");
  QByteArray bytes = app::ExerciseBytes(e);
  // The version goes up and an unknown object is added, with all known members left intact. Such a
  // file opens without even a message, as nothing in it had to be changed.
  bytes.replace("\"version\": 1,", "\"version\": 2,\n    \"animation\": {\"vitesse\": 3},");
  const QString path = File("v2.veltrane");
  Write(path, bytes);
  EXPECT_TRUE(actions->OpenFile(path));
  EXPECT_TRUE(recorder.errors.empty());
  EXPECT_TRUE(recorder.messages.empty());
  EXPECT_TRUE(form->RadioButton_RL->Checked());
}

TEST_F(ExerciseActionsTest, AnExerciseSavedAtStartOpensWithItsCircuitComputed) {
  // At start the read-out shows the layout's rounded texts until a first
  // change computes; an opened exercise is always computed.
  next = File("départ.veltrane");
  ASSERT_TRUE(actions->Save());
  // From here the actions member points to an object destroyed with the form, so the test looks
  // the actions up again in the last form before opening the file.
  form.reset();
  form = std::make_unique<app::TForm1>();
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  // The same window once a first change has computed it: R moved and back.
  driver::DragTo(form->ScrollBar_R, -100001);
  // The bar goes one step away and back, from -100001 to -100000: the exercise ends as it began,
  // but the circuit has been computed. This is the reference that the opened file is compared
  // with.
  driver::DragTo(form->ScrollBar_R, -100000);
  const std::vector<std::string> computed = Snapshot(*form);
  const QImage pixels = ScreenPixels(*form);
  form.reset();
  form = std::make_unique<app::TForm1>();
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  ASSERT_TRUE(form->findChild<ExerciseActions*>()->OpenFile(next));
  const std::vector<std::string> opened = Snapshot(*form);
  // Differences puts the entries that differ in the failure message; the pixels are compared as
  // well, for what the snapshot's texts do not tell.
  EXPECT_EQ(computed, opened) << Differences(computed, opened);
  EXPECT_EQ(ScreenPixels(*form), pixels);
}

TEST_F(ExerciseActionsTest, OpeningAndSavingAreEachSpokenOnce) {
  QStringList notices;
  // The observer holds a reference to notices, which is local to this test. The empty observer set
  // on the last line takes it away before the list is destroyed.
  widgets::SetAccessibilityObserver([&](QObject* control, QAccessible::Event event) {
    if (event == QAccessible::ObjectShow)
      notices << QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
  });
  next = File("parlé.veltrane");
  // The exercise changes the circuit, a source, the cursors and an aid, each of which could speak
  // from its own handler. A single notice must still come out for the whole opening.
  app::Exercise e = actions->Current();
  e.title = QStringLiteral("Charge d'un condensateur");
  e.instructions = QStringLiteral("Mesurer τ.");
  e.circuit = QStringLiteral("RLC");
  e.cursors.on = true;
  e.aids[0] = true;
  e.sources[0].position = -120;
  e.sources[0].value = 12;
  Write(next, app::ExerciseBytes(e));
  // Notices still pending from the start are delivered and thrown away, so that only those of the
  // opening are counted.
  QCoreApplication::processEvents();
  notices.clear();
  ASSERT_TRUE(actions->OpenFile(next));
  QCoreApplication::processEvents();
  EXPECT_EQ(notices, QStringList(QStringLiteral("Exercice ouvert : parlé.veltrane, « Charge d'un "
                                                "condensateur », circuit RLC. Consigne dans la "
                                                "fenêtre Exercice.")));
  notices.clear();
  ASSERT_TRUE(actions->Save());
  QCoreApplication::processEvents();
  EXPECT_EQ(notices, QStringList(QStringLiteral("Exercice enregistré : parlé.veltrane.")));
  // The handlers speak again once the opening is over.
  notices.clear();
  QTest::keyClick(form->ScrollBar_E, Qt::Key_Up);
  QCoreApplication::processEvents();
  EXPECT_FALSE(notices.isEmpty());
  widgets::SetAccessibilityObserver({});
}

TEST_F(ExerciseActionsTest, TheExerciseWindowHoldsTheTitleAndTheInstructions) {
  // The window is made on this first request, Window() being null until then.
  actions->showExercise->trigger();
  app::ExerciseWindow* window = actions->Window();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Exercice"));
  EXPECT_EQ(window->windowType(), Qt::Tool);
  EXPECT_EQ(window->TitleField()->accessibleName(), QStringLiteral("Titre de l'exercice"));
  EXPECT_EQ(window->InstructionsField()->accessibleName(), QStringLiteral("Consigne"));
  QTest::keyClicks(window->TitleField(), QStringLiteral("TP 4 : le RLC"));
  window->InstructionsField()->setFocus();
  QTest::keyClicks(window->InstructionsField(), QStringLiteral("Relever la pseudo-periode."));
  // The typed text is in the actions as soon as the keys are handled, with no button to confirm
  // it, and the print settings below follow at the same time.
  EXPECT_EQ(actions->Title(), QStringLiteral("TP 4 : le RLC"));
  EXPECT_EQ(actions->Instructions(), QStringLiteral("Relever la pseudo-periode."));
  auto* screen = form->findChild<app::ScreenActions*>();
  EXPECT_EQ(screen->printTitle, QStringLiteral("TP 4 : le RLC"));
  EXPECT_EQ(screen->printInstructions, QStringLiteral("Relever la pseudo-periode."));
  next = File("tp4.veltrane");
  ASSERT_TRUE(actions->Save());
  // The file is read back rather than the actions, to show that the texts typed in the window are
  // what was written.
  const app::ExerciseReading read = app::ReadExercise(Contents(next), next);
  ASSERT_TRUE(read.exercise);
  EXPECT_EQ(read.exercise->title, QStringLiteral("TP 4 : le RLC"));
  EXPECT_EQ(read.exercise->instructions, QStringLiteral("Relever la pseudo-periode."));
  QTest::keyClick(window->TitleField(), Qt::Key_Escape);
  EXPECT_FALSE(window->isVisible());
}

// The page's text as a reader of the PDF file gets it.
QStringList PdfLines(const QString& path) {
  QProcess text;
  // The tool pdftotext has to be on the search path. The option -layout keeps the columns of a
  // table row on one line, and the final dash sends the text to standard output.
  text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  // False also when the program could not start, so its absence is a failure and not a silently
  // empty page. EXPECT is used because ASSERT needs a function that returns nothing.
  EXPECT_TRUE(text.waitForFinished(30000));
  QStringList lines;
  // simplified() reduces the runs of spaces between columns to one, so a table row reads as its
  // cells with a single space between them. Blank lines are dropped, which lets the test index the
  // first lines directly.
  for (const QString& line : QString::fromUtf8(text.readAllStandardOutput()).split(u'\n'))
    if (!line.trimmed().isEmpty()) lines << line.simplified();
  return lines;
}

TEST_F(ExerciseActionsTest, TheWorksheetLeavesTheReadingsBlankForTheStudent) {
  const QString pdf = File("feuille.pdf");
  auto* screen = form->findChild<app::ScreenActions*>();
  // Takes the place of the print dialog: the printer is set to write a PDF file, and true stands
  // for a dialog the user accepted.
  screen->choosePrinter = [&](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return true;
  };
  actions->SetTexts(QStringLiteral("TP 2 : charge du condensateur"),
                    QStringLiteral("Lire τ sur l'écran et le comparer à RC."));
  screen->printWorksheet = true;
  screen->print->trigger();
  ASSERT_TRUE(recorder.errors.empty());
  // The measures exist after the printing though this test never opened them; the table below
  // depends on them.
  ASSERT_NE(screen->Measures(), nullptr);
  const QStringList lines = PdfLines(pdf);
  ASSERT_GE(lines.size(), 6) << lines.join(u'\n').toStdString();
  EXPECT_EQ(lines[0], QStringLiteral("TP 2 : charge du condensateur"));
  EXPECT_EQ(lines[1], QStringLiteral("Feuille d'exercice, circuit RC"));
  EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Nom : ")));
  EXPECT_EQ(lines[3], QStringLiteral("Lire τ sur l'écran et le comparer à RC."));
  EXPECT_TRUE(lines.contains(QStringLiteral("Mesure Lu sur l'écran Théorie Écart")))
      << lines.join(u'\n').toStdString();
  // Each measurement's row: its name and its theory, nothing read (the
  // reader of the PDF file spaces the letters as it sees them).
  QStringList bare;
  for (const QString& line : lines) bare << QString(line).remove(u' ');
  const QStringList table = screen->Measures()->TableText().split(u'\n', Qt::SkipEmptyParts);
  for (qsizetype r = 1; r < table.size(); ++r) {
    const QStringList cells = table[r].split(u'\t');
    // The name and the theory have to touch once the spaces are gone, which happens only if the
    // column between them is blank. With a name τ and a theory 1 ms the row is τ1ms; a printed
    // reading of 0,98 ms would make it τ0,98ms1ms, which does not match.
    const QString row = QString(cells[0] + cells[2]).remove(u' ');
    EXPECT_TRUE(bare.contains(row)) << row.toStdString();
    // A reading equal to its theory is left out, since that text is rightly on the page in the
    // theory column. The spaces around the value keep it from matching inside a longer number.
    if (!cells[1].isEmpty() && cells[1] != cells[2]) {
      EXPECT_FALSE(lines.join(u'\n').contains(u' ' + cells[1] + u' ')) << cells[1].toStdString();
    }
  }
}

}  // namespace
