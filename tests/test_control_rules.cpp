// The event rules of the controls, which every handler relies on.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWidget>
#include <stdexcept>

#include "model/errors.h"
#include "model/program_info.h"
#include "support/app_recorder.h"
#include "widgets/button.h"
#include "widgets/check_box.h"
#include "widgets/edit.h"
#include "widgets/form.h"
#include "widgets/group_box.h"
#include "widgets/image.h"
#include "widgets/label.h"
#include "widgets/radio_button.h"
#include "widgets/scroll_bar.h"
#include "widgets/track_bar.h"

using namespace widgets;

namespace {

// Gives the tests a shown parent window and a recorder for error boxes. The controls are locals of
// the test bodies, so they are destroyed, and leave their parent, before the window goes.
class ControlRules : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(400, 400);
    window.show();
    // Mouse and key events need a window that is really on screen. Being fatal, a failed wait
    // skips the test body.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  QWidget window;
  AppRecorder recorder;
};

// The parameters of SetParams are position, minimum and maximum. Clamping comes before the
// comparison with the current position: 5000 becomes 1000 and counts as a change, but a later 1000
// doesn't. Handlers that assign positions to each other rely on this to come to rest.
TEST_F(ControlRules, ScrollBarAssignmentClampsAndRunsHandlerOnlyOnChange) {
  TScrollBar bar(Qt::Vertical, &window);
  bar.SetParams(-500, -1000, 1000);
  int changes = 0;
  bar.OnChange = [&](QObject* sender) {
    EXPECT_EQ(sender, &bar);
    ++changes;
  };

  bar.SetPosition(-500);
  EXPECT_EQ(changes, 0) << "assigning the current position runs nothing";

  bar.SetPosition(5000);
  EXPECT_EQ(bar.Position(), 1000);
  EXPECT_EQ(bar.value(), 1000);
  EXPECT_EQ(changes, 1);

  bar.SetPosition(1000);
  EXPECT_EQ(changes, 1) << "a clamped assignment equal to the position runs nothing";

  bar.SetPosition(-99999);
  EXPECT_EQ(bar.Position(), -1000);
  EXPECT_EQ(changes, 2);
}

// The new position is stored before the handler runs, and a nested assignment finishes inside the
// outer one. Setting 0 records 0, the nested run records -1 twice, and the outer run then reads -1
// as well, giving 0, -1, -1, -1. Code after a nested assignment must therefore read the position
// again.
TEST_F(ControlRules, ScrollBarHandlerRunsBeforeTheAssignmentReturns) {
  TScrollBar bar(Qt::Vertical, &window);
  bar.SetParams(-100, -1000, 0);
  std::vector<int> seen;
  bar.OnChange = [&](QObject*) {
    seen.push_back(bar.Position());
    if (bar.Position() == 0) bar.SetPosition(-1);  // nested, runs to its end first
    seen.push_back(bar.Position());
  };
  bar.SetPosition(0);
  EXPECT_EQ(seen, (std::vector<int>{0, -1, -1, -1}));
  EXPECT_EQ(bar.Position(), -1);
  EXPECT_EQ(bar.value(), -1);
}

// Slider actions and real clicks must reach OnChange like an assignment in code. The steps add up:
// -100000 - 1 = -100001, + 10 = -99991, and the arrow click + 1 = -99990.
TEST_F(ControlRules, ScrollBarUserActionsGoThroughTheAssignment) {
  TScrollBar bar(Qt::Vertical, &window);
  bar.setGeometry(10, 10, 17, 200);
  bar.show();
  bar.SetParams(-100000, -1000000, 0);
  bar.SetSteps(1, 10);
  std::vector<int> positions;
  bar.OnChange = [&](QObject*) { positions.push_back(bar.Position()); };

  bar.triggerAction(QAbstractSlider::SliderSingleStepSub);
  bar.triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(positions, (std::vector<int>{-100001, -99991}));

  // A click on the lower arrow adds the arrow step.
  QStyleOptionSlider option;
  // initFrom fills in just the general widget state. The slider fields have to be set by hand, or
  // the style would work out the arrow's rectangle for a different bar.
  option.initFrom(&bar);
  option.orientation = Qt::Vertical;
  option.minimum = bar.minimum();
  option.maximum = bar.maximum();
  option.sliderPosition = bar.value();
  option.sliderValue = bar.value();
  option.singleStep = 1;
  option.pageStep = 10;
  option.subControls = QStyle::SC_All;
  const QRect lower =
      bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, &bar);
  QTest::mouseClick(&bar, Qt::LeftButton, {}, lower.center());
  // Fatal because back() on an empty vector is undefined, and a missed arrow should show up as a
  // wrong count first.
  ASSERT_EQ(positions.size(), 3u);
  EXPECT_EQ(positions.back(), -99990);
}

// Starts at 2 in the range 1 to 5. Assigning 2 runs nothing, 9 is clamped to 5 and runs the
// handler once, and a single step down gives 4 and the second run.
TEST_F(ControlRules, TrackBarFollowsTheSameRules) {
  TTrackBar bar(&window);
  bar.SetParams(2, 1, 5);
  int changes = 0;
  bar.OnChange = [&](QObject*) { ++changes; };
  bar.SetPosition(2);
  bar.SetPosition(9);
  EXPECT_EQ(bar.Position(), 5);
  EXPECT_EQ(changes, 1);
  bar.triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(bar.Position(), 4);
  EXPECT_EQ(changes, 2);
}

// The handler is tied to the change of state, not to the mouse: it also runs for an assignment in
// code that changes the box. Code that sets a box therefore has to expect its handler to run at
// that point. The count goes 0, 1, 1, then 2 for the mouse and 3 for the space bar.
TEST_F(ControlRules, CheckBoxClickHandlerRunsExactlyOnChangeOfState) {
  TCheckBox box(QStringLiteral("Tension_E"), &window);
  box.setGeometry(10, 10, 89, 17);
  box.show();
  int clicks = 0;
  box.OnClick = [&](QObject*) { ++clicks; };

  box.SetChecked(false);
  EXPECT_EQ(clicks, 0);
  box.SetChecked(true);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(box.isChecked());
  box.SetChecked(true);
  EXPECT_EQ(clicks, 1);

  QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(6, 8));
  EXPECT_FALSE(box.Checked());
  EXPECT_FALSE(box.isChecked());
  EXPECT_EQ(clicks, 2);

  box.setFocus();
  QTest::keyClick(&box, Qt::Key_Space);
  EXPECT_TRUE(box.Checked());
  EXPECT_EQ(clicks, 3);
}

// Buttons with the same parent form a group. Selecting one clears the others without running their
// handlers, so the list of clicks names newly selected buttons only, whether the selection came
// from mouse, code or arrow key.
TEST_F(ControlRules, RadioSelectionDeselectsItsGroupAndRunsOnlyWhenNewlySelected) {
  QWidget group(&window);
  group.setGeometry(0, 0, 200, 100);
  group.show();
  QWidget otherGroup(&window);
  TRadioButton a(QStringLiteral("RL"), &group), b(QStringLiteral("RC"), &group),
      c(QStringLiteral("RLC"), &group), d(QStringLiteral("x1"), &otherGroup);
  a.setGeometry(8, 0, 100, 17);
  b.setGeometry(8, 24, 100, 17);
  c.setGeometry(8, 48, 100, 17);
  for (TRadioButton* r : {&a, &b, &c}) r->show();
  b.SetInitialChecked(true);
  d.SetInitialChecked(true);
  std::vector<QString> clicks;
  // The pointer r is captured by value because the loop variable is gone by the time a handler
  // runs; clicks outlives the handlers' use and can be a reference.
  for (TRadioButton* r : {&a, &b, &c})
    r->OnClick = [&clicks, r](QObject*) { clicks.push_back(r->text()); };

  QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(6, 8));
  EXPECT_TRUE(clicks.empty()) << "a click on the selected button runs nothing";
  EXPECT_TRUE(b.Checked());

  QTest::mouseClick(&a, Qt::LeftButton, {}, QPoint(6, 8));
  EXPECT_EQ(clicks, (std::vector<QString>{"RL"}));
  EXPECT_TRUE(a.Checked());
  EXPECT_FALSE(b.Checked());
  EXPECT_FALSE(b.isChecked());
  EXPECT_TRUE(d.Checked()) << "another parent is another group";

  // An assignment in code runs the handler just as a click does, so the list grows to two entries.
  c.SetChecked(true);
  EXPECT_EQ(clicks, (std::vector<QString>{"RL", "RLC"}));
  EXPECT_FALSE(a.Checked());

  // The arrow keys move the selection within the group.
  c.setFocus();
  // Up from c leads to b, the button above it. That selects b and runs its handler, which makes
  // the third entry.
  QTest::keyClick(&c, Qt::Key_Up);
  EXPECT_TRUE(b.Checked());
  EXPECT_EQ(clicks.size(), 3u);
  // Tab should stop once per group, so the strong focus policy moves along with the selection and
  // c falls back to focus by click.
  EXPECT_EQ(b.focusPolicy(), Qt::StrongFocus) << "the selected button takes the Tab focus";
  EXPECT_EQ(c.focusPolicy(), Qt::ClickFocus);
}

// The click sets outer, whose handler sets inner, whose handler throws. The exception has to pass
// through both assignments and be caught once, at the point where the user's action came in.
// Catching it at each level would let the outer handler run on to outerFinished = true. Nothing is
// rolled back: outer stays at -500 and inner at 1.
TEST_F(ControlRules, ErrorRaisedTwoHandlersDeepShowsOneBoxAndStopsTheOuterHandler) {
  TButton button(QStringLiteral("50"), &window);
  button.setGeometry(10, 10, 32, 17);
  button.show();
  TScrollBar outer(Qt::Vertical, &window), inner(Qt::Vertical, &window);
  outer.SetParams(0, -1000, 1000);
  inner.SetParams(0, -1000, 1000);
  bool outerFinished = false;
  inner.OnChange = [&](QObject*) { throw model::FloatError(model::FloatError::Kind::Overflow); };
  outer.OnChange = [&](QObject*) {
    inner.SetPosition(inner.Position() + 1);
    outerFinished = true;
  };
  button.OnClick = [&](QObject*) { outer.SetPosition(-500); };

  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_FALSE(outerFinished);
  EXPECT_EQ(outer.Position(), -500) << "what ran before the error stays";
  EXPECT_EQ(inner.Position(), 1);
  ASSERT_EQ(recorder.errors.size(), 1u);
  EXPECT_EQ(recorder.errors[0].message, QStringLiteral("Débordement en virgule flottante."));
  EXPECT_EQ(recorder.errors[0].title, QString::fromStdString(model::kProductName))
      << "the box carries the program's name, whatever the executable is called";

  // A user drag on the bar reaches the same guard.
  recorder.errors.clear();
  // This time no button is involved, so the bar itself is where the action comes in. The outer
  // handler moves inner from 1 to 2, the throw follows again, and setValue must still return
  // normally with one error recorded.
  outer.setValue(-400);
  EXPECT_EQ(recorder.errors.size(), 1u);
  EXPECT_EQ(outer.Position(), -400);
}

// The rule compares the last character with the full stop by character code. Space, bang, quote
// and comma sort below it and are left alone; the slash comes directly after it, so "a/" becomes
// "a/.", as do digits and letters. An empty message has no last character and becomes a lone full
// stop.
TEST(ErrorText, FullStopIsAppendedUnlessTheMessageEndsInOneOrBelow) {
  struct Case {
    const char* name;
    QString message;
    QString shown;
  };
  const Case cases[] = {
      {"plain", QStringLiteral("Débordement en virgule flottante"),
       QStringLiteral("Débordement en virgule flottante.")},
      {"conversion", QStringLiteral("'abc' n'est pas une valeur en virgule flottante correcte"),
       QStringLiteral("'abc' n'est pas une valeur en virgule flottante correcte.")},
      {"full stop", QStringLiteral("Fin."), QStringLiteral("Fin.")},
      {"space", QStringLiteral("Fin "), QStringLiteral("Fin ")},
      {"bang", QStringLiteral("Fin !"), QStringLiteral("Fin !")},
      {"comma", QStringLiteral("Fin,"), QStringLiteral("Fin,")},
      {"quote", QStringLiteral("'1,5'"), QStringLiteral("'1,5'")},
      {"slash sorts after", QStringLiteral("a/"), QStringLiteral("a/.")},
      {"digit", QStringLiteral("n = 5"), QStringLiteral("n = 5.")},
      {"empty", QString(), QStringLiteral(".")},
  };
  for (const Case& c : cases) EXPECT_EQ(TApplication::ErrorText(c.message), c.shown) << c.name;
}

// A plain Qt label leaves a mouse press unhandled, and Qt then offers it to the parent. These
// controls must stop it, or a click on a label or group box would run the form's handler. A shown
// picture takes the click for its own handler, even with nothing loaded.
TEST_F(ControlRules, BareFormClicksReachTheFormButLabelsGroupBoxesAndHiddenPicturesDoNot) {
  TForm form(&window);
  form.setGeometry(0, 0, 300, 300);
  form.show();
  int formClicks = 0, imageClicks = 0;
  form.OnClick = [&](QObject*) { ++formClicks; };
  TLabel label(QStringLiteral("Label16"), &form);
  label.setGeometry(10, 10, 60, 13);
  TGroupBox box(QStringLiteral("Résistance :"), &form);
  box.setGeometry(100, 10, 120, 97);
  TImage image(&form);
  image.setGeometry(10, 150, 80, 50);
  image.OnClick = [&](QObject*) { ++imageClicks; };
  for (QWidget* w : std::initializer_list<QWidget*>{&label, &box, &image}) w->show();

  QTest::mouseClick(&form, Qt::LeftButton, {}, QPoint(250, 250));
  EXPECT_EQ(formClicks, 1);
  QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(60, 60));
  EXPECT_EQ(formClicks, 1);
  QTest::mouseClick(&image, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(imageClicks, 1);
  EXPECT_EQ(formClicks, 1);

  image.hide();
  // The point lies inside the picture's area, x 10 to 90 and y 150 to 200, so a null result can
  // only come from its being hidden. The same point then counts as bare form.
  QWidget* under = form.childAt(QPoint(15, 155));
  EXPECT_EQ(under, nullptr) << "a hidden picture is not under the pointer";
  QTest::mouseClick(&form, Qt::LeftButton, {}, QPoint(15, 155));
  EXPECT_EQ(imageClicks, 1);
  EXPECT_EQ(formClicks, 2);
}

// OnKeyPress gets the character by reference and may change it before it is inserted, which is how
// a typed full stop becomes a comma. OnKeyDown sees key codes, and both Return and the keypad's
// Enter arrive there as kEnterKey, so a handler needs one comparison.
TEST_F(ControlRules, EditKeyEventsComeFirstAndMayReplaceTheTypedCharacter) {
  TEdit edit(QString(), &window);
  edit.setGeometry(10, 10, 89, 24);
  edit.show();
  edit.setFocus();
  std::vector<int> keys;
  int doubleClicks = 0;
  edit.OnKeyDown = [&](QObject*, int& key, Qt::KeyboardModifiers) { keys.push_back(key); };
  edit.OnKeyPress = [](QObject*, QChar& key) {
    if (key == QChar('.')) key = QChar(',');
  };
  edit.OnDblClick = [&](QObject*) { ++doubleClicks; };

  QTest::keyClicks(&edit, QStringLiteral("2.5"));
  EXPECT_EQ(edit.text(), QStringLiteral("2,5"));
  QTest::keyClick(&edit, Qt::Key_Period, Qt::KeypadModifier);
  EXPECT_EQ(edit.text(), QStringLiteral("2,5,"));
  QTest::keyClick(&edit, Qt::Key_Return);
  QTest::keyClick(&edit, Qt::Key_Enter, Qt::KeypadModifier);
  // Guards the next index: with fewer than two keys the unsigned size() - 2 would wrap round to a
  // huge number.
  ASSERT_GE(keys.size(), 2u);
  EXPECT_EQ(keys[keys.size() - 2], TEdit::kEnterKey);
  EXPECT_EQ(keys.back(), TEdit::kEnterKey);
  EXPECT_EQ(doubleClicks, 0);
  QTest::mouseDClick(&edit, Qt::LeftButton);
  EXPECT_EQ(doubleClicks, 1);
}

// Hiding drops the pixels and showing brings them back without a second LoadPicture, so code must
// not rely on Picture() while the control is hidden. The size is the picture's own 86 by 50, not
// the control's 89 by 52.
TEST_F(ControlRules, APictureHoldsItsPixelsOnlyWhileShown) {
  TImage image(&window);
  image.setGeometry(10, 10, 89, 52);
  image.show();
  image.LoadPicture(QStringLiteral(":/assets/Image1.svg"));
  EXPECT_EQ(image.PictureSize(), QSize(86, 50));
  EXPECT_FALSE(image.Picture().isNull());
  image.hide();
  EXPECT_TRUE(image.Picture().isNull());
  image.show();
  ASSERT_FALSE(image.Picture().isNull());
  // Measured in device-independent units, so the comparison also holds on a scaled display, where
  // the pixmap has more pixels than 86 by 50.
  EXPECT_EQ(image.Picture().deviceIndependentSize().toSize(), QSize(86, 50));
  EXPECT_EQ(image.Picture().pixel(0, 0), qRgb(255, 255, 255));
}

}  // namespace
