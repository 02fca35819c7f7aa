#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <utility>

#include "widgets/error_message.h"

namespace widgets {

/// The application object: the error box shown when a handler raises, the
/// modal message box and the shell's open action. Each of the three can be
/// replaced, so that tests record what would have been shown or opened.
class TApplication {
 public:
  using ErrorBoxFn = std::function<void(const QString& title, const QString& message)>;
  using MessageBoxFn = std::function<void(const QString& text, const QString& caption)>;
  using ShellOpenFn = std::function<void(const QString& address)>;

  static TApplication& Instance();

  /// The program's name: the application's name, which Qt takes from the
  /// file name without extension unless the program sets it.
  QString Title() const;

  /// The error box text: the message, with a full stop appended unless it
  /// already ends in one or in a character that sorts before it.
  static QString ErrorText(const QString& message);

  /// Shows the error box for an error raised in a handler.
  void ShowException(const QString& message);

  /// Shows the error box for a message that may quote a typed text, whose
  /// control characters are then shown visibly (see ErrorBox). What a
  /// replaced error box receives is that text whole, never shortened.
  void ShowError(const ErrorMessage& message);

  /// Modal message box with the information icon and a single OK button.
  void MessageBox(const QString& text, const QString& caption);

  /// Asks the desktop shell to open an address; the result is ignored.
  void ShellOpen(const QString& address);

  /// Runs one user event to its end. Any error raised inside, however deeply
  /// nested, ends the whole event and shows exactly one error box. Nothing
  /// escapes: this is the boundary between Qt's event dispatch and the
  /// handlers. Returns false when the event ended on an error.
  template <typename F>
  bool Guard(F&& body) noexcept {
    try {
      std::forward<F>(body)();
      return true;
    } catch (const std::exception& e) {
      ReportError(e);
    } catch (...) {
      ReportUnknown();
    }
    return false;
  }

  void SetErrorBox(ErrorBoxFn fn) { errorBox_ = std::move(fn); }
  void SetMessageBox(MessageBoxFn fn) { messageBox_ = std::move(fn); }
  void SetShellOpen(ShellOpenFn fn) { shellOpen_ = std::move(fn); }

 private:
  TApplication() = default;
  void ReportError(const std::exception& e) noexcept;
  void ReportUnknown() noexcept;

  ErrorBoxFn errorBox_;
  MessageBoxFn messageBox_;
  ShellOpenFn shellOpen_;
};

/// The one application object.
inline TApplication& Application() { return TApplication::Instance(); }

}  // namespace widgets
