// Resident size over a few hundred real error boxes, for the memory figures:
// the main window opens as the program opens it, then a text that is not a
// number is typed into the resistance edit and applied with Enter, again and
// again. Each time the real error box opens, is painted, and is closed as a
// user would close it. Prints the resident size after the warm-up boxes and
// every 50 boxes after them.
//   error_box_memory [boxes] [warm-up boxes]
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "app/form1.h"
#include "app/startup.h"
#include "support/modal_closer.h"
#include "support/resident_size.h"
#include "support/user_input.h"
#include "widgets/edit.h"

int main(int argc, char** argv) {
  const int boxes = argc > 1 ? std::atoi(argv[1]) : 300;
  const int warmUp = argc > 2 ? std::atoi(argv[2]) : 10;
  QApplication application(argc, argv);
  app::PrepareApplication(application);
  app::TForm1 form;
  form.show();
  if (!input::WaitForExposed(&form)) return 1;
  ModalCloser closer;
  widgets::TEdit* const edit = form.Edit_Valeur_R;
  const auto applyBadText = [&form, edit] {
    // Back to the main window, as a user would click on it after the box.
    form.activateWindow();
    if (!input::WaitForActive(&form)) return;
    input::TypeInto(edit, QStringLiteral("1,5x"));
    input::PressEnter(edit);
  };
  for (int n = 0; n < warmUp; ++n) applyBadText();
  const long start = ResidentKiB();
  std::printf("after %d warm-up boxes: %ld KiB resident\n", closer.closed(), start);
  long after150 = -1;
  for (int n = 1; n <= boxes; ++n) {
    applyBadText();
    if (n % 50 == 0 || n == boxes) {
      const long now = ResidentKiB();
      std::printf("%4d more boxes: %ld KiB resident, %+ld KiB\n", n, now, now - start);
      if (n == 150) after150 = now - start;
    }
  }
  if (after150 >= 0) {
    std::printf("growth over the 150 boxes after the warm-up: %ld KiB (goal: below 1024 KiB)\n",
                after150);
  }
  if (closer.closed() != warmUp + boxes) {
    std::printf("only %d of %d boxes were shown\n", closer.closed(), warmUp + boxes);
    return 1;
  }
  return 0;
}
