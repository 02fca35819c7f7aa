// Why a file could not be written: a name too long for the file system, a
// name the file system refuses and a full disk each have their own reason,
// and a failed write leaves no file behind, nor a folder remembered.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <limits>

#include "app/exercise_actions.h"
#include "app/export_folder.h"
#include "app/safe_write.h"
#include "app/screen_actions.h"
#include "test_main_window_driver.h"
#include "widgets/application.h"

#ifdef Q_OS_LINUX
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#endif

namespace {

const QString kTooLong =
    QStringLiteral("le nom du fichier est trop long pour le système de fichiers");
const QString kRefused = QStringLiteral("le système de fichiers refuse ce nom");
const QString kFull = QStringLiteral("le disque est plein");

QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

TEST(WriteFailures, EachSystemErrorOfAStepHasItsReason) {
  struct Case {
    const char* name;
    app::WriteStep step;
    int error;
    QString reason;
  };
  const Case cases[] = {
      {"name too long at creation", app::WriteStep::Create, ENAMETOOLONG, kTooLong},
      {"name too long when the file takes its name", app::WriteStep::Commit, ENAMETOOLONG,
       kTooLong},
      {"name refused", app::WriteStep::Create, EINVAL, kRefused},
      {"name not in the file system's encoding", app::WriteStep::Commit, EILSEQ, kRefused},
      {"disk full while writing", app::WriteStep::Write, ENOSPC, kFull},
      {"disk full at the last bytes", app::WriteStep::Commit, ENOSPC, kFull},
      {"quota reached", app::WriteStep::Write, EDQUOT, kFull},
      {"other error at creation", app::WriteStep::Create, EIO,
       QStringLiteral("le fichier ne peut pas être créé")},
      {"other error while writing", app::WriteStep::Write, EIO,
       QStringLiteral("l'écriture a échoué")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(app::FailureReason(c.step, c.error), c.reason);
  }
}

TEST(WriteFailures, ANameTooLongForTheFileSystemIsToldAndLeavesNoFile) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  struct Case {
    const char* name;
    QString fileName;
    bool tooLong;
  };
  // 255 bytes a name on the usual Linux file systems; "é" takes two bytes.
  const Case cases[] = {
      {"150 accented letters", QString(150, QChar(0xE9)) + QStringLiteral(".csv"), true},
      {"255 bytes", QString(125, QChar(0xE9)) + QStringLiteral("x.csv"), false},
      {"256 bytes", QString(125, QChar(0xE9)) + QStringLiteral("xy.csv"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = folder.filePath(c.fileName);
    EXPECT_EQ(app::NameTooLong(path), c.tooLong);
    const QString reason = app::WriteWholeFile(path, "0;1\r\n");
    EXPECT_EQ(reason, c.tooLong ? kTooLong : QString());
    EXPECT_EQ(Entries(folder.path()), c.tooLong ? QStringList() : QStringList{c.fileName});
    QFile::remove(path);
  }
}

TEST(WriteFailures, ANameWithAControlCharacterIsRefusedWithItsReason) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  struct Case {
    const char* name;
    QString fileName;
    QString reason;
  };
  const Case cases[] = {
      {"line end", QStringLiteral("ligne1\nligne2.csv"),
       QStringLiteral("le nom contient un retour à la ligne")},
      {"carriage return", QStringLiteral("courbes\r.csv"),
       QStringLiteral("le nom contient un retour à la ligne")},
      {"tab", QStringLiteral("a\tb.png"), QStringLiteral("le nom contient une tabulation")},
      {"escape", QStringLiteral("\x1b[0m.svg"),
       QStringLiteral("le nom contient un caractère de contrôle")},
      {"C1 control", QStringLiteral("a\u0085b.pdf"),
       QStringLiteral("le nom contient un caractère de contrôle")},
      {"spaces and accents are names", QStringLiteral("écran 1 (été).png"), QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = folder.filePath(c.fileName);
    EXPECT_EQ(app::NameRefusal(path), c.reason);
    EXPECT_EQ(app::WriteWholeFile(path, "0;1\r\n"), c.reason);
    EXPECT_EQ(Entries(folder.path()), c.reason.isEmpty() ? QStringList{c.fileName} : QStringList());
    QFile::remove(path);
  }
}

#ifdef Q_OS_LINUX
// A small file system of its own over a temporary folder, in a mount
// namespace of this test's process only; it needs the right to mount (root,
// or a user namespace). Fill() leaves an exact number of bytes free.
class SmallDisk {
 public:
  explicit SmallDisk(const char* size) {
    if (!folder_.isValid() || ::unshare(CLONE_NEWNS) != 0) return;
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return;
    const QByteArray options = QByteArray("size=") + size;
    mounted_ = ::mount("tmpfs", Native(), "tmpfs", 0, options.constData()) == 0;
  }
  ~SmallDisk() {
    if (mounted_) ::umount(Native());
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool Mounted() const { return mounted_; }
  QString FilePath(const QString& name) const { return folder_.filePath(name); }
  QString Path() const { return folder_.path(); }

  /// Removes every file, then fills the disk but for free bytes (a whole
  /// number of the file system's blocks); false when it could not.
  bool Fill(qint64 free) {
    for (const QString& name : Entries(Path())) QFile::remove(FilePath(name));
    const qint64 filler = Available() - free;
    if (filler < 0) return false;
    QFile file(FilePath(QStringLiteral(".remplissage")));
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(filler, '\0')) != filler ||
        !file.flush())
      return false;
    file.close();
    return Available() == free;
  }

  /// Every file but the filler.
  QStringList Files() const {
    QStringList files = Entries(Path());
    files.removeAll(QStringLiteral(".remplissage"));
    return files;
  }

  static constexpr qint64 kBlock = 4096;

 private:
  const char* Native() const {
    native_ = QFile::encodeName(folder_.path());
    return native_.constData();
  }
  qint64 Available() const {
    struct statvfs disk {};
    if (::statvfs(Native(), &disk) != 0) return -1;
    return qint64(disk.f_bavail) * qint64(disk.f_frsize);
  }

  QTemporaryDir folder_;
  mutable QByteArray native_;
  bool mounted_ = false;
};

#define SKIP_WITHOUT_SMALL_DISK(disk) \
  if (!(disk).Mounted()) GTEST_SKIP() << "a small file system cannot be mounted here (needs root)"
#else
#define SKIP_WITHOUT_SMALL_DISK(disk) GTEST_SKIP() << "a small file system is mounted on Linux only"
#endif

/// How full the disk is when the file is written.
enum class Room { Enough, FullBeforeTheFirstByte, FullInTheMiddle };

const char* NameOf(Room room) {
  switch (room) {
    case Room::Enough:
      return "enough space";
    case Room::FullBeforeTheFirstByte:
      return "full before the first byte";
    case Room::FullInTheMiddle:
      break;
  }
  return "full in the middle";
}

/// The free bytes, whole blocks, that give a file of that size the room:
/// for the middle, about half of it.
qint64 FreeFor(Room room, qint64 size) {
  switch (room) {
    case Room::Enough:
      return (size / 4096 + 16) * 4096;
    case Room::FullBeforeTheFirstByte:
      return 0;
    case Room::FullInTheMiddle:
      break;
  }
  return std::max<qint64>(1, size / 2 / 4096) * 4096;
}

constexpr Room kRooms[] = {Room::Enough, Room::FullBeforeTheFirstByte, Room::FullInTheMiddle};

// Qt keeps up to 16 KiB of writes in its buffer: a write that stays there
// reports its whole length whatever the disk says.
constexpr qsizetype kQtBuffer = 16 * 1024;

TEST(WriteFailures, AFullDiskIsToldAndLeavesNoFile) {
  SmallDisk disk("1m");
  SKIP_WITHOUT_SMALL_DISK(disk);
  const qsizetype sizes[] = {6000, kQtBuffer - 1, kQtBuffer + 1, 100 * 1000};
  for (const qsizetype size : sizes) {
    for (const Room room : kRooms) {
      SCOPED_TRACE(testing::Message() << size << " bytes, " << NameOf(room));
      ASSERT_TRUE(disk.Fill(FreeFor(room, size)));
      const QString path = disk.FilePath(QStringLiteral("courbes.csv"));
      const QString reason = app::WriteWholeFile(path, QByteArray(size, 'x'));
      EXPECT_EQ(reason, room == Room::Enough ? QString() : kFull);
      EXPECT_EQ(disk.Files(),
                room == Room::Enough ? QStringList{QStringLiteral("courbes.csv")} : QStringList());
      if (room == Room::Enough) {
        EXPECT_EQ(QFileInfo(path).size(), size);
      }
    }
  }
}

TEST(WriteFailures, AFullDiskKeepsTheFileThatWasThere) {
  SmallDisk disk("1m");
  SKIP_WITHOUT_SMALL_DISK(disk);
  for (const Room room : {Room::FullBeforeTheFirstByte, Room::FullInTheMiddle}) {
    SCOPED_TRACE(NameOf(room));
    const QString path = disk.FilePath(QStringLiteral("courbes.csv"));
    // The old file takes one block of the room left.
    ASSERT_TRUE(disk.Fill(FreeFor(room, kQtBuffer - 100) + SmallDisk::kBlock));
    ASSERT_EQ(app::WriteWholeFile(path, "ancien"), QString());
    EXPECT_EQ(app::WriteWholeFile(path, QByteArray(kQtBuffer - 100, 'x')), kFull);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "ancien");
    EXPECT_EQ(disk.Files(), QStringList{QStringLiteral("courbes.csv")});
  }
}

struct FileKindCase {
  const char* name;
  const char* fileName;
  int scale;
  bool paper;
  bool key;
  QAction* app::ScreenActions::*action;  ///< none for the exercise
};

// Each kind of file the program writes, through the window's own actions,
// at sizes below and above Qt's buffer.
class FullDiskTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    actions = form->findChild<app::ScreenActions*>();
    ASSERT_NE(actions, nullptr);
    actions->chooseFile = [this](app::ScreenActions::FileKind, const QString&,
                                 app::ScreenActions::SaveChoice& choice) {
      choice = next;
      return true;
    };
    actions->choosePrinter = [this](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(next.path);
      return true;
    };
    // The exercise's recent list goes to the settings of a test.
    QStandardPaths::setTestModeEnabled(true);
    exercises = form->findChild<app::ExerciseActions*>();
    ASSERT_NE(exercises, nullptr);
    exercises->chooseFile = actions->chooseFile;
    // Instructions long enough for the exercise to span several of the
    // disk's blocks, as a worksheet's do.
    exercises->SetTexts(QStringLiteral("TP 3 : charge d'un condensateur"), QString(10000, u'é'));
  }

  QAction* Action(const FileKindCase& c) const {
    return c.action ? (*actions).*c.action : exercises->saveExerciseAs;
  }

  app::ScreenActions* actions = nullptr;
  app::ExerciseActions* exercises = nullptr;
  app::ScreenActions::SaveChoice next;
};

const FileKindCase kFileKinds[] = {
    {"PNG x1 with its key", "écran.png", 1, false, true, &app::ScreenActions::saveScreen},
    {"PNG x4 with its key", "écran x4.png", 4, true, true, &app::ScreenActions::saveScreen},
    {"SVG", "écran.svg", 1, false, false, &app::ScreenActions::saveSvg},
    {"SVG with its key", "écran légende.svg", 1, true, true, &app::ScreenActions::saveSvg},
    {"CSV", "courbes.csv", 1, false, false, &app::ScreenActions::exportCsv},
    {"PDF", "oscilloscope.pdf", 1, false, false, &app::ScreenActions::print},
    {"exercise", "tp3.veltrane", 1, false, false, nullptr},
};

TEST_F(FullDiskTest, EachKindOfFileIsWrittenWholeOrNotAtAll) {
  SmallDisk disk("4m");
  SKIP_WITHOUT_SMALL_DISK(disk);
  qint64 smallest = std::numeric_limits<qint64>::max();
  qint64 largest = 0;
  for (const FileKindCase& c : kFileKinds) {
    const QString path = disk.FilePath(QString::fromUtf8(c.fileName));
    next = {path, c.scale, c.paper, c.key};
    // Its size, written where there is room.
    app::RememberFolder(QDir::home().filePath(QStringLiteral("avant.png")));
    ASSERT_TRUE(disk.Fill(2 * 1024 * 1024));
    Action(c)->trigger();
    ASSERT_TRUE(recorder.errors.empty()) << c.name;
    const qint64 size = QFileInfo(path).size();
    ASSERT_GT(size, SmallDisk::kBlock) << c.name;
    smallest = std::min(smallest, size);
    largest = std::max(largest, size);
    for (const Room room : kRooms) {
      SCOPED_TRACE(testing::Message() << c.name << ", " << size << " bytes, " << NameOf(room));
      app::RememberFolder(QDir::home().filePath(QStringLiteral("avant.png")));
      recorder.errors.clear();
      ASSERT_TRUE(disk.Fill(FreeFor(room, size)));
      Action(c)->trigger();
      if (room == Room::Enough) {
        EXPECT_TRUE(recorder.errors.empty());
        EXPECT_EQ(QFileInfo(path).size(), size);
        EXPECT_EQ(disk.Files(), QStringList{QString::fromUtf8(c.fileName)});
        EXPECT_EQ(app::StartFolder(QStandardPaths::DocumentsLocation), disk.Path());
        continue;
      }
      ASSERT_EQ(recorder.errors.size(), 1u);
      EXPECT_EQ(recorder.errors[0].message,
                widgets::TApplication::ErrorText(app::WriteFailureText(path, kFull)));
      EXPECT_EQ(disk.Files(), QStringList()) << "nothing left";
      EXPECT_EQ(app::StartFolder(QStandardPaths::DocumentsLocation), QDir::homePath())
          << "the folder is not remembered";
    }
    recorder.errors.clear();
  }
  EXPECT_LT(smallest, kQtBuffer) << "a file below Qt's buffer";
  EXPECT_GT(largest, kQtBuffer) << "a file above it";
}

}  // namespace
