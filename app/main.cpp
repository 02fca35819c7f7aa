// Veltrane: step response of the series RL, RC and RLC circuits, with a
// simulated bench oscilloscope.
#include <QApplication>

#include "app/command_line.h"
#include "app/form1.h"
#include "app/open_file.h"
#include "app/startup.h"

int main(int argc, char** argv) {
  // Before the application object, which connects to the display.
  const app::CommandLineAnswer answer = app::ReadCommandLine(app::ArgumentsOf(argc, argv));
  if (!answer.start) return app::Print(answer);
  QApplication application(argc, argv);
  app::PrepareApplication(application);
  app::TForm1 form;
  form.show();
  if (!answer.file.isEmpty()) app::OpenAtStart(form, answer.file);
  return application.exec();
}
