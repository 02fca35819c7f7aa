/*
 * Holds one folder for the whole process, set by RememberFolder and tried first by StartFolder.
 */
#include "app/export_folder.h"

#include <QDir>
#include <QFileInfo>

namespace app {

namespace {

QString& LastFolder() {
  static QString folder;
  return folder;
}

}  // namespace

QString StartFolder(QStandardPaths::StandardLocation kind) {
  // Tested at each call, since the remembered folder may have been removed since.
  if (!LastFolder().isEmpty() && QFileInfo(LastFolder()).isDir()) return LastFolder();
  const QString standard = QStandardPaths::writableLocation(kind);
  if (!standard.isEmpty() && QFileInfo(standard).isDir()) return standard;
  return QDir::homePath();
}

void RememberFolder(const QString& filePath) { LastFolder() = QFileInfo(filePath).absolutePath(); }

}  // namespace app
