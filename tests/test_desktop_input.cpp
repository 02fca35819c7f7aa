// The input rules of the desktop the layouts were drawn for: arrow keys on
// the bars, clicks over the whole rectangle of check boxes and radio
// buttons, Enter on the focused push button.
#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "scope/form_oscillo.h"
#include "support/app_recorder.h"
#include "test_oscillo_fixture.h"
#include "widgets/button.h"
#include "widgets/check_box.h"
#include "widgets/edit.h"
#include "widgets/form.h"
#include "widgets/group_box.h"
#include "widgets/radio_button.h"
#include "widgets/scroll_bar.h"
#include "widgets/track_bar.h"

using namespace widgets;

namespace {

class DesktopInput : public ::testing::Test {
 protected:
  void SetUp() override {
    form.resize(300, 300);
    form.OnClick = [this](QObject*) { ++formClicks; };
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  }
  AppRecorder recorder;
  TForm form;
  int formClicks = 0;
};

// Range -100..100 from 0, arrow step 3, page step 10: every key's move is
// told apart by its size and sign.
constexpr int kStart = 0, kMin = -100, kMax = 100, kArrow = 3, kPage = 10;

struct KeyCase {
  const char* name;
  Qt::Key key;
  int expected;  // position after the key, from kStart
};

// The desktop's scroll bar: Left and Up lower by the arrow step, Right and
// Down raise, on both orientations; the page and end keys as Qt has them.
const KeyCase kScrollBarKeys[] = {
    {"Left", Qt::Key_Left, kStart - kArrow},
    {"Up", Qt::Key_Up, kStart - kArrow},
    {"Right", Qt::Key_Right, kStart + kArrow},
    {"Down", Qt::Key_Down, kStart + kArrow},
    {"PageUp", Qt::Key_PageUp, kStart - kPage},
    {"PageDown", Qt::Key_PageDown, kStart + kPage},
    {"Home", Qt::Key_Home, kMin},
    {"End", Qt::Key_End, kMax},
};

template <typename Bar>
void CheckKeys(Bar& bar, const KeyCase* first, const KeyCase* last, const char* kind) {
  bar.SetParams(kStart, kMin, kMax);
  bar.SetSteps(kArrow, kPage);
  int changes = 0;
  bar.OnChange = [&](QObject*) { ++changes; };
  bar.show();
  bar.setFocus();
  for (const KeyCase* c = first; c != last; ++c) {
    SCOPED_TRACE(std::string(kind) + " × " + c->name);
    bar.SetPosition(kStart);
    changes = 0;
    QTest::keyClick(&bar, c->key);
    EXPECT_EQ(bar.Position(), c->expected);
    EXPECT_EQ(changes, 1) << "the key goes through the assignment and its OnChange";
  }
}

TEST_F(DesktopInput, ArrowKeysOnEveryKindOfScrollBar) {
  for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
    TScrollBar bar(orientation, form.Client());
    bar.setGeometry(10, 10, orientation == Qt::Horizontal ? 113 : 17,
                    orientation == Qt::Horizontal ? 17 : 165);
    CheckKeys(bar, std::begin(kScrollBarKeys), std::end(kScrollBarKeys),
              orientation == Qt::Horizontal ? "horizontal bar" : "vertical bar");
  }
}

TEST_F(DesktopInput, TrackBarLeftLowersAndRightRaises) {
  const KeyCase keys[] = {{"Left", Qt::Key_Left, kStart - kArrow},
                          {"Right", Qt::Key_Right, kStart + kArrow}};
  TTrackBar bar(form.Client());
  bar.setGeometry(10, 10, 83, 33);
  CheckKeys(bar, std::begin(keys), std::end(keys), "track bar");
}

// Where a click lands on a control 89 pixels wide inside a group box: on the
// indicator, on the caption, and on the blank part right of the caption.
struct Spot {
  const char* name;
  int x;
};
const Spot kSpots[] = {{"indicator", 6}, {"caption", 24}, {"blank right part", 84}};

TEST_F(DesktopInput, AClickAnywhereInACheckBoxTicksIt) {
  TGroupBox group(QStringLiteral("Tracking"), form.Client());
  group.setGeometry(0, 0, 200, 200);
  group.show();
  TCheckBox box(QStringLiteral("x1"), &group);
  box.setGeometry(10, 10, 89, 17);
  box.show();
  int clicks = 0;
  box.OnClick = [&](QObject*) { ++clicks; };
  bool expected = false;
  for (const Spot& spot : kSpots) {
    SCOPED_TRACE(spot.name);
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(spot.x, 8));
    expected = !expected;
    EXPECT_EQ(box.Checked(), expected);
    EXPECT_EQ(box.isChecked(), expected);
  }
  EXPECT_EQ(clicks, 3);
  EXPECT_EQ(formClicks, 0) << "no click reaches the form under the box";
}

TEST_F(DesktopInput, AClickAnywhereInARadioButtonSelectsIt) {
  TGroupBox group(QStringLiteral("Montage étudié :"), form.Client());
  group.setGeometry(0, 0, 200, 200);
  group.show();
  for (const Spot& spot : kSpots) {
    SCOPED_TRACE(spot.name);
    TRadioButton a(QStringLiteral("RC"), &group), b(QStringLiteral("RL"), &group);
    a.setGeometry(10, 10, 89, 17);
    b.setGeometry(10, 40, 89, 17);
    a.show();
    b.show();
    a.SetInitialChecked(true);
    int clicks = 0;
    b.OnClick = [&](QObject*) { ++clicks; };
    QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(spot.x, 8));
    EXPECT_TRUE(b.Checked());
    EXPECT_FALSE(a.Checked());
    EXPECT_EQ(clicks, 1);
  }
  EXPECT_EQ(formClicks, 0) << "no click reaches the form under the buttons";
}

// The same spots on the oscilloscope's own controls: on its bare form a
// click that a control does not take opens the about box.
using OscilloClicks = oscillo_test::OscilloTest;

TEST_F(OscilloClicks, ChannelBoxesAndTrackingControlsTakeClicksOverTheirWholeWidth) {
  struct Case {
    const char* name;
    int x;  // from the control's left
  };
  const Case spots[] = {{"indicator", 6}, {"caption", 30}, {"right of the caption", 80}};
  for (const Case& spot : spots) {
    SCOPED_TRACE(spot.name);
    const bool before = form->CheckBox_RI->Checked();
    QTest::mouseClick(form->CheckBox_RI, Qt::LeftButton, {}, QPoint(spot.x, 8));
    EXPECT_NE(form->CheckBox_RI->Checked(), before);
  }
  QTest::mouseClick(form->CheckBox_On, Qt::LeftButton, {}, QPoint(53, 8));
  EXPECT_TRUE(form->CheckBox_On->Checked()) << "CheckBox_On at 53 px";
  ASSERT_TRUE(form->RadioButton_RI->isEnabled());
  QTest::mouseClick(form->RadioButton_RI, Qt::LeftButton, {}, QPoint(78, 8));
  EXPECT_TRUE(form->RadioButton_RI->Checked()) << "RadioButton_RI at its right end";
  QTest::mouseClick(form->RadButSondeCour_x100, Qt::LeftButton, {}, QPoint(38, 8));
  EXPECT_TRUE(form->RadButSondeCour_x100->Checked()) << "x100 right of its caption";
  EXPECT_TRUE(recorder.messages.empty()) << "no about box";
}

// A focused push button: Enter presses it as the space key does; a value
// edit keeps Enter for itself.
TEST_F(DesktopInput, EnterAndSpacePressTheFocusedButton) {
  const struct {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } keys[] = {{"Space", Qt::Key_Space, {}},
              {"Return", Qt::Key_Return, {}},
              {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier}};
  TButton button(QStringLiteral("50"), form.Client());
  button.setGeometry(10, 10, 32, 17);
  button.show();
  int clicks = 0;
  button.OnClick = [&](QObject*) { ++clicks; };
  button.setFocus();
  for (const auto& k : keys) {
    SCOPED_TRACE(k.name);
    clicks = 0;
    QTest::keyClick(&button, k.key, k.modifiers);
    EXPECT_EQ(clicks, 1);
  }
}

TEST_F(DesktopInput, EnterInAnEditIsTheEditsOwn) {
  TButton button(QStringLiteral("50"), form.Client());
  button.setGeometry(10, 10, 32, 17);
  TEdit edit(QStringLiteral("100"), form.Client());
  edit.setGeometry(10, 40, 89, 24);
  button.show();
  edit.show();
  int clicks = 0, applied = 0;
  button.OnClick = [&](QObject*) { ++clicks; };
  edit.OnKeyDown = [&](QObject*, int& key, Qt::KeyboardModifiers) {
    if (key == TEdit::kEnterKey) ++applied;
  };
  button.setFocus();
  edit.setFocus();
  QTest::keyClick(&edit, Qt::Key_Return);
  EXPECT_EQ(applied, 1);
  EXPECT_EQ(clicks, 0) << "Enter in an edit presses no button";
}

}  // namespace
