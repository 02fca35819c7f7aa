// Support program for tools/make_screenshot.sh: builds the real main window
// as the program does, waits until it has painted, and saves its picture.
// Not part of the program, which takes no such argument.
#include <QApplication>
#include <QPixmap>
#include <QTest>
#include <cstdio>

#include "app/form1.h"
#include "app/startup.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: grab_main_window out.png\n", stderr);
    return 2;
  }
  QApplication application(argc, argv);
  app::PrepareApplication(application);
  app::TForm1 form;
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) return 1;
  // Lets the oscilloscope's first repaint and the pictures arrive.
  QTest::qWait(200);
  if (!form.grab().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "grab_main_window: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
