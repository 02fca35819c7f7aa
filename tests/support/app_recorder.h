#pragma once

#include <QString>
#include <vector>

/// Replaces the application's error box, message box and shell action for
/// the life of a test, and records what would have been shown or opened.
class AppRecorder {
 public:
  struct Error {
    QString title;
    QString message;
  };
  struct Message {
    QString text;
    QString caption;
  };

  AppRecorder();
  ~AppRecorder();
  AppRecorder(const AppRecorder&) = delete;
  AppRecorder& operator=(const AppRecorder&) = delete;

  std::vector<Error> errors;
  std::vector<Message> messages;
  std::vector<QString> opened;
};
