#include "app/safe_write.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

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
  return {};
}

}  // namespace

QString WriteWholeFile(const QString& path, const QByteArray& contents) {
  if (path.isEmpty()) return QStringLiteral("aucun nom de fichier");
  if (QString reason = ReasonBeforeWriting(path); !reason.isEmpty()) return reason;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return QStringLiteral("le fichier ne peut pas être créé");
  if (file.write(contents) != contents.size()) {
    file.cancelWriting();
    return QStringLiteral("l'écriture a échoué, le disque est peut-être plein");
  }
  if (!file.commit()) return QStringLiteral("l'écriture a échoué, le disque est peut-être plein");
  return {};
}

QString WriteFailureText(const QString& path, const QString& reason) {
  return QStringLiteral("Impossible d'enregistrer « %1 » : %2")
      .arg(QDir::toNativeSeparators(path), reason);
}

bool SaveOrReport(const QString& path, const QByteArray& contents) {
  const QString reason = WriteWholeFile(path, contents);
  if (reason.isEmpty()) return true;
  widgets::Application().ShowException(WriteFailureText(path, reason));
  return false;
}

}  // namespace app
