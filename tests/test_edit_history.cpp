// What a value edit keeps of what was typed into it: once an entry is
// applied, refused or not, its undo history is gone and the text, cursor and
// selection stay as they were.
#include <gtest/gtest.h>

#include <QTest>
#include <ostream>

#include "support/long_texts.h"
#include "test_main_window_driver.h"
#include "widgets/edit.h"
#include "widgets/radio_button.h"

namespace {

struct AppliedCase {
  const char* name;
  QString pasted;
  bool refused;  // not a number: the edit keeps it
  bool byUnit;   // a unit button applies it, else Return
};

void PrintTo(const AppliedCase& c, std::ostream* os) { *os << c.name; }

const AppliedCase kAppliedCases[] = {
    {"RefusedLongPasteByReturn", texts::MixedScripts(20000), true, false},
    {"RefusedLongPasteByUnit", texts::MixedScripts(20000), true, true},
    {"RefusedDigitsByReturn", texts::Digits(30000), true, false},
    {"RefusedWordByUnit", QStringLiteral("abc"), true, true},
    {"AcceptedByReturn", QStringLiteral("150"), false, false},
    {"AcceptedByUnit", QStringLiteral("2,5"), false, true},
};

class AppliedEntryTest : public MainWindowTest,
                         public ::testing::WithParamInterface<AppliedCase> {};

TEST_P(AppliedEntryTest, LeavesNoUndoHistory) {
  widgets::TEdit* edit = form->Edit_Valeur_R;
  driver::PasteInto(edit, GetParam().pasted);
  ASSERT_TRUE(edit->isUndoAvailable());
  const QString pasted = edit->text();
  if (GetParam().byUnit) {
    widgets::TRadioButton* unit =
        form->RadioButton_kiloOhm->isChecked() ? form->RadioButton_Ohm : form->RadioButton_kiloOhm;
    driver::ClickIndicator(unit);
  } else {
    driver::PressEnter(edit);
  }
  EXPECT_EQ(recorder.errors.size(), GetParam().refused ? 1u : 0u);
  if (GetParam().refused) EXPECT_EQ(edit->text(), pasted);
  EXPECT_FALSE(edit->isUndoAvailable());
  EXPECT_FALSE(edit->isRedoAvailable());
}

INSTANTIATE_TEST_SUITE_P(Entries, AppliedEntryTest, ::testing::ValuesIn(kAppliedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The history forgotten directly, with the cursor and a selection made
// either way.
struct ForgetCase {
  const char* name;
  int from;    // where the selection starts, or the cursor when it is empty
  int length;  // negative: made from right to left, the cursor at its start
};

void PrintTo(const ForgetCase& c, std::ostream* os) { *os << c.name; }

class ForgetUndoTest : public ::testing::TestWithParam<ForgetCase> {};

TEST_P(ForgetUndoTest, KeepsTextCursorAndSelection) {
  widgets::TEdit edit(QString(), nullptr);
  QTest::keyClicks(&edit, QStringLiteral("1234567"));
  ASSERT_TRUE(edit.isUndoAvailable());
  const ForgetCase& c = GetParam();
  if (c.length == 0) {
    edit.setCursorPosition(c.from);
  } else {
    edit.setSelection(c.from, c.length);
  }
  const int cursor = edit.cursorPosition();
  const int start = edit.selectionStart();
  const QString selected = edit.selectedText();
  edit.ForgetUndo();
  EXPECT_EQ(edit.text(), QStringLiteral("1234567"));
  EXPECT_FALSE(edit.isUndoAvailable());
  EXPECT_EQ(edit.cursorPosition(), cursor);
  EXPECT_EQ(edit.selectionStart(), start);
  EXPECT_EQ(edit.selectedText(), selected);
}

INSTANTIATE_TEST_SUITE_P(Positions, ForgetUndoTest,
                         ::testing::Values(ForgetCase{"CursorInside", 3, 0},
                                           ForgetCase{"CursorAtStart", 0, 0},
                                           ForgetCase{"SelectedRightward", 2, 3},
                                           ForgetCase{"SelectedLeftward", 5, -3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
