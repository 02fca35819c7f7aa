// The memory yardstick: a bare Qt window of the main window's size, with
// the program's style and fonts, shown for a few seconds.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "app/startup.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  app::PrepareApplication(application);
  QWidget window;
  window.resize(1278, 730);
  window.show();
  QTimer::singleShot(3000, &application, &QApplication::quit);
  return application.exec();
}
