#pragma once

#include <QAccessibleWidget>

#include "widgets/text_segments.h"

class QLineEdit;

namespace widgets {

/// A line edit or read-only field as an assistive technology reads it: its
/// text by characters, words, sentences, lines or whole, answered at every
/// offset (Qt's own answer never returns for a word at the end of a line
/// edit), and its attributes as one run over the whole text (Qt's empty runs
/// make Orca drop the last character of the field). Used for every line
/// edit of the process, Qt's dialogs' included.
class AccessibleLineEdit : public QAccessibleWidget,
                           public SegmentedText,
                           public QAccessibleEditableTextInterface {
 public:
  explicit AccessibleLineEdit(QLineEdit* edit);

  QAccessible::State state() const override;
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text t, const QString& text) override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  // Text.
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  int selectionCount() const override;
  void addSelection(int startOffset, int endOffset) override;
  void removeSelection(int selectionIndex) override;
  void setSelection(int selectionIndex, int startOffset, int endOffset) override;
  int cursorPosition() const override;
  void setCursorPosition(int position) override;
  QString text(int startOffset, int endOffset) const override;
  int characterCount() const override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int startIndex, int endIndex) override;

  // Editing.
  void deleteText(int startOffset, int endOffset) override;
  void insertText(int offset, const QString& text) override;
  void replaceText(int startOffset, int endOffset, const QString& text) override;

 protected:
  QString ReadText() const override { return shown(); }

 private:
  QLineEdit* edit() const;
  /// The text as the field shows it: a password as stars, nothing when it
  /// echoes nothing.
  QString shown() const;
  /// Whether the selection is told: not a read-only field's.
  bool toldSelection() const;
  /// Whether the run from start to end lies in the text.
  bool inText(int startOffset, int endOffset) const;
};

}  // namespace widgets
