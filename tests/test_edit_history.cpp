// What a value edit keeps of what was typed into it: once an entry is
// applied, refused or not, or left for another control, its undo history is
// gone and the text, cursor and selection stay as they were.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFocusEvent>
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
  if (GetParam().refused) {
    EXPECT_EQ(edit->text(), pasted);
  }
  EXPECT_FALSE(edit->isUndoAvailable());
  EXPECT_FALSE(edit->isRedoAvailable());
}

INSTANTIATE_TEST_SUITE_P(Entries, AppliedEntryTest, ::testing::ValuesIn(kAppliedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A paste left without applying it: the history goes when another control
// takes the focus, and stays for a context menu or another window.
struct LeftCase {
  const char* name;
  Qt::FocusReason reason;
  bool kept;
};

void PrintTo(const LeftCase& c, std::ostream* os) { *os << c.name; }

class LeftEntryTest : public MainWindowTest, public ::testing::WithParamInterface<LeftCase> {};

TEST_P(LeftEntryTest, FocusElsewhereForgetsTheHistory) {
  widgets::TEdit* edit = form->Edit_Valeur_E;
  driver::PasteInto(edit, texts::MixedScripts(5000));
  ASSERT_TRUE(edit->isUndoAvailable());
  const QString pasted = edit->text();
  QFocusEvent out(QEvent::FocusOut, GetParam().reason);
  QCoreApplication::sendEvent(edit, &out);
  EXPECT_EQ(edit->isUndoAvailable(), GetParam().kept);
  EXPECT_EQ(edit->text(), pasted);
  EXPECT_TRUE(recorder.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, LeftEntryTest,
    ::testing::Values(LeftCase{"Mouse", Qt::MouseFocusReason, false},
                      LeftCase{"Tab", Qt::TabFocusReason, false},
                      LeftCase{"Other", Qt::OtherFocusReason, false},
                      LeftCase{"ContextMenu", Qt::PopupFocusReason, true},
                      LeftCase{"AnotherWindow", Qt::ActiveWindowFocusReason, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A click on a unit of another component, as a user leaves a paste.
class UnitClickTest : public MainWindowTest {};

TEST_F(UnitClickTest, ClickOnAnotherUnitForgetsTheHistory) {
  widgets::TEdit* edit = form->Edit_Valeur_E;
  driver::PasteInto(edit, texts::Digits(5000));
  ASSERT_TRUE(edit->isUndoAvailable());
  widgets::TRadioButton* unit =
      form->RadioButton_kiloOhm->isChecked() ? form->RadioButton_Ohm : form->RadioButton_kiloOhm;
  driver::ClickIndicator(unit);
  EXPECT_FALSE(edit->isUndoAvailable());
  EXPECT_EQ(edit->text(), texts::Digits(5000));
}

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
