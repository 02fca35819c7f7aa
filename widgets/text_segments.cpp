#include "widgets/text_segments.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <vector>

namespace widgets {

namespace {

/// Offsets where the segments of a boundary type start, from 0, strictly
/// increasing, and the length last.
std::vector<int> SegmentStarts(const QString& text, QAccessible::TextBoundaryType boundary) {
  const int length = int(text.size());
  std::vector<int> starts{0};
  auto add = [&starts](int offset) {
    if (offset > starts.back()) starts.push_back(offset);
  };
  auto addFound = [&](QTextBoundaryFinder::BoundaryType type, bool itemsOnly) {
    QTextBoundaryFinder finder(type, text);
    // Each step moves forwards or gives -1 at the end: the loop ends by the
    // length of the text.
    for (qsizetype offset = finder.toNextBoundary(); offset > 0 && offset < length;
         offset = finder.toNextBoundary()) {
      constexpr auto kItemEdges = QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem;
      if (!itemsOnly || (finder.boundaryReasons() & kItemEdges)) add(int(offset));
    }
  };
  switch (boundary) {
    case QAccessible::CharBoundary:
      addFound(QTextBoundaryFinder::Grapheme, false);
      break;
    case QAccessible::WordBoundary:
      addFound(QTextBoundaryFinder::Word, true);
      break;
    case QAccessible::SentenceBoundary:
      addFound(QTextBoundaryFinder::Sentence, false);
      break;
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary:
      for (int i = 0; i < length; ++i)
        if (text[i] == QLatin1Char('\n') || text[i] == QChar::ParagraphSeparator) add(i + 1);
      break;
    case QAccessible::NoBoundary:
      break;
  }
  add(length);
  return starts;
}

}  // namespace

TextRange TextSegment(const QString& text, int offset, QAccessible::TextBoundaryType boundary,
                      SegmentPlace place) {
  const int length = int(text.size());
  if (offset < 0 || offset > length) return {};
  if (length == 0) return {0, 0};
  const std::vector<int> starts = SegmentStarts(text, boundary);
  // starts holds at least 0 and the length: segment i runs from starts[i]
  // to starts[i + 1].
  const auto last = std::ptrdiff_t(starts.size()) - 2;
  std::ptrdiff_t index =
      std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin() - 1;
  if (offset == length) {
    // No character lies at the end; any other segment there is the last.
    if (boundary == QAccessible::CharBoundary) {
      if (place == SegmentPlace::Before) return {starts[last], length};
      return {length, length};
    }
    index = last;
  }
  switch (place) {
    case SegmentPlace::At:
      return {starts[index], starts[index + 1]};
    case SegmentPlace::Before:
      if (index == 0) return {0, 0};
      return {starts[index - 1], starts[index]};
    case SegmentPlace::After:
      if (index == last) return {length, length};
      return {starts[index + 1], starts[index + 2]};
  }
  return {};
}

namespace {

// The offset that stands for the cursor's, as Qt's bridges pass it.
constexpr int kCursorOffset = -2;

}  // namespace

QString SegmentedText::Segment(int offset, QAccessible::TextBoundaryType boundaryType,
                               SegmentPlace place, int* startOffset, int* endOffset) const {
  const QString text = ReadText();
  if (offset == kCursorOffset) offset = cursorPosition();
  const TextRange range = TextSegment(text, offset, boundaryType, place);
  *startOffset = range.start;
  *endOffset = range.end;
  if (range.start < 0) return {};
  return text.mid(range.start, range.end - range.start);
}

QString SegmentedText::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                        int* startOffset, int* endOffset) const {
  return Segment(offset, boundaryType, SegmentPlace::Before, startOffset, endOffset);
}

QString SegmentedText::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                       int* startOffset, int* endOffset) const {
  return Segment(offset, boundaryType, SegmentPlace::After, startOffset, endOffset);
}

QString SegmentedText::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                    int* startOffset, int* endOffset) const {
  return Segment(offset, boundaryType, SegmentPlace::At, startOffset, endOffset);
}

QString SegmentedText::attributes(int offset, int* startOffset, int* endOffset) const {
  const int length = int(ReadText().size());
  if (offset == kCursorOffset) offset = cursorPosition();
  if (offset < 0 || offset > length) {
    *startOffset = *endOffset = -1;
    return {};
  }
  // One font and colour for the whole text: one run, with no attribute
  // beyond the defaults.
  *startOffset = 0;
  *endOffset = length;
  return {};
}

}  // namespace widgets
