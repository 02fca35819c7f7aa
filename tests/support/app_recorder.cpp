/*
 * Routes the application's error, message and shell hooks into lists for tests to read.
 */
#include "support/app_recorder.h"

#include "widgets/application.h"

AppRecorder::AppRecorder() {
  auto& app = widgets::Application();
  app.SetErrorBox([this](const QString& title, const QString& message) {
    errors.push_back({title, message});
  });
  app.SetMessageBox([this](const QString& text, const QString& caption) {
    messages.push_back({text, caption});
  });
  app.SetShellOpen([this](const QString& address) { opened.push_back(address); });
}

// The handlers capture this, so they are unset before the lists are destroyed.
AppRecorder::~AppRecorder() {
  auto& app = widgets::Application();
  app.SetErrorBox(nullptr);
  app.SetMessageBox(nullptr);
  app.SetShellOpen(nullptr);
}
