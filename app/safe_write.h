#pragma once

#include <QByteArray>
#include <QString>

namespace app {

/// Why a file could not be written whole, in French, or an empty text when
/// it was: the file replaces the old one only once every byte is written,
/// flushed and synced (QSaveFile, unbuffered), so a failure anywhere (a
/// full disk, a quota, an I/O error) leaves the old file, or no file, as
/// it was. Every file the program writes goes through here.
QString WriteWholeFile(const QString& path, const QByteArray& contents);

/// WriteWholeFile, with a failure shown in one error box naming the path
/// and the reason. Returns true when the file was written; its folder is
/// then the save dialogs' start folder (export_folder.h), and only then.
bool SaveOrReport(const QString& path, const QByteArray& contents);

/// True when the file name, or the whole path, is longer than the file
/// system of its folder stores.
bool NameTooLong(const QString& path);

/// Why the program refuses a file name, in French, or an empty text: a
/// line end, a tab or another control character in the name, or a name too
/// long for the file system. The save dialogs ask it when the user
/// confirms; WriteWholeFile asks it before writing.
QString NameRefusal(const QString& path);

/// The step of a write that failed.
enum class WriteStep { Create, Write, Commit };

/// The French reason of a failed step from the system's error number: a
/// name too long, a name the file system refuses, a full disk, or, for any
/// other error, the step that failed.
QString FailureReason(WriteStep step, int error);

/// The error box text of a failed write.
QString WriteFailureText(const QString& path, const QString& reason);

}  // namespace app
