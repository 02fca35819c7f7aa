/*
 * Finds the print library in an ordered list of folders, resolves its entry function and keeps the
 * pointer, so later requests skip the search. A failed request returns null and leaves a French
 * message, which differs between a file that does not load and one found in no folder. Failures
 * are not remembered: the next request searches again.
 */
#include "app/print_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace app {

QStringList PrintModule::Folders() {
  const QDir program(QCoreApplication::applicationDirPath());
  // filePath resolves a relative module folder against the program's own and leaves an absolute
  // one as it is; cleanPath then folds any "..".
  return {QDir::cleanPath(program.filePath(QStringLiteral(VELTRANE_PRINT_MODULE_DIR))),
          program.path()};
}

QString PrintModule::FileName() { return QStringLiteral(VELTRANE_PRINT_MODULE_FILE); }

PrintEntry PrintModule::Entry() {
  if (entry_) return entry_;
  for (const QString& folder : folders_) {
    const QString path = QDir(folder).filePath(FileName());
    if (!QFileInfo::exists(path)) continue;
    // Kept loaded for the rest of the run: a print dialog's classes must
    // outlive the call.
    QLibrary library(path);
    // resolve loads the library first if needed, so null covers both a failed load and a missing
    // symbol.
    entry_ = reinterpret_cast<PrintEntry>(library.resolve(kPrintEntryName));
    if (entry_) return entry_;
    failure_ = QStringLiteral(
                   "Impossible d'imprimer : le module d'impression « %1 » ne peut pas "
                   "être chargé (%2).")
                   .arg(QDir::toNativeSeparators(path), library.errorString());
    // A module that exists but fails ends the search; the folders after it are not tried.
    return nullptr;
  }
  QStringList searched;
  for (const QString& folder : folders_)
    searched << QStringLiteral("« %1 »").arg(QDir::toNativeSeparators(folder));
  failure_ = QStringLiteral(
                 "Impossible d'imprimer : le module d'impression « %1 » est introuvable "
                 "(cherché dans %2). Réinstallez le programme.")
                 .arg(FileName(), searched.join(QStringLiteral(" et ")));
  return nullptr;
}

}  // namespace app
