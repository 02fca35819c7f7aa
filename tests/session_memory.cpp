// Use of the program, for the memory figures: the main window opens as the
// program opens it, then takes random user actions (the random-session
// driver's clicks, bar steps, drags and typed entries) for the given number
// of seconds, and quits. The error and message boxes are the real ones,
// closed as a user would close them. Measured from outside with
// /usr/bin/time -v, beside the bare window of bench/bare_window.cpp.
//
// With "long-use", the session also pastes long texts (up to 300,000
// characters of digits, of ASCII or of many scripts) into the value edits and
// applies them by Return or by a unit button, and opens the save dialogs by
// their shortcuts, each closed with Escape; it prints its resident size
// every minute, for the figures after hours of use, with what the heap holds
// in use, free but not given back, and in large blocks mapped apart. "pastes" and
// "dialogs" do only those, for telling apart what each leaves.
//   session_memory [seconds] [seed] [long-use | pastes | dialogs]
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <malloc.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "app/form1.h"
#include "app/startup.h"
#include "scope/form_oscillo.h"
#include "support/app_recorder.h"
#include "support/modal_closer.h"
#include "support/resident_size.h"
#include "support/user_input.h"
#include "test_session_driver.h"
#include "widgets/application.h"
#include "widgets/radio_button.h"

namespace {

/// The long pastes and the dialog openings of the long-use mode, drawn from
/// their own generator so that the driver's own session stays the same.
class LongUse {
 public:
  LongUse(app::TForm1& form, std::uint32_t seed) : form_(form), random_(seed) {}

  enum class Mode { Mixed, Pastes, Dialogs };
  Mode mode = Mode::Mixed;

  /// Now and then a long paste or a save dialog; true when it acted. Only
  /// those in the modes of one kind of action.
  bool Maybe() {
    if (mode == Mode::Pastes) {
      Paste();
      return true;
    }
    if (mode == Mode::Dialogs) {
      OpenDialog();
      return true;
    }
    const int draw = Pick(40);
    if (draw < 2) {
      Paste();
      return true;
    }
    if (draw == 2) {
      OpenDialog();
      return true;
    }
    return false;
  }

  long pastes = 0;
  long dialogs = 0;

 private:
  int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

  /// Digits, printable ASCII, or any character from U+0001 to U+2FFF.
  QString LongText() {
    static constexpr std::array<int, 6> kLengths = {200, 2000, 10000, 30000, 100000, 300000};
    const int length = kLengths[std::size_t(Pick(int(kLengths.size())))];
    const int kind = Pick(3);
    QString text;
    text.reserve(length);
    for (int i = 0; i < length; ++i) {
      switch (kind) {
        case 0:
          text += QChar(u'0' + Pick(10));
          break;
        case 1:
          text += QChar(char16_t(0x20 + Pick(0x5F)));
          break;
        default:
          text += QChar(char16_t(1 + Pick(0x2FFF)));
          break;
      }
    }
    return text;
  }

  bool BackToForm() {
    if (!form_.isActiveWindow()) form_.activateWindow();
    return input::WaitForActive(&form_);
  }

  void Paste() {
    std::vector<widgets::TEdit*> edits;
    for (widgets::TEdit* edit : {form_.Edit_Valeur_R, form_.Edit_Valeur_L, form_.Edit_Valeur_C,
                                 form_.Edit_Valeur_E, form_.Edit_Valeur_i0, form_.Edit_Valeur_uc0})
      if (edit->isVisible() && edit->isEnabled()) edits.push_back(edit);
    if (edits.empty() || !BackToForm()) return;
    widgets::TEdit* edit = edits[std::size_t(Pick(int(edits.size())))];
    QGuiApplication::clipboard()->setText(LongText());
    input::Click(edit);
    input::KeyClick(edit, Qt::Key_A, Qt::ControlModifier);
    input::KeyClick(edit, Qt::Key_V, Qt::ControlModifier);
    ++pastes;
    std::vector<widgets::TRadioButton*> units;
    for (widgets::TRadioButton* unit :
         {form_.RadioButton_MilliOhm, form_.RadioButton_Ohm, form_.RadioButton_kiloOhm,
          form_.RadioButton_Henry, form_.RadioButton_MilliHenry, form_.RadioButton_MicroHenry,
          form_.RadioButton_MilliFarad, form_.RadioButton_MicroFarad, form_.RadioButton_NanoFarad})
      if (unit->isVisible() && unit->isEnabled() && !unit->isChecked()) units.push_back(unit);
    if (units.empty() || Pick(2) == 0) {
      input::PressEnter(edit);
    } else {
      input::Click(units[std::size_t(Pick(int(units.size())))]);
    }
  }

  void OpenDialog() {
    if (!BackToForm()) return;
    QWidget* target = form_.focusWidget() ? form_.focusWidget() : &form_;
    input::KeyClick(target, Pick(2) == 0 ? Qt::Key_S : Qt::Key_E, Qt::ControlModifier);
    ++dialogs;
  }

  app::TForm1& form_;
  std::mt19937 random_;
};

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 60;
  const std::uint32_t seed = argc > 2 ? std::uint32_t(std::strtoul(argv[2], nullptr, 10)) : 1;
  const char* const mode = argc > 3 ? argv[3] : "";
  const bool longUse = std::strcmp(mode, "long-use") == 0 || std::strcmp(mode, "pastes") == 0 ||
                       std::strcmp(mode, "dialogs") == 0;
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
  LongUse longActions(form, seed + 1);
  if (std::strcmp(mode, "pastes") == 0) longActions.mode = LongUse::Mode::Pastes;
  if (std::strcmp(mode, "dialogs") == 0) longActions.mode = LongUse::Mode::Dialogs;
  QElapsedTimer clock;
  clock.start();
  long actions = 0;
  int minutesShown = 0;
  if (longUse) std::printf("0 min: %ld KiB resident\n", ResidentKiB());
  while (clock.elapsed() < seconds * 1000) {
    if (!longUse || !longActions.Maybe()) driver.Next();
    recorder.errors.clear();
    recorder.messages.clear();
    recorder.opened.clear();
    ++actions;
    if (longUse && clock.elapsed() >= (minutesShown + 1) * 60000LL) {
      ++minutesShown;
      const struct mallinfo2 heap = mallinfo2();
      std::printf(
          "%d min: %ld KiB resident (heap: %ld KiB in use, %ld KiB free, %ld KiB in blocks of "
          "their own; %ld actions, %ld pastes, %ld dialogs, %d boxes)\n",
          minutesShown, ResidentKiB(), long(heap.uordblks / 1024), long(heap.fordblks / 1024),
          long(heap.hblkhd / 1024), actions, longActions.pastes, longActions.dialogs,
          closer.closed());
      std::fflush(stdout);
    }
  }
  std::printf("%ld actions and %d boxes in %.0f s\n", actions, closer.closed(), seconds);
  return 0;
}
