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
//
// "mixed" adds what a teacher's hour holds besides, as the random use of the
// real window mixes it: the print dialog, the projector view opened at a
// window size of its own with a few of the screen's keys in it, the
// "Mesures" window, references kept and cleared, the reading aids and the
// measuring cursors turned on and off and moved, "Cadrer", the main window
// resized, and texts of several scripts typed into the value edits. Each
// of those left alone keeps next to nothing; together, for an hour, they
// kept tens of megabytes.
//   session_memory [seconds] [seed] [long-use | pastes | dialogs | mixed]
#include <malloc.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "app/form1.h"
#include "app/measures_window.h"
#include "app/projector_view.h"
#include "app/screen_actions.h"
#include "app/startup.h"
#include "app/teaching_actions.h"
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

  enum class Mode { LongUse, Pastes, Dialogs, Mixed };
  Mode mode = Mode::LongUse;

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
    if (mode == Mode::Mixed && draw < 12) {
      Teach(draw - 3);
      return true;
    }
    return false;
  }

  long pastes = 0;
  long dialogs = 0;
  long teaching = 0;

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

  // One of the teacher's tools or the window's other uses, by their keys
  // as a user presses them.
  void Teach(int which) {
    if (!BackToForm()) return;
    ++teaching;
    QWidget* target = form_.focusWidget() ? form_.focusWidget() : &form_;
    const Qt::KeyboardModifiers shiftControl = Qt::ControlModifier | Qt::ShiftModifier;
    switch (which) {
      case 0:
        input::KeyClick(target, Qt::Key_P, Qt::ControlModifier);  // the print dialog
        break;
      case 1:
        Projector();
        break;
      case 2:
        Measures();
        break;
      case 3:
        input::KeyClick(target, Qt::Key_R, Pick(5) == 0 ? shiftControl : Qt::ControlModifier);
        break;
      case 4: {
        auto* tools = form_.findChild<app::TeachingActions*>();
        if (tools) tools->aidItems[std::size_t(Pick(5))]->trigger();
        break;
      }
      case 5:
        input::KeyClick(target, Pick(3) == 0 ? Qt::Key_A : Qt::Key_K, shiftControl);
        ScreenKeys(form_.Oscillo->PaintBox1);
        break;
      case 6:
        form_.resize(900 + Pick(1000), 560 + Pick(500));
        QCoreApplication::processEvents();
        break;
      case 7:
      case 8:
        TypeScripts();
        break;
      default:
        break;
    }
  }

  void ScreenKeys(QWidget* screen) {
    static constexpr std::array<Qt::Key, 6> kKeys = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home,
                                                     Qt::Key_End,  Qt::Key_A,     Qt::Key_B};
    for (int n = Pick(4); n > 0; --n)
      input::KeyClick(screen, kKeys[std::size_t(Pick(int(kKeys.size())))],
                      Pick(3) == 0 ? Qt::ShiftModifier : Qt::NoModifier);
  }

  // F11, the view at a size of its own (a projector of another size), a
  // few keys in it, then F11 again.
  void Projector() {
    input::KeyClick(&form_, Qt::Key_F11);
    auto* tools = form_.findChild<app::TeachingActions*>();
    app::ProjectorView* view = tools ? tools->Projector() : nullptr;
    if (!view) return;
    static constexpr std::array<QSize, 4> kDisplays = {QSize(1024, 768), QSize(1280, 720),
                                                       QSize(1920, 1080), QSize(1366, 768)};
    view->showNormal();
    view->resize(kDisplays[std::size_t(Pick(int(kDisplays.size())))]);
    if (!input::WaitForExposed(view)) return;
    view->repaint();
    ScreenKeys(view);
    QCoreApplication::processEvents();
    input::KeyClick(&form_, Qt::Key_F11);
  }

  void Measures() {
    input::KeyClick(&form_, Qt::Key_M, Qt::ControlModifier);
    auto* actions = form_.findChild<app::ScreenActions*>();
    QWidget* window = actions ? actions->Measures() : nullptr;
    if (!window || !input::WaitForExposed(window)) return;
    static constexpr std::array<Qt::Key, 5> kKeys = {Qt::Key_Tab, Qt::Key_Down, Qt::Key_Up,
                                                     Qt::Key_Space, Qt::Key_End};
    QWidget* focus = window->focusWidget() ? window->focusWidget() : window;
    for (int n = Pick(5); n > 0; --n)
      input::KeyClick(focus, kKeys[std::size_t(Pick(int(kKeys.size())))]);
    if (Pick(3) != 0) input::KeyClick(window, Qt::Key_Escape);
  }

  // Short texts of many scripts typed into a value edit and applied: each
  // brings its glyphs and, for a script the interface font lacks, a
  // fallback font.
  void TypeScripts() {
    static constexpr std::array<std::pair<char16_t, char16_t>, 8> kScripts = {{{0x0400, 0x04ff},
                                                                               {0x0590, 0x05ff},
                                                                               {0x0600, 0x06ff},
                                                                               {0x0900, 0x097f},
                                                                               {0x0e00, 0x0e7f},
                                                                               {0x3040, 0x30ff},
                                                                               {0x4e00, 0x9fff},
                                                                               {0xac00, 0xd7a3}}};
    const auto& [from, to] = kScripts[std::size_t(Pick(int(kScripts.size())))];
    QString text;
    for (int n = 1 + Pick(12); n > 0; --n) text += QChar(char16_t(from + Pick(to - from + 1)));
    widgets::TEdit* edit = Pick(2) == 0 ? form_.Edit_Valeur_R : form_.Edit_Valeur_E;
    if (!edit->isVisible() || !edit->isEnabled()) return;
    input::Click(edit);
    input::KeyClick(edit, Qt::Key_A, Qt::ControlModifier);
    input::KeyClicks(edit, text);
    input::PressEnter(edit);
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
                       std::strcmp(mode, "dialogs") == 0 || std::strcmp(mode, "mixed") == 0;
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
  if (std::strcmp(mode, "mixed") == 0) longActions.mode = LongUse::Mode::Mixed;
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
          "their own; %ld actions, %ld pastes, %ld dialogs, %ld teaching, %d boxes)\n",
          minutesShown, ResidentKiB(), long(heap.uordblks / 1024), long(heap.fordblks / 1024),
          long(heap.hblkhd / 1024), actions, longActions.pastes, longActions.dialogs,
          longActions.teaching, closer.closed());
      std::fflush(stdout);
    }
  }
  std::printf("%ld actions and %d boxes in %.0f s\n", actions, closer.closed(), seconds);
  return 0;
}
