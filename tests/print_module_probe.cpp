// Not a test: loads the print module as the program does, from the folders
// the program would look in, relative to this executable. Copied beside an
// installed program, it tells whether that program finds its module.
// Exits with 0 when the module loads, else prints the error box's text.
#include <QCoreApplication>
#include <cstdio>

#include "app/print_module.h"

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  app::PrintModule module(app::PrintModule::Folders());
  if (module.Entry()) return 0;
  std::fprintf(stderr, "%s\n", qPrintable(module.failure()));
  return 1;
}
