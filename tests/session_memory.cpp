// A minute of use, for the memory figures: the main window opens as the
// program opens it, then takes random user actions (the random-session
// driver's clicks, bar steps, drags and typed entries) for the given number
// of seconds, and quits. The error and message boxes are the real ones,
// closed as a user would close them. Measured from outside with
// /usr/bin/time -v, beside the bare window of bench/bare_window.cpp.
//   session_memory [seconds] [seed]
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>

#include "app/form1.h"
#include "app/startup.h"
#include "scope/form_oscillo.h"
#include "support/app_recorder.h"
#include "support/modal_closer.h"
#include "support/user_input.h"
#include "test_session_driver.h"
#include "widgets/application.h"

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 60;
  const std::uint32_t seed = argc > 2 ? std::uint32_t(std::strtoul(argv[2], nullptr, 10)) : 1;
  QApplication application(argc, argv);
  app::PrepareApplication(application);
  // The real error and message boxes open and are closed as a user would
  // close them; only the shell's open action is recorded.
  AppRecorder recorder;
  widgets::Application().SetErrorBox(nullptr);
  widgets::Application().SetMessageBox(nullptr);
  ModalCloser closer;
  app::TForm1 form;
  form.show();
  if (!input::WaitForExposed(&form)) return 1;
  session::SessionDriver driver(form, *form.Oscillo, seed);
  QElapsedTimer clock;
  clock.start();
  long actions = 0;
  while (clock.elapsed() < seconds * 1000) {
    driver.Next();
    recorder.errors.clear();
    recorder.messages.clear();
    recorder.opened.clear();
    ++actions;
  }
  std::printf("%ld actions and %d boxes in %.0f s\n", actions, closer.closed(), seconds);
  return 0;
}
