/*
 * Exposes a QLineEdit as editable text, with reading, selecting, cursor moves and edits all
 * expressed as offsets into the text that shown() returns, so a masked field yields stars and not
 * its content. Calls that take a run check it against that text before touching the widget. Edits
 * pass from deleteText and insertText through replaceText to setText, which applies the read-only
 * and validator checks before the field changes.
 */
#include "widgets/accessible_line_edit.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QValidator>

namespace widgets {

AccessibleLineEdit::AccessibleLineEdit(QLineEdit* edit)
    : QAccessibleWidget(edit, QAccessible::EditableText) {}

QLineEdit* AccessibleLineEdit::edit() const { return static_cast<QLineEdit*>(widget()); }

QString AccessibleLineEdit::shown() const {
  switch (edit()->echoMode()) {
    case QLineEdit::Normal:
      return edit()->text();
    case QLineEdit::NoEcho:
      return {};
    case QLineEdit::Password:
    case QLineEdit::PasswordEchoOnEdit:
      break;
  }
  // One star per character keeps the length of the real text, so the edit's own cursor and
  // selection offsets also fit the masked one: "abc" reads "***". PasswordEchoOnEdit is starred as
  // well, even while the field is being typed in.
  return QString(edit()->text().size(), QLatin1Char('*'));
}

// Both ends may equal the length, and an empty run is allowed. For "abc", 3 to 3 is the place
// after the last character and passes, while 2 to 4 fails. A field that echoes nothing accepts
// only 0 to 0.
bool AccessibleLineEdit::inText(int startOffset, int endOffset) const {
  return 0 <= startOffset && startOffset <= endOffset && endOffset <= characterCount();
}

QAccessible::State AccessibleLineEdit::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  if (edit()->isReadOnly())
    state.readOnly = true;
  else
    state.editable = true;
  if (edit()->echoMode() != QLineEdit::Normal) state.passwordEdit = true;
  state.selectableText = true;
  return state;
}

QString AccessibleLineEdit::text(QAccessible::Text t) const {
  if (t == QAccessible::Value) return shown();
  QString text = QAccessibleWidget::text(t);
  if (text.isEmpty() && t == QAccessible::Description) {
    // The placeholder comes in only when no description was set, and "vide" only when there is no
    // placeholder either.
    text = edit()->placeholderText();
    // An empty read-out says so after its name: Orca reads nothing of an
    // empty text, and a listener would not know the field was reached.
    if (text.isEmpty() && edit()->isReadOnly() && edit()->text().isEmpty())
      text = QStringLiteral("vide");
  }
  return text;
}

void AccessibleLineEdit::setText(QAccessible::Text t, const QString& text) {
  if (t != QAccessible::Value) {
    QAccessibleWidget::setText(t, text);
    return;
  }
  if (edit()->isReadOnly()) return;
  QString checked = text;
  int position = 0;
  // QLineEdit::setText doesn't consult the validator, so it is asked here. Only Acceptable passes:
  // with a QIntValidator from 10 to 99, "5" is merely Intermediate and the field keeps its old
  // text. A validator may rewrite its argument, which is why checked is set below and not text.
  if (const QValidator* validator = edit()->validator();
      validator && validator->validate(checked, position) != QValidator::Acceptable)
    return;
  edit()->setText(checked);
}

void* AccessibleLineEdit::interface_cast(QAccessible::InterfaceType type) {
  // The caller turns the void pointer back into the interface it asked for. With several base
  // classes these sit at different addresses, so each branch must cast to that exact interface
  // first.
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  if (type == QAccessible::EditableTextInterface)
    return static_cast<QAccessibleEditableTextInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

bool AccessibleLineEdit::toldSelection() const {
  // A read-only field selects its text when Tab reaches it, for copying;
  // told, its value would be heard twice ("7,275 sélectionné" as the
  // selection changes, then with its name).
  return edit()->hasSelectedText() && !edit()->isReadOnly();
}

void AccessibleLineEdit::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = 0;
  // The offsets are already zeroed here, so a caller asking for a selection that isn't told reads
  // an empty run and not leftover values.
  if (selectionIndex != 0 || !toldSelection()) return;
  *startOffset = int(edit()->selectionStart());
  *endOffset = int(edit()->selectionEnd());
}

int AccessibleLineEdit::selectionCount() const { return toldSelection() ? 1 : 0; }

void AccessibleLineEdit::addSelection(int startOffset, int endOffset) {
  setSelection(0, startOffset, endOffset);
}

void AccessibleLineEdit::removeSelection(int selectionIndex) {
  if (selectionIndex == 0) edit()->deselect();
}

void AccessibleLineEdit::setSelection(int selectionIndex, int startOffset, int endOffset) {
  if (selectionIndex != 0 || !inText(startOffset, endOffset)) return;
  // QLineEdit takes a start and a length: 2 to 5 becomes start 2, length 3.
  edit()->setSelection(startOffset, endOffset - startOffset);
}

int AccessibleLineEdit::cursorPosition() const { return edit()->cursorPosition(); }

void AccessibleLineEdit::setCursorPosition(int position) {
  // Checked as an empty run, so the position after the last character is accepted.
  if (inText(position, position)) edit()->setCursorPosition(position);
}

QString AccessibleLineEdit::text(int startOffset, int endOffset) const {
  if (!inText(startOffset, endOffset)) return {};
  return shown().mid(startOffset, endOffset - startOffset);
}

int AccessibleLineEdit::characterCount() const { return int(shown().size()); }

QRect AccessibleLineEdit::characterRect(int offset) const {
  const QString text = shown();
  if (offset < 0 || offset > text.size()) return {};
  // The edit gives the place of its cursor only: the character's is found
  // from there with the text's advances. The cursor's rectangle is centred
  // on the cursor.
  const QRect cursor = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  const QFontMetrics metrics(edit()->font());
  const int cursorX = cursor.left() + cursor.width() / 2;
  // With characters 8 pixels wide, the cursor at offset 2 and cursorX 30, offset 4 gives 30 + 32 -
  // 16 = 46. Starting from the cursor's drawn place accounts for a long text scrolled sideways in
  // the field.
  const int x = cursorX + metrics.horizontalAdvance(text.left(offset)) -
                metrics.horizontalAdvance(text.left(edit()->cursorPosition()));
  // The offset after the last character is valid and gets a rectangle of zero width.
  const int width = offset < text.size() ? metrics.horizontalAdvance(text.mid(offset, 1)) : 0;
  return {edit()->mapToGlobal(QPoint(x, cursor.top())), QSize(width, cursor.height())};
}

int AccessibleLineEdit::offsetAtPoint(const QPoint& point) const {
  const QPoint local = edit()->mapFromGlobal(point);
  // cursorPositionAt gives a nearby cursor position even for a point off the text, so points
  // outside the field are turned away first.
  if (!edit()->rect().contains(local)) return -1;
  return edit()->cursorPositionAt(local);
}

void AccessibleLineEdit::scrollToSubstring(int startIndex, int endIndex) {
  if (!inText(startIndex, endIndex)) return;
  // Showing the end, then the start, brings the whole run in view when it fits.
  edit()->setCursorPosition(endIndex);
  edit()->setCursorPosition(startIndex);
}

void AccessibleLineEdit::deleteText(int startOffset, int endOffset) {
  replaceText(startOffset, endOffset, QString());
}

void AccessibleLineEdit::insertText(int offset, const QString& text) {
  replaceText(offset, offset, text);
}

void AccessibleLineEdit::replaceText(int startOffset, int endOffset, const QString& text) {
  if (edit()->isReadOnly() || edit()->echoMode() != QLineEdit::Normal ||
      !inText(startOffset, endOffset))
    return;
  // The whole new text goes through setText, so the validator judges the result and not just the
  // inserted piece: in "7,25", replacing 2 to 4 with "5" submits "7,5". Masked fields were refused
  // above, so the offsets here always refer to the real text.
  setText(QAccessible::Value, edit()->text().replace(startOffset, endOffset - startOffset, text));
}

}  // namespace widgets
