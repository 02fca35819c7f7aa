/*
 * Opens a capture or an exercise chosen in a dialog, dropped on a window or given at start,
 * reading it on a worker thread while the window goes on handling events. Every way in ends in
 * Open, which runs the reader under a future watcher and starts a timer for the progress dialog.
 * ReadFileContents tells the two kinds apart by the head of the file and returns a refusal as
 * data, so the worker never touches a widget. Finished, called through the watcher's signal, then
 * shows the result or the error. The path kept in reading_ marks a read in progress, and one read
 * runs at a time.
 */
#include "app/open_file.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QProgressDialog>
#include <QPromise>
#include <QTimer>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include "app/exercise_actions.h"
#include "app/export_folder.h"
#include "app/form1.h"
#include "scope/form_oscillo.h"
#include "scope/teaching/screen_capture.h"
#include "widgets/announcements.h"
#include "widgets/application.h"

namespace app {

namespace {

// Enough of the file to tell an exercise from a capture.
constexpr qint64 kHeadBytes = 4096;

// Both arguments go in through one call: with chained calls, a path holding "%2", such as
// "100%2.csv", would have that part replaced by the reason.
QString RefusalText(const QString& path, const QString& reason) {
  return QStringLiteral("Impossible d'ouvrir « %1 » : %2")
      .arg(QDir::toNativeSeparators(path), reason);
}

ReadFile Refused(const QString& path, const QString& reason) {
  ReadFile read;
  read.path = path;
  read.refusal = RefusalText(path, reason);
  return read;
}

// The local file a drop carries, or an empty text.
QString DroppedFile(const QMimeData* data) {
  // When several files are dropped, the first local one wins; web links before it are skipped.
  if (!data || !data->hasUrls()) return {};
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) return url.toLocalFile();
  return {};
}

}  // namespace

ReadFile ReadFileContents(const QString& path, const std::function<bool(double)>& progress) {
  const QFileInfo info(path);
  if (!info.exists()) return Refused(path, QStringLiteral("le fichier n'existe pas"));
  if (info.isDir()) return Refused(path, QStringLiteral("c'est un dossier, non un fichier"));
  // A pipe or a device is never opened: its reading might never end.
  if (!info.isFile())
    return Refused(path,
                   QStringLiteral("ce n'est pas un fichier ordinaire (tube ou périphérique)"));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return Refused(path, file.errorString());
  // The opened file is asked again, since the path may have changed after the test above, and
  // before the peek, which could block on a pipe.
  if (file.isSequential())
    return Refused(path,
                   QStringLiteral("ce n'est pas un fichier ordinaire (tube ou périphérique)"));
  const QByteArray head = file.peek(kHeadBytes);
  // The head alone decides the kind: a damaged exercise stays an exercise, and its fault travels
  // in read.exercise.
  if (LooksLikeExercise(head)) {
    file.close();
    ReadFile read;
    read.kind = ReadFile::Kind::Exercise;
    read.path = path;
    read.exercise = ReadExerciseFile(path);
    return read;
  }
  // Peeking consumed nothing that matters here: the capture reader opens the path by itself.
  file.close();
  model::CaptureReading reading = model::ReadCapture(path.toStdString(), progress);
  ReadFile read;
  read.path = path;
  switch (reading.status) {
    case model::CaptureReading::Status::Read:
      read.kind = ReadFile::Kind::Capture;
      read.capture = std::make_shared<model::Capture>(std::move(reading.capture));
      break;
    case model::CaptureReading::Status::Refused:
      read.refusal = QString::fromStdString(reading.message);
      break;
    // The refusal stays empty, and Finished takes an empty refusal for a cancelled read.
    case model::CaptureReading::Status::Cancelled:
      break;  // nobody shows it
  }
  return read;
}

namespace {

// Lays the capture on the screen in place of any other and says so once.
void ShowCapture(TForm1& form, model::Capture capture) {
  scope::ScreenCapture& shown = *form.Oscillo->Capture;
  shown.Show(std::move(capture));
  // The screen has read the capture on its repaint.
  const scope::CaptureReading& reading = *form.Oscillo->Readings().capture;
  const QString said = QStringLiteral("Capture ouverte : ") + reading.name + QStringLiteral(", ") +
                       reading.points + QStringLiteral(". Ajustement : ") + reading.fitWords +
                       QLatin1Char('.');
  // The notice is spoken from the focused widget, or from the screen when nothing has the focus.
  QWidget* focused = QApplication::focusWidget();
  widgets::SpeakNotice(focused ? focused : form.Oscillo->PaintBox1, said);
}

}  // namespace

FileOpener::FileOpener(TForm1& form)
    : QObject(&form), form_(form), progressTimer_(new QTimer(this)) {
  progressTimer_->setSingleShot(true);
  connect(progressTimer_, &QTimer::timeout, this, &FileOpener::ShowProgress);
  connect(&watcher_, &QFutureWatcher<ReadFile>::finished, this, &FileOpener::Finished);
  connect(&watcher_, &QFutureWatcher<ReadFile>::progressValueChanged, this, [this](int value) {
    if (progress_) progress_->setValue(value);
  });
}

FileOpener::~FileOpener() {
  // The reading thread reads a file the window no longer wants.
  if (watcher_.isRunning()) {
    // Cancelling makes the reader's next progress call return false; a reader that makes no such
    // call is waited for to its end.
    watcher_.cancel();
    watcher_.waitForFinished();
  }
}

bool FileOpener::Busy() const { return !reading_.isEmpty(); }

void FileOpener::ChooseAndOpen() {
  // A choosePath function, when set, replaces the dialog. A dismissed dialog gives an empty path,
  // and nothing is opened.
  const QString path = choosePath ? choosePath(&form_) : [this] {
    return QFileDialog::getOpenFileName(
        &form_, QStringLiteral("Ouvrir une capture ou un exercice"),
        StartFolder(QStandardPaths::DocumentsLocation),
        QStringLiteral("Captures et exercices (*.csv *.txt *.dat *.tsv *.json);;"
                       "Tous les fichiers (*)"));
  }();
  if (!path.isEmpty()) Open(path);
}

void FileOpener::Open(const QString& path) {
  // A request made during a read is dropped, not queued, and done() is not emitted for it.
  if (Busy() || path.isEmpty()) return;
  reading_ = path;
  constexpr int kSteps = 1000;
  // Path and reader are captured by value, so the worker uses no member of this object.
  watcher_.setFuture(QtConcurrent::run([path, reader = readFile](QPromise<ReadFile>& promise) {
    promise.setProgressRange(0, kSteps);
    // A part of 0.25 is reported as step 250 of 1000. The returned false is how a cancellation
    // reaches the reader.
    ReadFile read = reader(path, [&promise](double part) {
      promise.setProgressValue(static_cast<int>(part * kSteps));
      return !promise.isCanceled();
    });
    promise.addResult(std::move(read));
  }));
  // A read that ends before the delay shows no dialog, because Finished stops the timer.
  progressTimer_->start(progressDelay);
}

void FileOpener::ShowProgress() {
  if (!Busy()) return;
  progress_ =
      new QProgressDialog(QStringLiteral("Lecture de « %1 »…").arg(QFileInfo(reading_).fileName()),
                          QStringLiteral("Annuler"), 0, 1000, &form_);
  progress_->setWindowTitle(QStringLiteral("Ouvrir"));
  progress_->setWindowModality(Qt::WindowModal);
  progress_->setMinimumDuration(0);
  // Without these two settings the dialog would reset and hide itself on reaching 1000, before
  // Finished has run.
  progress_->setAutoClose(false);
  progress_->setAutoReset(false);
  // Progress reported before the dialog existed went nowhere, so it starts from the watcher's
  // current value.
  progress_->setValue(watcher_.progressValue());
  connect(progress_, &QProgressDialog::canceled, this, [this] { watcher_.cancel(); });
  progress_->show();
}

void FileOpener::Finished() {
  progressTimer_->stop();
  if (progress_) {
    progress_->hide();
    progress_->deleteLater();
  }
  const QString path = reading_;
  // Cleared before anything is shown or done() is emitted, so that a receiver of done() can open
  // another file at once.
  reading_.clear();
  const QFuture<ReadFile> future = watcher_.future();
  // Cancelled: everything stays as it was.
  if (future.isCanceled() || future.resultCount() == 0 ||
      (future.result().kind == ReadFile::Kind::Refused && future.result().refusal.isEmpty())) {
    emit done();
    return;
  }
  const ReadFile read = future.result();
  widgets::Application().Guard([&] {
    switch (read.kind) {
      case ReadFile::Kind::Exercise:
        // Its refusal is the exercise reader's one error box.
        form_.findChild<ExerciseActions*>()->OpenReading(read.exercise, path);
        break;
      case ReadFile::Kind::Capture:
        // The future's result shares this capture through its pointer, so moving it out empties
        // that one too: it can be taken only once.
        ShowCapture(form_, std::move(*read.capture));
        break;
      case ReadFile::Kind::Refused:
        widgets::Application().ShowException(read.refusal);
        break;
    }
  });
  emit done();
}

void FileOpener::AcceptDrops(QWidget& window) {
  window.setAcceptDrops(true);
  // Seen before any child that takes drops of its own (a field takes the
  // path as text).
  qApp->installEventFilter(this);
  dropWindows_.append(&window);
}

bool FileOpener::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
    return QObject::eventFilter(watched, event);
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || !dropWindows_.contains(widget->window()))
    return QObject::eventFilter(watched, event);
  // Drag enter and drag move events derive from QDropEvent, so the cast holds for all three types.
  auto* drop = static_cast<QDropEvent*>(event);
  const QString path = DroppedFile(drop->mimeData());
  if (path.isEmpty()) return QObject::eventFilter(watched, event);
  // A copy is forced so that a source offering a move does not remove its file afterwards.
  drop->setDropAction(Qt::CopyAction);
  drop->accept();
  if (type == QEvent::Drop) {
    // After the drag's own end, so that the source is not held meanwhile.
    QTimer::singleShot(0, this, [this, path] { Open(path); });
  }
  return true;
}

}  // namespace app

namespace app {

void OpenAtStart(TForm1& form, const QString& path) {
  auto* opener = form.findChild<FileOpener*>();
  if (!opener) return;
  // Runs once the event loop turns, and not at all if the opener is destroyed first.
  QTimer::singleShot(0, opener, [opener, path] { opener->Open(path); });
}

}  // namespace app
