#pragma once

#include <QLineEdit>
#include <functional>

#include "widgets/notify_event.h"

namespace widgets {

/// Single-line edit with the key events of the desktop class library:
/// OnKeyDown sees every key first, then OnKeyPress may replace the typed
/// character before the edit takes it; a double-click runs OnDblClick.
class TEdit : public QLineEdit {
  Q_OBJECT

 public:
  using KeyEvent = std::function<void(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)>;
  using KeyPressEvent = std::function<void(QObject* Sender, QChar& Key)>;

  TEdit(const QString& text, QWidget* parent);

  QString Text() const { return text(); }
  void SetText(const QString& value) { setText(value); }
  /// Sets the text only when it differs, as a recomputation writes a field:
  /// each write tells a screen reader the whole text again (removed, then
  /// inserted), and what it must say next waits behind.
  void ShowText(const QString& value) {
    if (value != text()) setText(value);
  }

  /// Forgets the undo history, keeping the text, the cursor and the
  /// selection: Qt keeps one step per character typed, pasted or removed
  /// since the text was last set, so that refused pastes of long texts
  /// would pile up for as long as the edit lives. Done too when the focus
  /// goes to another control; a context menu or another window keeps it.
  void ForgetUndo();

  /// Key code of the Enter key, as the key-down handlers test it.
  static constexpr int kEnterKey = 13;

  TNotifyEvent OnDblClick;
  KeyEvent OnKeyDown;
  KeyPressEvent OnKeyPress;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace widgets
