#include "app/tool_windows.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <vector>

#include "app/form1.h"
#include "scope/form_oscillo.h"
#include "widgets/window_placement.h"

namespace app {

namespace {

// The frame position the program last gave the window: a window found
// elsewhere was moved by the user.
constexpr const char* kPlacedAt = "veltraneToolWindowPlacedAt";

// The part of a control the main window shows, in global coordinates; empty
// when it is scrolled out of sight or hidden.
QRect ShownRect(const QWidget* control) {
  if (!control || !control->isVisible()) return {};
  const QRect visible = control->visibleRegion().boundingRect();
  if (visible.isEmpty()) return {};
  return QRect(control->mapToGlobal(visible.topLeft()), visible.size());
}

QMargins FrameMargins(const QWidget& widget) {
  const QWindow* window = widget.windowHandle();
  return window ? window->frameMargins() : QMargins();
}

struct Surroundings {
  QRect available;
  std::vector<QRect> avoid;
  QRect sheet;
};

Surroundings SurroundingsOf(TForm1& form) {
  Surroundings s;
  const QScreen* screen = form.screen() ? form.screen() : QGuiApplication::primaryScreen();
  if (screen) s.available = screen->availableGeometry();
  for (const QWidget* control :
       {static_cast<const QWidget*>(form.GroupBox1), static_cast<const QWidget*>(form.GroupBox6),
        static_cast<const QWidget*>(form.Oscillo->PaintBox1)}) {
    const QRect shown = ShownRect(control);
    if (!shown.isEmpty()) s.avoid.push_back(shown);
  }
  for (const QWidget* picture : {form.Image_Cal_RC, form.Image_Cal_RL, form.Image_Cal_RLC})
    s.sheet |= ShownRect(picture);
  return s;
}

// The window's frame as it stands, or would stand once framed.
QRect FrameOf(TForm1& form, QWidget& window) {
  // A window not framed yet takes the main window's frame: one window
  // manager frames both.
  QMargins frame = FrameMargins(window);
  if (frame.isNull()) frame = FrameMargins(form);
  return QRect(window.pos(), window.size().grownBy(frame));
}

QPoint Place(TForm1& form, QWidget& window) {
  const Surroundings s = SurroundingsOf(form);
  return widgets::ToolWindowPosition(FrameOf(form, window).size(), form.frameGeometry(),
                                     s.available, s.avoid, s.sheet);
}

// The frame position, as the program last set it, and as the window
// stands now: a window manager may shift a window it frames by its frame's
// size, the user moves it further.
bool MovedByTheUser(const QWidget& window) {
  const QVariant placed = window.property(kPlacedAt);
  if (!placed.isValid()) return false;
  const QPoint shift = window.pos() - placed.toPoint();
  constexpr int kFrameShift = 32;
  return std::abs(shift.x()) > kFrameShift || std::abs(shift.y()) > kFrameShift;
}

void MoveTo(TForm1& form, QWidget& window, QPoint frameAt) {
  // A window not framed yet is placed by its client area: its frame, added
  // around it by the window manager, is the main window's.
  const QMargins frame = FrameMargins(window);
  const QMargins client = frame.isNull() ? FrameMargins(form) : QMargins();
  window.move(frameAt + QPoint(client.left(), client.top()));
  window.setProperty(kPlacedAt, frameAt);
}

// A tool window that changes size (its table filled, the cursors' read-out
// shown in "Mesures") is placed again for its new size, unless the user has
// moved it. One closed while it had the keyboard (Escape) gives it back to
// the main window: without a window manager to choose another window, the
// keys went nowhere and the main window's shortcuts were dead.
class KeepClear : public QObject {
 public:
  KeepClear(TForm1& form, QWidget& window) : QObject(&window), form_(form), window_(window) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &window_) return false;
    if (event->type() == QEvent::Resize && window_.isVisible() && !MovedByTheUser(window_))
      MoveTo(form_, window_, Place(form_, window_));
    if (event->type() == QEvent::Close && window_.isActiveWindow()) form_.activateWindow();
    return false;
  }

 private:
  TForm1& form_;
  QWidget& window_;
};

}  // namespace

void ForgetStaleFocusLink(QWidget& widget) {
  QWindow* const window = widget.windowHandle();
  if (!window || window == QGuiApplication::focusWindow()) return;
  QObject::disconnect(window, SIGNAL(focusObjectChanged(QObject*)), qApp,
                      SLOT(_q_updateFocusObject(QObject*)));
}

void ShowToolWindow(TForm1& form, QWidget& window) {
  const bool first = !window.property(kPlacedAt).isValid();
  ForgetStaleFocusLink(window);
  const bool moved = MovedByTheUser(window);
  // Shown first, so that the window has the size its content gives it.
  window.show();
  if (!moved) MoveTo(form, window, Place(form, window));
  if (first) new KeepClear(form, window);
  window.raise();
  window.activateWindow();
}

}  // namespace app
