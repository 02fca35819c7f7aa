#pragma once

#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QString>
#include <functional>
#include <memory>

#include "app/exercise_file.h"
#include "model/capture.h"

class QTimer;
class QWidget;

namespace app {

class TForm1;

/// What the reading thread made of a file: an exercise read (or refused by
/// its reader), a capture, or the French message that refuses it.
struct ReadFile {
  enum class Kind { Exercise, Capture, Refused };
  Kind kind = Kind::Refused;
  QString path;
  ExerciseReading exercise;                 ///< an exercise file as its reader read it
  std::shared_ptr<model::Capture> capture;  ///< the capture read
  QString refusal;                          ///< the error box's text
};

/// Reads a file as the opener does, on the calling thread: a folder, a pipe
/// or a device is refused without being opened (reading a pipe would never
/// end), an exercise is told from its first bytes (LooksLikeExercise) and
/// read by ReadExercise, and anything else is read as a capture. progress gets the part read, 0 to
/// 1, and returns false to stop: the result is then a refusal that nobody shows.
ReadFile ReadFileContents(const QString& path, const std::function<bool(double)>& progress);

/// Opens the files the user names, by "Ouvrir…", by a drop on the program's
/// windows or on the command line: the file is read on a worker thread,
/// with a progress dialog and its "Annuler" when the reading lasts; an
/// exercise goes to ExerciseActions::OpenReading, a capture to the
/// oscilloscope, and a
/// refused file to one error box, nothing else changing. One file at a
/// time: a file named while another is read is left alone.
class FileOpener : public QObject {
  Q_OBJECT

 public:
  explicit FileOpener(TForm1& form);
  ~FileOpener() override;

  /// Starts reading a file; nothing while another is being read.
  void Open(const QString& path);
  /// Asks for a file in the open dialog, then opens it.
  void ChooseAndOpen();
  /// Opens the files dropped on this window or on any of its children.
  void AcceptDrops(QWidget& window);

  /// Whether a file is being read.
  bool Busy() const;
  /// The progress dialog while it is shown, else null.
  QProgressDialog* Progress() const { return progress_; }

  /// Replaceable so that tests choose without a modal dialog: the path
  /// chosen, empty when the user cancels.
  std::function<QString(QWidget* parent)> choosePath;
  /// How long a reading runs before its progress dialog shows, in ms.
  int progressDelay = 300;
  /// What reads the file on the worker thread: ReadFileContents, or a
  /// test's stand-in.
  std::function<ReadFile(const QString& path, const std::function<bool(double)>& progress)>
      readFile = ReadFileContents;

 signals:
  /// A reading has ended, its result applied, refused or cancelled.
  void done();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowProgress();
  void Finished();

  TForm1& form_;
  QFutureWatcher<ReadFile> watcher_;
  QTimer* progressTimer_;
  QPointer<QProgressDialog> progress_;
  QString reading_;  ///< the file being read, empty when none
  QList<QPointer<QWidget>> dropWindows_;
};

/// Opens a file once the window is up: the command line's file.
void OpenAtStart(TForm1& form, const QString& path);

}  // namespace app
