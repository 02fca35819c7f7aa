#pragma once

#include <QString>
#include <exception>
#include <string>

namespace widgets {

/// An error message that may quote a text the user typed: the sentence
/// around it stays as it is, the quoted text is shown with its control
/// characters made visible and may be shortened to fit the screen.
struct ErrorMessage {
  QString before;  ///< the sentence up to the quoted text
  QString quoted;  ///< the typed text, exactly as it stood in the edit
  QString after;   ///< the rest of the sentence

  /// The message with the quoted text as given.
  QString Whole() const { return before + quoted + after; }
};

/// Raised by a handler about a typed text: carries the text as a QString
/// from the edit to the error box, so that nothing of it (a NUL, say) is
/// lost on the way.
class TypedTextError : public std::exception {
 public:
  explicit TypedTextError(ErrorMessage message)
      : message_(std::move(message)), what_(message_.Whole().toStdString()) {}

  const ErrorMessage& message() const { return message_; }
  const char* what() const noexcept override { return what_.c_str(); }

 private:
  ErrorMessage message_;
  std::string what_;
};

/// The text with every control character shown by its picture (U+2400 to
/// U+2421: "␀" for NUL, "␉" for a tab, "␡" for DEL), and the controls
/// without a picture (C1, line and paragraph separators, the marks and
/// overrides of text direction) by "�".
QString VisibleText(const QString& text);

}  // namespace widgets
