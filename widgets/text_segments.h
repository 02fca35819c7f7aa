#pragma once

#include <QAccessible>
#include <QString>

namespace widgets {

/// A run of a text, from its first offset up to, but not including, its end.
struct TextRange {
  int start = -1;
  int end = -1;
  friend bool operator==(const TextRange&, const TextRange&) = default;
};

/// Which segment of a text an assistive technology asks for: the one before,
/// the one at or the one after an offset.
enum class SegmentPlace { Before, At, After };

/// The segment of `text` at, before or after `offset` for a boundary type,
/// as an assistive technology asks for it. Every offset from 0 to the length
/// has an answer, the end included: the last segment (for characters, the
/// empty run at the end, where no character is). An offset outside the text
/// gives { -1, -1 }; no segment before the first or after the last gives the
/// empty run at the start or the end. Words are the runs between word
/// boundaries (a word, or what lies between two), sentences and characters
/// those of Unicode's text segmentation, lines and paragraphs end after each
/// line break.
///
/// Written here because Qt's own answer for line edits never returns for a
/// word asked at the end of the text.
TextRange TextSegment(const QString& text, int offset, QAccessible::TextBoundaryType boundary,
                      SegmentPlace place);

/// The reading half of a text interface over the text a control shows: the
/// segments at, before and after every offset (the cursor's, -2, included)
/// and one run of attributes over the whole text, the defaults.
class SegmentedText : public QAccessibleTextInterface {
 public:
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                           int* endOffset) const override;
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                          int* endOffset) const override;
  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                       int* endOffset) const override;
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

 protected:
  /// The text as the control shows it.
  virtual QString ReadText() const = 0;

 private:
  QString Segment(int offset, QAccessible::TextBoundaryType boundaryType, SegmentPlace place,
                  int* startOffset, int* endOffset) const;
};

}  // namespace widgets
