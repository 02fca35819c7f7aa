// The start-up yardstick with text: the bare window of bench/bare_window.cpp
// showing as much text as the main window does, 134 fitted labels of about
// eight characters in the interface font's four sizes and weights, and
// nothing else: no start-up work of the program's own, so that the yardstick
// does not move with the program. The main window pays this much for its
// texts before it is mapped, whatever its code does; the bare window pays
// none of it, since it is mapped before it draws anything.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include "app/startup.h"
#include "widgets/fonts.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  app::PrepareApplication(application);
  QWidget window;
  window.resize(1278, 730);
  constexpr int kTexts = 134;
  for (int i = 0; i < kTexts; ++i) {
    auto* label = new QLabel(QStringLiteral("Réglé %1").arg(i), &window);
    label->setFont(widgets::InterfaceFont(i % 2 ? 13 : 11, i % 4 >= 2));
    label->adjustSize();
    label->move(10 + (i % 10) * 120, 10 + (i / 10) * 40);
  }
  window.show();
  QTimer::singleShot(3000, &application, &QApplication::quit);
  return application.exec();
}
