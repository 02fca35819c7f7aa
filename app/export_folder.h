#pragma once

#include <QStandardPaths>
#include <QString>

namespace app {

/// Where a file dialog opens: the folder of the last file written during
/// this run, else the user's folder of the given kind (Pictures, Documents)
/// when it exists, else the home folder. Nothing is kept between runs.
QString StartFolder(QStandardPaths::StandardLocation kind);

/// Remembers the folder of a file just written.
void RememberFolder(const QString& filePath);

}  // namespace app
