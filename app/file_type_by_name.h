#pragma once

#include <QFileIconProvider>
#include <QMimeDatabase>

namespace app {

/// The file dialogs' icons and types, decided from the file's name alone:
/// Qt's own provider reads the beginning of every file it lists to guess
/// its type, and a read of a pipe, a device or some files of /proc never
/// returns. Folders and drives keep the style's icons, a file takes the
/// theme's icon for the type its suffix names, else the style's file icon.
class FileTypeByName : public QFileIconProvider {
 public:
  using QFileIconProvider::icon;
  QIcon icon(const QFileInfo& info) const override;
  QString type(const QFileInfo& info) const override;

 private:
  QMimeType TypeOf(const QFileInfo& info) const;

  QMimeDatabase types_;
};

}  // namespace app
