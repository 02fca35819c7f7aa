// Test entry point: a headless QApplication with the look and the locale of
// the program, then every GoogleTest test of the executable.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>

#include "app/startup.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" VELTRANE_OFFSCREEN_SCREEN);
  ::testing::InitGoogleTest(&argc, argv);
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  QApplication app(argc, argv);
  app::PrepareApplication(app);
  // The user's settings of each test process in a folder of its own, so
  // that tests run side by side never see each other's choices, nor the
  // settings of the person running them.
  QTemporaryDir settings;
  if (!settings.isValid()) return 1;
  for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
    QSettings::setPath(format, QSettings::UserScope, settings.path());
  return RUN_ALL_TESTS();
}
