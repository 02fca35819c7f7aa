#pragma once

#include <QString>
#include <QStringList>

#include "app/print_job.h"

namespace app {

/// The print module, found and loaded on first use, then kept.
class PrintModule {
 public:
  /// Looks for the module in these folders, in this order.
  explicit PrintModule(QStringList folders) : folders_(std::move(folders)) {}

  /// Where the program's module lies: the library folder of the installed
  /// program, then the program's own folder (the build, and Windows, where
  /// it is installed beside the program).
  static QStringList Folders();
  /// The module's file name on this system.
  static QString FileName();

  /// The entry point; null when the module cannot be loaded, with the
  /// error box's text in failure().
  PrintEntry Entry();
  const QString& failure() const { return failure_; }

 private:
  QStringList folders_;
  PrintEntry entry_ = nullptr;
  QString failure_;
};

}  // namespace app
