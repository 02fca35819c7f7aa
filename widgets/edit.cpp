/*
 * A key passes through up to two handlers before the line edit acts on it: OnKeyDown gets the key
 * code, then OnKeyPress gets a single printable character, which it may replace. When Guard
 * returns false for either, the key is swallowed. Losing the focus to another widget also drops
 * the undo history.
 */
#include "widgets/edit.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include "widgets/application.h"

namespace widgets {

TEdit::TEdit(const QString& text, QWidget* parent) : QLineEdit(text, parent) { setFrame(true); }

void TEdit::keyPressEvent(QKeyEvent* event) {
  if (OnKeyDown) {
    // Return and Enter (keypad) both carry the key code 13.
    int key = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) ? kEnterKey
                                                                                : event->key();
    const bool ok = Application().Guard([&] { OnKeyDown(this, key, event->modifiers()); });
    if (!ok) {
      event->accept();
      return;
    }
  }
  const QString typed = event->text();
  if (OnKeyPress && typed.size() == 1 && typed[0].isPrint()) {
    QChar key = typed[0];
    if (!Application().Guard([&] { OnKeyPress(this, key); })) {
      event->accept();
      return;
    }
    // The new character travels in a second event, whose accepted flag is copied back because Qt
    // reads the original.
    if (key != typed[0]) {
      QKeyEvent replaced(event->type(), event->key(), event->modifiers(), QString(key),
                         event->isAutoRepeat(), ushort(event->count()));
      QLineEdit::keyPressEvent(&replaced);
      event->setAccepted(replaced.isAccepted());
      return;
    }
  }
  QLineEdit::keyPressEvent(event);
}

void TEdit::ForgetUndo() {
  if (!isUndoAvailable() && !isRedoAvailable()) return;
  const int cursor = cursorPosition();
  const int start = selectionStart();
  const int length = selectedText().size();
  // Setting the text clears the history; the same text changes nothing else.
  setText(text());
  if (length == 0) {
    setCursorPosition(cursor);
  } else if (cursor == start) {
    // A negative length leaves the cursor at the left end: 2 to 5 selected backwards becomes
    // setSelection(5, -3), cursor at 2.
    setSelection(start + length, -length);
  } else {
    setSelection(start, length);
  }
}

void TEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Opening a context menu or switching windows keeps the history.
  if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
    ForgetUndo();
}

void TEdit::mouseDoubleClickEvent(QMouseEvent* event) {
  QLineEdit::mouseDoubleClickEvent(event);
  Application().Guard([&] { Fire(OnDblClick, this); });
}

}  // namespace widgets
