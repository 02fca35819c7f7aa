/*
 * Opens, saves and lists exercise files from the menu, and holds what the main window does not:
 * the title, the instructions and the current path. Opening goes from OpenFile through
 * OpenReading, which applies the exercise to the form, takes its texts, remembers the path and
 * then speaks one notice. Saving gathers Current(), checks the size and writes in WriteTo, which
 * remembers the path once the write has succeeded. The texts live here; SetTexts and the window's
 * textsEdited signal both update them and pass them on to the print settings.
 */
#include "app/exercise_actions.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <QTimer>
#include <memory>

#include "app/exercise_state.h"
#include "app/exercise_window.h"
#include "app/export_dialogs.h"
#include "app/export_folder.h"
#include "app/form1.h"
#include "app/safe_write.h"
#include "app/screen_actions.h"
#include "app/tool_windows.h"
#include "scope/form_oscillo.h"
#include "widgets/announcements.h"
#include "widgets/application.h"

namespace app {

namespace {

const QString kRecentKey = QStringLiteral("exercices/recents");

QString FileName(const QString& path) { return QFileInfo(path).fileName(); }

void StoreRecent(const QStringList& files) { QSettings().setValue(kRecentKey, files); }

}  // namespace

ExerciseActions::ExerciseActions(TForm1& form)
    : QObject(&form),
      chooseFile(ChooseFileInDialog(&form)),
      form_(form),
      recentMenu_(new QMenu(&form)) {
  // run is a pointer to a member function without parameters; a result such as the bool of Save is
  // dropped here.
  const auto add = [this](const QString& text, const QKeySequence& shortcut, auto run) {
    auto* action = new QAction(text, this);
    action->setShortcut(shortcut);
    connect(action, &QAction::triggered, this,
            [this, run] { widgets::Application().Guard([&] { (this->*run)(); }); });
    return action;
  };
  saveExercise = add(QStringLiteral("Enregistrer l'exercice"), QKeySequence(Qt::CTRL | Qt::Key_S),
                     &ExerciseActions::Save);
  saveExerciseAs = add(QStringLiteral("Enregistrer l'exercice sous…"),
                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &ExerciseActions::SaveAs);
  recentMenu_->setTitle(QStringLiteral("Exercices récents"));
  connect(recentMenu_, &QMenu::aboutToShow, this, &ExerciseActions::FillRecentMenu);
  recentExercises = recentMenu_->menuAction();
  showExercise = add(QStringLiteral("Exercice…"), {}, &ExerciseActions::ShowWindow);

  // In the screen's menu after its tools, as one group.
  QWidget* screen = form.Oscillo->PaintBox1;
  auto* separator = new QAction(this);
  separator->setSeparator(true);
  screen->addActions({separator, saveExercise, saveExerciseAs, recentExercises, showExercise});
  // Ctrl+S saves from the tool windows too ("Mesures", "Exercice").
  for (QAction* save : {saveExercise, saveExerciseAs})
    save->setShortcutContext(Qt::ApplicationShortcut);
  form.addActions({saveExercise, saveExerciseAs});
}

void ExerciseActions::SetTexts(const QString& title, const QString& instructions) {
  title_ = title;
  instructions_ = instructions;
  // Without a window there is nothing to update: ShowWindow hands it the stored texts when it
  // makes it.
  if (window_) window_->SetTexts(title, instructions);
  ShareTexts(true);
}

void ExerciseActions::ShareTexts(bool titleChanged) {
  // Looked up at each call, by parentage, so this object holds no pointer to it. When none is
  // found, the texts still stand in title_ and instructions_.
  auto* screenActions = form_.findChild<ScreenActions*>(QString(), Qt::FindDirectChildrenOnly);
  if (!screenActions) return;
  // The print dialog's "Titre" starts from the exercise's title; the page
  // prints the instructions under its heading.
  if (titleChanged) screenActions->printTitle = title_;
  screenActions->printInstructions = instructions_;
}

Exercise ExerciseActions::Current() const {
  Exercise exercise = ExerciseOf(form_);
  exercise.title = title_;
  exercise.instructions = instructions_;
  return exercise;
}

void ExerciseActions::ShowWindow() {
  const bool first = !window_;
  if (first) {
    window_ = new ExerciseWindow(form_);
    window_->SetTexts(title_, instructions_);
    connect(window_, &ExerciseWindow::textsEdited, this, [this] {
      // Compared before title_ is overwritten, or it would always come out false. Editing the
      // instructions alone then leaves printTitle as it is.
      const bool titleChanged = window_->Title() != title_;
      title_ = window_->Title();
      instructions_ = window_->Instructions();
      ShareTexts(titleChanged);
    });
  }
  ShowToolWindow(form_, *window_);
}

QStringList ExerciseActions::RecentFiles() {
  // Cut on reading as well as on storing, since the settings may hold a longer list.
  return QSettings().value(kRecentKey).toStringList().mid(0, kRecentCount);
}

void ExerciseActions::Remember(const QString& path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  QStringList files = RecentFiles();
  // Removed before it is put in front, so a file is listed once: reopening C in A, B, C gives C,
  // A, B.
  files.removeAll(absolute);
  files.prepend(absolute);
  StoreRecent(files.mid(0, kRecentCount));
  currentPath_ = absolute;
}

void ExerciseActions::FillRecentMenu() {
  recentMenu_->clear();
  const QStringList files = RecentFiles();
  if (files.isEmpty()) {
    recentMenu_->addAction(QStringLiteral("Aucun exercice récent"))->setEnabled(false);
    return;
  }
  for (int i = 0; i < files.size(); ++i) {
    const QString path = files[i];
    // The digit becomes the entry's access key, and an ampersand in the file name is doubled so
    // that it is shown as itself. The name is filled in last, so a "%1" inside it is not taken for
    // a placeholder.
    QAction* entry = recentMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(
        FileName(path).replace(u'&', QStringLiteral("&&"))));
    entry->setToolTip(path);
    entry->setStatusTip(path);
    connect(entry, &QAction::triggered, this, [this, path] { OpenRecent(path); });
  }
  recentMenu_->addSeparator();
  connect(recentMenu_->addAction(QStringLiteral("Vider la liste")), &QAction::triggered, this,
          [] { StoreRecent({}); });
}

void ExerciseActions::OpenRecent(const QString& path) {
  if (!QFileInfo::exists(path)) {
    QStringList files = RecentFiles();
    // An exact comparison is enough: the path came from this same list, where Remember stores
    // absolute paths.
    files.removeAll(path);
    StoreRecent(files);
    widgets::Application().MessageBox(
        QStringLiteral("Le fichier « %1 » n'existe plus : il est retiré des exercices récents.")
            .arg(QDir::toNativeSeparators(path)),
        widgets::Application().Title());
    return;
  }
  OpenFile(path);
}

bool ExerciseActions::OpenFile(const QString& path) {
  return OpenReading(ReadExerciseFile(path), path);
}

bool ExerciseActions::OpenReading(const ExerciseReading& reading, const QString& path) {
  if (!reading.exercise) {
    widgets::Application().ShowException(reading.error);
    return false;
  }
  const Exercise& exercise = *reading.exercise;
  // The handlers' own notices are held back: the opening says its result
  // once, when they are all done.
  auto held = std::make_shared<widgets::NoticesHeld>();
  QStringList corrections;
  const bool applied =
      widgets::Application().Guard([&] { corrections = ApplyExercise(form_, exercise); });
  SetTexts(exercise.title, exercise.instructions);
  Remember(path);
  // The window opens by itself only when there are instructions to read; SetTexts has already
  // stored them for it.
  if (!exercise.instructions.isEmpty()) ShowWindow();
  if (!corrections.isEmpty())
    widgets::Application().MessageBox(
        QStringLiteral("L'exercice « %1 » a été ouvert avec ces changements, ses valeurs ne "
                       "pouvant pas être prises telles quelles :\n– %2")
            .arg(QDir::toNativeSeparators(path), corrections.join(QStringLiteral("\n– "))),
        widgets::Application().Title());
  QString told = QStringLiteral("Exercice ouvert : %1").arg(FileName(path));
  if (!exercise.title.isEmpty()) told += QStringLiteral(", « %1 »").arg(exercise.title);
  // Read back from the form and not from the file, so the notice names the circuit really set
  // after corrections.
  told += QStringLiteral(", circuit %1.").arg(ExerciseOf(form_).circuit);
  if (!corrections.isEmpty())
    told += QStringLiteral(" %1 réglages corrigés.").arg(corrections.size());
  if (!exercise.instructions.isEmpty())
    told += QStringLiteral(" Consigne dans la fenêtre Exercice.");
  // Released after the handlers' notices, queued meanwhile, have passed.
  QTimer::singleShot(0, this, [this, held, told]() mutable {
    // OpenReading has returned by now and dropped its own share, so this reset releases the hold.
    // It must come before Speak, whose notice would otherwise fall within it.
    held.reset();
    Speak(told);
  });
  return applied;
}

void ExerciseActions::Speak(const QString& message) {
  QWidget* focused = QApplication::focusWidget();
  widgets::SpeakNotice(focused ? focused : &form_, message);
}

bool ExerciseActions::Save() {
  // An exercise without a file yet has no name to write to, so the first Ctrl+S asks for one.
  if (currentPath_.isEmpty()) return SaveAs();
  return WriteTo(currentPath_);
}

bool ExerciseActions::SaveAs() {
  SaveChoice choice;
  const QString folder = currentPath_.isEmpty() ? StartFolder(QStandardPaths::DocumentsLocation)
                                                : QFileInfo(currentPath_).absolutePath();
  // A cancelled dialog and an empty chooseFile both end here, with nothing written and the current
  // path unchanged.
  if (!chooseFile || !chooseFile(FileKind::Exercise, folder, choice)) return false;
  return WriteTo(choice.path);
}

bool ExerciseActions::WriteTo(const QString& path) {
  // The bytes are made and measured before the file is touched, so an exercise that is too large
  // leaves an existing file at that path as it was.
  const QByteArray bytes = ExerciseBytes(Current());
  // The file must be one the program reads back.
  if (bytes.size() > kExerciseSizeLimit) {
    widgets::Application().ShowException(WriteFailureText(
        path, QStringLiteral("l'exercice, avec sa capture, dépasserait %1 Mio, ce que le "
                             "programme ne relit pas")
                  .arg(kExerciseSizeLimit / (1024 * 1024))));
    return false;
  }
  if (!SaveOrReport(path, bytes)) return false;
  // Only after a successful write: a failed "save as" keeps the former path for the next Ctrl+S
  // and stays out of the recent list.
  Remember(path);
  Speak(QStringLiteral("Exercice enregistré : %1.").arg(FileName(path)));
  return true;
}

}  // namespace app
