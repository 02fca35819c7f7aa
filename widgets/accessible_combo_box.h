#pragma once

#include <QAccessibleWidget>

#include "widgets/text_segments.h"

class QComboBox;

namespace widgets {

/// A drop-down list that is not editable (the save dialog's scale, Qt's
/// dialogs' folder and type lists): Qt's own interface, plus its current
/// choice as a read-only text, which is where Orca looks for a list's value
/// (Qt 6.4 gives none, and Orca said "Échelle : liste déroulante." alone).
/// A choice changed from the keyboard while the list is closed is spoken.
class AccessibleComboBox : public QAccessibleWidget, public SegmentedText {
 public:
  explicit AccessibleComboBox(QComboBox* box);

  QAccessible::State state() const override;
  QString text(QAccessible::Text t) const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QStringList actionNames() const override;
  void doAction(const QString& actionName) override;
  QStringList keyBindingsForAction(const QString& actionName) const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  // The current choice as text.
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

 protected:
  QString ReadText() const override;

 private:
  QComboBox* box() const;
};

}  // namespace widgets
