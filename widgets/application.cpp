/*
 * Shows error and message boxes and opens addresses, each through a replacement function when one
 * is set, otherwise through Qt. Errors caught by Guard() arrive at ReportError() or
 * ReportUnknown(), and both end in ShowError().
 */
#include "widgets/application.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

#include "widgets/error_box.h"

namespace widgets {

TApplication& TApplication::Instance() {
  static TApplication app;
  return app;
}

QString TApplication::Title() const { return QCoreApplication::applicationName(); }

QString TApplication::ErrorText(const QString& message) {
  // The empty test must come first, as back() needs a character. "!" sorts before "." and is left
  // alone, "?" sorts after it and becomes "?.", and an empty message becomes ".".
  if (!message.isEmpty() && message.back() <= QChar('.')) return message;
  return message + QChar('.');
}

void TApplication::ShowException(const QString& message) { ShowError({message, {}, {}}); }

void TApplication::ShowError(const ErrorMessage& message) {
  if (errorBox_) {
    errorBox_(Title(), ErrorText(message.before + VisibleText(message.quoted) + message.after));
    return;
  }
  // exec() blocks until the box is closed, so the local box outlives its use.
  ErrorBox box(Title(), message, QApplication::activeWindow());
  box.exec();
}

void TApplication::MessageBox(const QString& text, const QString& caption) {
  if (messageBox_) {
    messageBox_(text, caption);
    return;
  }
  QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok,
                  QApplication::activeWindow());
  box.exec();
}

void TApplication::ShellOpen(const QString& address) {
  if (shellOpen_) {
    shellOpen_(address);
    return;
  }
  QDesktopServices::openUrl(QUrl::fromUserInput(address));
}

// Showing the error may itself throw; since this is noexcept, an escaping exception would end the
// program, so it is dropped.
void TApplication::ReportError(const std::exception& e) noexcept {
  try {
    // A typed text comes whole, as a QString; other messages are fixed texts.
    if (const auto* typed = dynamic_cast<const TypedTextError*>(&e)) {
      ShowError(typed->message());
    } else {
      ShowException(QString::fromUtf8(e.what()));
    }
  } catch (...) {
  }
}

void TApplication::ReportUnknown() noexcept {
  try {
    ShowException(QStringLiteral("Exception inconnue"));
  } catch (...) {
  }
}

}  // namespace widgets
