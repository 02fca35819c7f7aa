#include "app/safe_write.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

#include "app/export_folder.h"
#include "widgets/application.h"

namespace app {

namespace {

// The cases a user can mend are told apart before writing; what the
// system refuses after that is told by the step that failed.
QString ReasonBeforeWriting(const QString& path) {
  const QFileInfo file(path);
  if (file.isDir()) return QStringLiteral("ce nom est celui d'un dossier");
  const QFileInfo folder(file.absolutePath());
  if (!folder.exists()) return QStringLiteral("le dossier n'existe pas");
  if (!folder.isDir()) return QStringLiteral("le chemin du dossier passe par un fichier");
  if (!folder.isWritable()) return QStringLiteral("le dossier est protégé en écriture");
  if (file.exists() && !file.isWritable())
    return QStringLiteral("le fichier existant est protégé en écriture");
  return NameRefusal(path);
}

}  // namespace

QString NameRefusal(const QString& path) {
  // A pasted line end or tab would become part of the name, invisible in
  // most lists of files.
  for (const QChar c : QFileInfo(path).fileName()) {
    if (c == u'\n' || c == u'\r') return QStringLiteral("le nom contient un retour à la ligne");
    if (c == u'\t') return QStringLiteral("le nom contient une tabulation");
    if (c.category() == QChar::Other_Control)
      return QStringLiteral("le nom contient un caractère de contrôle");
  }
  if (NameTooLong(path))
    return QStringLiteral("le nom du fichier est trop long pour le système de fichiers");
  return {};
}

bool NameTooLong(const QString& path) {
  const QFileInfo file(path);
#ifdef Q_OS_UNIX
  // Both limits are in bytes of the name as the system stores it.
  const QByteArray folder = QFile::encodeName(file.absolutePath());
  const long nameMax = ::pathconf(folder.constData(), _PC_NAME_MAX);
  const long pathMax = ::pathconf(folder.constData(), _PC_PATH_MAX);
  const qsizetype name = QFile::encodeName(file.fileName()).size();
  const qsizetype whole = QFile::encodeName(file.absoluteFilePath()).size();
  return (nameMax > 0 && name > nameMax) || (pathMax > 0 && whole >= pathMax);
#else
  // NTFS and FAT store up to 255 UTF-16 units a name.
  return file.fileName().size() > 255;
#endif
}

QString FailureReason(WriteStep step, int error) {
  switch (error) {
    case ENAMETOOLONG:
      return QStringLiteral("le nom du fichier est trop long pour le système de fichiers");
    case EINVAL:
    case EILSEQ:
      return QStringLiteral("le système de fichiers refuse ce nom");
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return QStringLiteral("le disque est plein");
    default:
      break;
  }
  return step == WriteStep::Create ? QStringLiteral("le fichier ne peut pas être créé")
                                   : QStringLiteral("l'écriture a échoué");
}

QString WriteWholeFile(const QString& path, const QByteArray& contents) {
  if (path.isEmpty()) return QStringLiteral("aucun nom de fichier");
  if (QString reason = ReasonBeforeWriting(path); !reason.isEmpty()) return reason;
  // The system's error number is read right after the call that failed; a
  // full disk is also told by the free space, which a later call cannot
  // have changed the meaning of.
  const auto reason = [&](WriteStep step) {
    const int error = errno;
    const QStorageInfo volume(QFileInfo(path).absolutePath());
    if (step != WriteStep::Create && volume.isValid() && volume.bytesAvailable() < contents.size())
      return FailureReason(step, ENOSPC);
    return FailureReason(step, error);
  };
  QSaveFile file(path);
  errno = 0;
  // Unbuffered: a write kept in Qt's buffer reports its whole length, and a
  // failure of the flush that closes the file does not stop QSaveFile's
  // commit, which then puts a cut file in place of the whole one.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return reason(WriteStep::Create);
  const auto failed = [&](WriteStep step) {
    const QString why = reason(step);
    file.cancelWriting();
    return why;
  };
  errno = 0;
  if (file.write(contents) != contents.size() || !file.flush() ||
      file.error() != QFileDevice::NoError)
    return failed(WriteStep::Write);
#ifdef Q_OS_UNIX
  // A network or delayed-allocation file system may tell a lost write only
  // here; QSaveFile syncs too but ignores what it gets.
  errno = 0;
  if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != EROFS)
    return failed(WriteStep::Write);
#endif
  errno = 0;
  if (!file.commit()) return reason(WriteStep::Commit);
  return {};
}

QString WriteFailureText(const QString& path, const QString& reason) {
  return QStringLiteral("Impossible d'enregistrer « %1 » : %2")
      .arg(QDir::toNativeSeparators(path), reason);
}

bool SaveOrReport(const QString& path, const QByteArray& contents) {
  const QString reason = WriteWholeFile(path, contents);
  if (reason.isEmpty()) {
    RememberFolder(path);
    return true;
  }
  widgets::Application().ShowException(WriteFailureText(path, reason));
  return false;
}

}  // namespace app
