// What an assistive technology reads of a field's text through
// QAccessibleTextInterface: every boundary type at every offset, the end and
// an empty text included, answers with the segment's range; the attributes
// come as one run over the whole text; the program's fields and the line
// edits of Qt's own dialogs answer alike.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <functional>
#include <span>
#include <vector>

#include "test_main_window_driver.h"
#include "widgets/accessibility.h"
#include "widgets/text_segments.h"

namespace {

using B = QAccessible::TextBoundaryType;
using widgets::SegmentPlace;
using widgets::TextRange;

constexpr B kBoundaries[] = {B::CharBoundary, B::WordBoundary,      B::SentenceBoundary,
                             B::LineBoundary, B::ParagraphBoundary, B::NoBoundary};

/// A text with the offsets where its segments start, worked out by hand
/// from Unicode's segmentation rules: characters, words (a word, or what
/// lies between two words), sentences. Lines and paragraphs are the whole
/// text in these one-line texts.
struct TextCase {
  const char* name;
  const char* text;
  std::vector<int> words;
  std::vector<int> sentences;
};

const TextCase kTexts[] = {
    {"Empty", "", {}, {}},
    {"Zero", "0", {0}, {0}},
    // "-" is no word; the comma between digits stays inside the number.
    {"NegativeConstant", "-57,275", {0, 1}, {0}},
    {"SmallConstant", "0,000454545", {0}, {0}},
    // A number followed by a letter is one word; the minus sign stands alone.
    {"Scientific", "4,55E-7", {0, 5, 6}, {0}},
    {"AccentedWord", "Résistance", {0}, {0}},
    // Qt's word rules end a word at a full stop between letters.
    {"FileName", "oscilloscope.png", {0, 12, 13}, {0}},
    {"TwoSentences",
     "R = 220 Ω. Constante RC : 0,022 s.",
     {0, 1, 4, 7, 8, 9, 11, 20, 21, 23, 26, 31, 32, 33},
     {0, 11}},
};

/// The starts of a case's segments for a boundary type, each text char one
/// character (none of these texts has a combined character).
std::vector<int> Starts(const TextCase& c, B boundary) {
  const int length = int(QString::fromUtf8(c.text).size());
  if (length == 0) return {0};
  std::vector<int> starts;
  switch (boundary) {
    case B::CharBoundary:
      for (int i = 0; i < length; ++i) starts.push_back(i);
      break;
    case B::WordBoundary:
      starts = c.words;
      break;
    case B::SentenceBoundary:
      starts = c.sentences;
      break;
    case B::LineBoundary:
    case B::ParagraphBoundary:
    case B::NoBoundary:
      starts = {0};
      break;
  }
  starts.push_back(length);
  return starts;
}

/// The expected range, read off the hand-made starts: the segment holding
/// the offset (at the end, the last one, or for characters the empty run
/// there), the one before it or the one after it.
TextRange Expected(const std::vector<int>& starts, int offset, bool characters,
                   SegmentPlace place) {
  const int length = starts.back();
  if (length == 0) return {0, 0};
  int index = 0;
  for (size_t i = 0; i + 1 < starts.size(); ++i)
    if (starts[i] <= offset) index = int(i);
  const int segments = int(starts.size()) - 1;
  TextRange at{starts[index], starts[index + 1]};
  if (offset == length && characters) at = {length, length};
  switch (place) {
    case SegmentPlace::At:
      return at;
    case SegmentPlace::Before: {
      if (at.start == 0) return {0, 0};
      int before = 0;
      while (starts[before + 1] < at.start) ++before;
      return {starts[before], at.start};
    }
    case SegmentPlace::After: {
      if (at.end == length) return {length, length};
      int after = 0;
      while (starts[after] < at.end) ++after;
      return {at.end, after < segments ? starts[after + 1] : length};
    }
  }
  return {};
}

/// Asks an interface as an assistive technology would.
TextRange Ask(QAccessibleTextInterface* text, int offset, B boundary, SegmentPlace place,
              QString* got) {
  TextRange range;
  switch (place) {
    case SegmentPlace::Before:
      *got = text->textBeforeOffset(offset, boundary, &range.start, &range.end);
      break;
    case SegmentPlace::At:
      *got = text->textAtOffset(offset, boundary, &range.start, &range.end);
      break;
    case SegmentPlace::After:
      *got = text->textAfterOffset(offset, boundary, &range.start, &range.end);
      break;
  }
  return range;
}

std::string Trace(const TextCase& c, B boundary, int offset, SegmentPlace place) {
  return std::string(c.name) + " boundary " + std::to_string(int(boundary)) + " offset " +
         std::to_string(offset) + " place " + std::to_string(int(place));
}

/// Every boundary type at every offset of a case's text, through `ask`.
using Asker = std::function<TextRange(int offset, B boundary, SegmentPlace place, QString* got)>;
void ExpectSegmentsOf(const TextCase& c, const Asker& ask) {
  const QString text = QString::fromUtf8(c.text);
  for (B boundary : kBoundaries) {
    const std::vector<int> starts = Starts(c, boundary);
    for (int offset = 0; offset <= text.size(); ++offset) {
      for (SegmentPlace place : {SegmentPlace::Before, SegmentPlace::At, SegmentPlace::After}) {
        SCOPED_TRACE(Trace(c, boundary, offset, place));
        QString got;
        const TextRange range = ask(offset, boundary, place, &got);
        const TextRange expected = Expected(starts, offset, boundary == B::CharBoundary, place);
        EXPECT_EQ(range.start, expected.start);
        EXPECT_EQ(range.end, expected.end);
        EXPECT_EQ(got, text.mid(expected.start, expected.end - expected.start));
      }
    }
    // Outside the text nothing is found.
    for (int offset : {-1, int(text.size()) + 1}) {
      QString got = QStringLiteral("?");
      const TextRange range = ask(offset, boundary, SegmentPlace::At, &got);
      EXPECT_EQ(range, (TextRange{-1, -1})) << c.name << " offset " << offset;
      EXPECT_TRUE(got.isEmpty());
    }
  }
}

/// Every case through the text interface of a field given its text.
void ExpectEverySegment(const std::function<QAccessibleTextInterface*(const QString&)>& field,
                        std::span<const TextCase> cases = kTexts) {
  for (const TextCase& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    QAccessibleTextInterface* iface = field(text);
    ASSERT_NE(iface, nullptr) << c.name;
    ASSERT_EQ(iface->characterCount(), text.size()) << c.name;
    ExpectSegmentsOf(c, [iface](int offset, B boundary, SegmentPlace place, QString* got) {
      return Ask(iface, offset, boundary, place, got);
    });
    // One run of attributes covers every offset, the end included.
    for (int offset = 0; offset <= text.size(); ++offset) {
      int start = -5, end = -5;
      EXPECT_TRUE(iface->attributes(offset, &start, &end).isEmpty());
      EXPECT_EQ(start, 0) << c.name << " offset " << offset;
      EXPECT_EQ(end, text.size()) << c.name << " offset " << offset;
    }
  }
}

TEST(TextSegments, EveryBoundaryAtEveryOffset) {
  for (const TextCase& c : kTexts) {
    const QString text = QString::fromUtf8(c.text);
    ExpectSegmentsOf(c, [&text](int offset, B boundary, SegmentPlace place, QString* got) {
      const TextRange range = widgets::TextSegment(text, offset, boundary, place);
      *got = range.start >= 0 ? text.mid(range.start, range.end - range.start) : QString();
      return range;
    });
  }
}

/// A few answers as a screen reader uses them, written out.
TEST(TextSegments, WordsAtTheEndAndAtTheStart) {
  const QString resistance = QStringLiteral("Résistance");
  EXPECT_EQ(widgets::TextSegment(resistance, 10, B::WordBoundary, SegmentPlace::At),
            (TextRange{0, 10}));
  EXPECT_EQ(widgets::TextSegment(resistance, 10, B::WordBoundary, SegmentPlace::After),
            (TextRange{10, 10}));
  EXPECT_EQ(widgets::TextSegment(resistance, 0, B::WordBoundary, SegmentPlace::Before),
            (TextRange{0, 0}));
  EXPECT_EQ(widgets::TextSegment(resistance, 10, B::CharBoundary, SegmentPlace::Before),
            (TextRange{9, 10}));
  const QString constant = QStringLiteral("-57,275");
  EXPECT_EQ(widgets::TextSegment(constant, 7, B::WordBoundary, SegmentPlace::Before),
            (TextRange{0, 1}));
  EXPECT_EQ(widgets::TextSegment(constant, 0, B::WordBoundary, SegmentPlace::After),
            (TextRange{1, 7}));
}

class AccessibleText : public MainWindowTest {
 protected:
  static QAccessibleTextInterface* TextOf(QWidget* field) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(field);
    return iface ? iface->textInterface() : nullptr;
  }
};

TEST_F(AccessibleText, ValueFieldsAnswerEveryBoundaryAtEveryOffset) {
  ExpectEverySegment([&](const QString& text) {
    form->Edit_Valeur_R->setText(text);
    return TextOf(form->Edit_Valeur_R);
  });
}

TEST_F(AccessibleText, ReadOutFieldsAnswerEveryBoundaryAtEveryOffset) {
  ExpectEverySegment([&](const QString& text) {
    form->Edit_Constante_C2->setText(text);
    return TextOf(form->Edit_Constante_C2);
  });
}

TEST_F(AccessibleText, QtsOwnLineEditsAnswerAlike) {
  QLineEdit plain;
  ExpectEverySegment([&](const QString& text) {
    plain.setText(text);
    return TextOf(&plain);
  });
  // The file name field of Qt's own save dialog.
  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.selectFile(QStringLiteral("oscilloscope.png"));
  const QList<QLineEdit*> edits = dialog.findChildren<QLineEdit*>();
  ASSERT_FALSE(edits.isEmpty());
  for (QLineEdit* edit : edits) {
    QAccessibleTextInterface* text = TextOf(edit);
    ASSERT_NE(text, nullptr);
    const int end = text->characterCount();
    int start = -5, stop = -5;
    const QString word = text->textAtOffset(end, B::WordBoundary, &start, &stop);
    EXPECT_EQ(stop, end);
    EXPECT_EQ(word, edit->text().mid(start, stop - start));
  }
}

TEST_F(AccessibleText, SpinBoxesOfQtsDialogsAnswerEveryBoundaryAtEveryOffset) {
  // The print dialog's counts: a spin box reads its text from its line edit.
  QSpinBox copies;
  copies.setRange(0, 1000000);
  const TextCase counts[] = {{"One", "1", {0}, {0}}, {"Hundred", "100", {0}, {0}}};
  ExpectEverySegment(
      [&](const QString& text) {
        copies.setValue(text.toInt());
        return TextOf(&copies);
      },
      counts);
}

TEST_F(AccessibleText, ADropDownListGivesItsChoiceAsTextAndSpeaksAChange) {
  // The save dialog's scale: a list with a buddy label.
  QWidget window;
  auto* label = new QLabel(QStringLiteral("Échelle :"), &window);
  auto* scale = new QComboBox(&window);
  label->setBuddy(scale);
  for (const char* item : {"× 1 (401 × 321 pixels)", "× 2 (802 × 642 pixels)"})
    scale->addItem(QString::fromUtf8(item));
  scale->move(0, 30);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  scale->setFocus();
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(scale);
  ASSERT_NE(iface, nullptr);
  EXPECT_EQ(iface->role(), QAccessible::ComboBox);
  ASSERT_EQ(iface->childCount(), 1);
  EXPECT_EQ(iface->child(0)->object(), static_cast<QObject*>(scale->view()));
  QAccessibleTextInterface* text = iface->textInterface();
  ASSERT_NE(text, nullptr);
  QStringList spoken;
  widgets::SetAccessibilityObserver([&](QObject* notice, QAccessible::Event event) {
    if (event == QAccessible::ObjectShow)
      spoken << QAccessible::queryAccessibleInterface(notice)->text(QAccessible::Name);
  });
  // The first choice is already the current one: no change, nothing said.
  const struct {
    int index;
    bool changed;
  } choices[] = {{0, false}, {1, true}, {0, true}};
  for (const auto& [index, changed] : choices) {
    SCOPED_TRACE(index);
    spoken.clear();
    scale->setCurrentIndex(index);
    EXPECT_EQ(text->text(0, text->characterCount()), scale->itemText(index));
    EXPECT_EQ(iface->text(QAccessible::Value), scale->itemText(index));
    int start = -5, end = -5;
    EXPECT_EQ(text->textAtOffset(text->characterCount(), B::LineBoundary, &start, &end),
              scale->itemText(index));
    EXPECT_EQ(spoken, changed ? QStringList{scale->itemText(index)} : QStringList{});
  }
  widgets::SetAccessibilityObserver({});
  // The label still tells what the list is.
  bool labelled = false;
  for (const auto& [other, relation] : iface->relations(QAccessible::Label))
    labelled |= other->object() == label;
  EXPECT_TRUE(labelled);
}

TEST_F(AccessibleText, FieldsGiveTheirWholeValueAndStates) {
  struct Row {
    widgets::TEdit* field;
    bool readOnly;
  };
  for (const Row& row : {Row{form->Edit_Valeur_R, false}, Row{form->Edit_Coeff_w0, true},
                         Row{form->Edit_Alpha, true}}) {
    SCOPED_TRACE(row.field->objectName().toStdString());
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(row.field);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::EditableText);
    EXPECT_EQ(iface->text(QAccessible::Value), row.field->text());
    EXPECT_EQ(bool(iface->state().readOnly), row.readOnly);
    EXPECT_EQ(bool(iface->state().editable), !row.readOnly);
    QAccessibleTextInterface* text = iface->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(0, text->characterCount()), row.field->text());
  }
  // A read-only field takes no text from an assistive technology.
  QAccessibleInterface* readOut = QAccessible::queryAccessibleInterface(form->Edit_Coeff_w0);
  const QString before = form->Edit_Coeff_w0->text();
  readOut->editableTextInterface()->insertText(0, QStringLiteral("9"));
  EXPECT_EQ(form->Edit_Coeff_w0->text(), before);
}

TEST_F(AccessibleText, CharactersLieLeftToRightInTheField) {
  form->Edit_Valeur_R->setText(QStringLiteral("0,000454545"));
  QAccessibleTextInterface* text = TextOf(form->Edit_Valeur_R);
  ASSERT_NE(text, nullptr);
  const QRect field(form->Edit_Valeur_R->mapToGlobal(QPoint(0, 0)), form->Edit_Valeur_R->size());
  int previousLeft = -1;
  for (int offset = 0; offset < text->characterCount(); ++offset) {
    const QRect r = text->characterRect(offset);
    SCOPED_TRACE(offset);
    EXPECT_GT(r.width(), 0);
    EXPECT_GT(r.left(), previousLeft);
    EXPECT_TRUE(field.intersects(r));
    previousLeft = r.left();
    // The point in the middle of a character is read back as its offset or
    // the next one, the cursor's places on either side of it.
    const int back = text->offsetAtPoint(r.center());
    EXPECT_TRUE(back == offset || back == offset + 1) << back;
  }
}

}  // namespace
