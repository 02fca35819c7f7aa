#include "app/file_type_by_name.h"

#include <QFileInfo>
#include <QIcon>

namespace app {

QMimeType FileTypeByName::TypeOf(const QFileInfo& info) const {
  return types_.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
}

QIcon FileTypeByName::icon(const QFileInfo& info) const {
  if (info.isRoot()) return icon(Drive);
  if (info.isDir()) return icon(Folder);
  const QMimeType type = TypeOf(info);
  if (!type.isDefault()) {
    const QIcon themed = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
    if (!themed.isNull()) return themed;
  }
  return icon(File);
}

QString FileTypeByName::type(const QFileInfo& info) const {
  // Qt's own answer for folders, drives, links and special files reads
  // nothing; for a regular file it would read its content.
  if (!info.isFile() || info.isRoot()) return QFileIconProvider::type(info);
  const QMimeType type = TypeOf(info);
  return type.comment().isEmpty() ? type.name() : type.comment();
}

}  // namespace app
