#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "app/exercise_file.h"
#include "app/save_choice.h"

class QAction;
class QMenu;

namespace app {

class ExerciseWindow;
class TForm1;

/// The exercise file's entries, last in the screen's menu and shortcuts of
/// the main window: "Enregistrer l'exercice" (Ctrl+S: again under its name
/// once it has one), "Enregistrer l'exercice sous…" (Ctrl+Shift+S), the
/// submenu "Exercices récents" (the last eight, kept in the user's
/// settings) and "Exercice…", the tool window of the title and the
/// instructions. Nothing is saved unless the user saves.
class ExerciseActions : public QObject {
  Q_OBJECT

 public:
  /// The most files "Exercices récents" lists.
  static constexpr int kRecentCount = 8;

  /// Adds the entries to the screen's menu and the shortcuts to the window.
  explicit ExerciseActions(TForm1& form);

  QAction* saveExercise;
  QAction* saveExerciseAs;
  QAction* recentExercises;  ///< holds the submenu
  QAction* showExercise;

  /// The save dialog, replaceable so that tests choose without a modal one.
  FileChooser chooseFile;

  /// The file the exercise was last opened from or saved to, or empty.
  QString CurrentPath() const { return currentPath_; }
  QString Title() const { return title_; }
  QString Instructions() const { return instructions_; }
  /// Sets the title and the instructions, as the "Exercice" window does.
  void SetTexts(const QString& title, const QString& instructions);

  /// The whole exercise as it stands: both windows and the texts.
  Exercise Current() const;

  /// Reads the file and opens it; a refusal shows its one error box and
  /// changes nothing. True when it was opened.
  bool OpenFile(const QString& path);
  /// Opens what a reading gave for the file at path (read elsewhere, for
  /// instance on a worker thread): a refusal shows its error box.
  bool OpenReading(const ExerciseReading& reading, const QString& path);

  /// Ctrl+S and Ctrl+Shift+S; false when nothing was written.
  bool Save();
  bool SaveAs();

  /// The recent files, the latest first.
  static QStringList RecentFiles();

  /// The "Exercice" window, or nullptr before it was first shown.
  ExerciseWindow* Window() const { return window_; }
  void ShowWindow();

 private:
  bool WriteTo(const QString& path);
  void Remember(const QString& path);
  void FillRecentMenu();
  void OpenRecent(const QString& path);
  /// The one notice of an opening or a saving, after the handlers' own
  /// (held back meanwhile).
  void Speak(const QString& message);
  /// Gives the print its title (when it changed) and the instructions.
  void ShareTexts(bool titleChanged);

  TForm1& form_;
  QMenu* recentMenu_;
  ExerciseWindow* window_ = nullptr;
  QString currentPath_;
  QString title_;
  QString instructions_;
};

}  // namespace app
