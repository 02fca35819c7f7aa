// Test entry point: a headless QApplication with the look and the locale of
// the program, then every GoogleTest test of the executable.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

#include "app/startup.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" VELTRANE_OFFSCREEN_SCREEN);
  ::testing::InitGoogleTest(&argc, argv);
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  QApplication app(argc, argv);
  app::PrepareApplication(app);
  return RUN_ALL_TESTS();
}
