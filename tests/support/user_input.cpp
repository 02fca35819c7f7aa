#include "support/user_input.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QStyleHints>
#include <QStyleOptionSlider>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include "widgets/edit.h"
#include "widgets/scroll_bar.h"

// QEvent lets this class, and no other, mark an event as the window
// system's; Qt's own test library defines it the same way.
class QSpontaneKeyEvent {
 public:
  static void setSpontaneous(QEvent* event) { event->setSpontaneous(); }
};

// Exported by Qt Gui: offers a key to the shortcuts before the widget.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k,
                                               Qt::KeyboardModifiers mods,
                                               const QString& text = QString(),
                                               bool autorep = false, ushort count = 1);

namespace input {

namespace {

// The buttons held between a press and its release, and the time of the
// events: each release moves it on by more than the double-click interval,
// so that two clicks never read as a double click.
Qt::MouseButtons held;
ulong timestamp = 0;

void SendMouse(QWidget* control, QEvent::Type type, QPoint at) {
  if (at.isNull()) at = control->rect().center();
  const Qt::MouseButton button = Qt::LeftButton;
  held.setFlag(button, type != QEvent::MouseButtonRelease);
  QMouseEvent event(type, at, control->mapToGlobal(at), button, held, Qt::NoModifier,
                    QPointingDevice::primaryPointingDevice());
  timestamp += 1;
  event.setTimestamp(timestamp);
  if (type == QEvent::MouseButtonRelease)
    timestamp += ulong(QGuiApplication::styleHints()->mouseDoubleClickInterval());
  QSpontaneKeyEvent::setSpontaneous(&event);
  qApp->notify(control, &event);
}

// The text a key types: its character for the letters, space and the
// keys that type a control character; none for the moving keys.
QString KeyText(Qt::Key key) {
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return QString(QChar(u'a' + (key - Qt::Key_A)));
  switch (key) {
    case Qt::Key_Space:
      return QStringLiteral(" ");
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return QStringLiteral("\r");
    case Qt::Key_Escape:
      return QString(QChar(0x1B));
    default:
      return QString();
  }
}

void SendKey(QWidget* control, bool press, int key, Qt::KeyboardModifiers modifiers,
             const QString& text) {
  QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, key, modifiers, text);
  QSpontaneKeyEvent::setSpontaneous(&event);
  if (press && qt_sendShortcutOverrideEvent(control, event.timestamp(), key, modifiers, text))
    return;
  qApp->notify(control, &event);
}

// Press and release of one key, the Control and Shift keys around it.
void Stroke(QWidget* control, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  const bool shift = modifiers & Qt::ShiftModifier;
  const bool control_ = modifiers & Qt::ControlModifier;
  if (shift) SendKey(control, true, Qt::Key_Shift, Qt::NoModifier, QString());
  if (control_) SendKey(control, true, Qt::Key_Control, modifiers & Qt::ShiftModifier, QString());
  SendKey(control, true, key, modifiers, text);
  SendKey(control, false, key, modifiers, text);
  if (control_)
    SendKey(control, false, Qt::Key_Control, modifiers & (Qt::ShiftModifier | Qt::ControlModifier),
            QString());
  if (shift) SendKey(control, false, Qt::Key_Shift, modifiers & Qt::ShiftModifier, QString());
}

// Lets the events run until the condition holds, for five seconds at most.
template <typename Condition>
bool WaitUntil(Condition done) {
  const QDeadlineTimer deadline(5000);
  for (;;) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (done()) return true;
    if (deadline.hasExpired()) return false;
    QThread::msleep(10);
  }
}

}  // namespace

void Click(QWidget* control, QPoint at) {
  SendMouse(control, QEvent::MouseButtonPress, at);
  SendMouse(control, QEvent::MouseButtonRelease, at);
}

void DoubleClick(QWidget* control, QPoint at) {
  SendMouse(control, QEvent::MouseButtonDblClick, at);
}

void KeyClick(QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  Stroke(control, key, modifiers, KeyText(key));
}

void KeyClicks(QWidget* control, const QString& text) {
  // The key of a printable Latin-1 character is its upper-case code.
  for (const QChar c : text) Stroke(control, c.toUpper().unicode(), Qt::NoModifier, QString(c));
}

void TypeInto(widgets::TEdit* edit, const QString& text) {
  Click(edit);
  KeyClick(edit, Qt::Key_A, Qt::ControlModifier);
  if (text.isEmpty()) {
    KeyClick(edit, Qt::Key_Delete);
  } else {
    KeyClicks(edit, text);
  }
}

void PressEnter(widgets::TEdit* edit) { KeyClick(edit, Qt::Key_Return); }

QRect BarPart(widgets::TScrollBar* bar, QStyle::SubControl part) {
  QStyleOptionSlider option;
  option.initFrom(bar);
  option.orientation = bar->orientation();
  option.minimum = bar->minimum();
  option.maximum = bar->maximum();
  option.sliderPosition = bar->value();
  option.sliderValue = bar->value();
  option.singleStep = bar->singleStep();
  option.pageStep = bar->pageStep();
  option.subControls = QStyle::SC_All;
  return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

bool WaitForExposed(QWidget* window) {
  return WaitUntil([window] {
    const QWindow* handle = window->windowHandle();
    return handle && handle->isExposed();
  });
}

bool WaitForActive(QWidget* window) {
  return WaitUntil([window] { return window->isActiveWindow(); });
}

}  // namespace input
