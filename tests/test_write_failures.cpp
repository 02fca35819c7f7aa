// Why a file could not be written: a name too long for the file system, a
// name the file system refuses and a full disk each have their own reason,
// and a failed write leaves no file behind.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <cerrno>

#include "app/safe_write.h"

#ifdef Q_OS_LINUX
#include <sched.h>
#include <sys/mount.h>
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

#ifdef Q_OS_LINUX
// A small file system of its own, in a mount namespace of this test's
// process only; it needs the right to mount (root, or a user namespace).
bool MountSmallFileSystem(const QString& folder, const char* size) {
  if (::unshare(CLONE_NEWNS) != 0) return false;
  if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  const QByteArray options = QByteArray("size=") + size;
  return ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) ==
         0;
}
#endif

TEST(WriteFailures, AFullDiskIsToldAndLeavesNoFile) {
#ifdef Q_OS_LINUX
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  if (!MountSmallFileSystem(folder.path(), "64k"))
    GTEST_SKIP() << "a small file system cannot be mounted here (needs root)";
  struct Case {
    const char* name;
    qsizetype size;
    QString reason;
  };
  const Case cases[] = {
      {"a file that fits", 16 * 1024, QString()},
      {"a file larger than the disk", 1024 * 1024, kFull},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = folder.filePath(QStringLiteral("courbes.csv"));
    EXPECT_EQ(app::WriteWholeFile(path, QByteArray(c.size, 'x')), c.reason);
    EXPECT_EQ(Entries(folder.path()),
              c.reason.isEmpty() ? QStringList{QStringLiteral("courbes.csv")} : QStringList());
    QFile::remove(path);
  }
  ::umount(QFile::encodeName(folder.path()).constData());
#else
  GTEST_SKIP() << "a small file system is mounted on Linux only";
#endif
}

}  // namespace
