// Component values R, L and C: edits, bars, units and speed boxes, driven as
// a user drives them.
#include <QSignalSpy>

#include "test_main_window_driver.h"

using driver::Apply;
using driver::ClickBar;
using driver::ClickIndicator;
using driver::TypeInto;

namespace {

/// One component quantity, with its start unit in SI units.
struct Quantity {
  // Goes into the generated test names, so it may hold only letters, digits and underscores, and
  // must differ from entry to entry.
  const char* name;
  // The controls and the value are held as pointers to members, so the table can be built before a
  // form exists; a test binds them to its own form with form.get()->*q.edit.
  widgets::TEdit* app::TForm1::*edit;
  widgets::TScrollBar* app::TForm1::*bar;
  widgets::TCheckBox* app::TForm1::*speed;
  // Points into model::CircuitState and is read through the global model::Circuit, which the tests
  // share.
  double model::CircuitState::*value;
  // Factor from the number shown in the edit to the stored value: a 100 in the edit of L means 100
  // * 1E-3 = 0.1.
  double unit;
};

// Each unit must match the unit button that is selected at start, since the tests compare the
// model with mantissa * unit without choosing a unit first.
const Quantity kQuantities[] = {
    {"R", &app::TForm1::Edit_Valeur_R, &app::TForm1::ScrollBar_R, &app::TForm1::CheckBox_Speed_R,
     &model::CircuitState::Valeur_R, 1},
    {"L", &app::TForm1::Edit_Valeur_L, &app::TForm1::ScrollBar_L, &app::TForm1::CheckBox_Speed_L,
     &model::CircuitState::Valeur_L, 1E-3},
    {"C", &app::TForm1::Edit_Valeur_C, &app::TForm1::ScrollBar_C, &app::TForm1::CheckBox_Speed_C,
     &model::CircuitState::Valeur_C, 1E-6},
};

/// A text applied with Enter, the bar at its start position -100000.
struct ApplyCase {
  // Joined to the quantity's name with an underscore, for example R_HalfGoesUpToEven, so it has to
  // be a valid and unique test name as well.
  const char* name;
  // Text as a user types it, with a decimal comma. An empty text and a lone "0" both count as 1,
  // while "00" and "0,0" are read as zero and end at the bottom of the range.
  const char* typed;
  // The number is rounded to a whole one, halves to the even neighbour, limited to 1000 and
  // multiplied by -1000. So "2,5" becomes 2 and gives -2000, "3,5" becomes 4 and gives -4000. A
  // result of zero or less ends at -1, the smallest magnitude the bar keeps. For 1E308 the limit
  // has to come before the scaling, because 1E308 * 1000 no longer fits a double.
  int position;
  // Text after the apply. A bar that moves rewrites the edit from its position, so -1 shows as
  // "0,001" and " +7 " loses its blanks and sign.
  const char* shown;
  // Equals -position / 1000. The test multiplies it by the quantity's unit to get the expected
  // model value.
  double mantissa;
  // One run comes from the apply itself and one more from a bar that moves. "100" is already the
  // bar's position, which leaves just the apply and a count of 1.
  std::uint64_t recomputes;
};

// Reaching position 0 moves the bar to -1 in a nested change, so those
// entries recompute three times: nested change, outer change, apply.
const ApplyCase kApplyCases[] = {
    {"Empty", "", -1000, "1", 1, 2},
    {"ExactZero", "0", -1000, "1", 1, 2},
    {"DoubleZero", "00", -1, "0,001", 0.001, 3},
    {"ZeroCommaZero", "0,0", -1, "0,001", 0.001, 3},
    {"BelowHalf", "0,4", -1, "0,001", 0.001, 3},
    {"HalfGoesDownToEven", "2,5", -2000, "2", 2, 2},
    {"HalfGoesUpToEven", "3,5", -4000, "4", 4, 2},
    {"AboveRange", "1500", -1000000, "1000", 1000, 2},
    {"ExponentAboveRange", "1E6", -1000000, "1000", 1000, 2},
    {"Negative", "-5", -1, "0,001", 0.001, 3},
    {"Huge", "1E300", -1000000, "1000", 1000, 2},
    {"HugeNegative", "-1E300", -1, "0,001", 0.001, 3},
    {"NearLargestDouble", "1E308", -1000000, "1000", 1000, 2},
    {"BlanksAndSign", " +7 ", -7000, "7", 7, 2},
    {"SamePositionAsBar", "100", -100000, "100", 100, 1},
};

// Parameters print as their names.
void PrintTo(const Quantity& q, std::ostream* os) { *os << q.name; }
// GoogleTest finds PrintTo through the namespace of its argument, so it has to stay in the same
// namespace as the type. Without it a failure report would dump the raw bytes of the struct.
void PrintTo(const ApplyCase& c, std::ostream* os) { *os << c.name; }

/// RLC enables the edits and bars of all three quantities.
class ComponentValues : public MainWindowTest {
 protected:
  // The base SetUp has to come first, because it provides the form that is clicked here. If the
  // final assertion fails, GoogleTest skips the test body, so no test runs against disabled edits.
  void SetUp() override {
    MainWindowTest::SetUp();
    ClickIndicator(form->RadioButton_RLC);
    ASSERT_TRUE(form->RadioButton_RLC->Checked());
  }
};

// Runs the whole product of the tables: 3 quantities times 15 texts gives 45 tests.
class ComponentApply : public ComponentValues,
                       public ::testing::WithParamInterface<std::tuple<Quantity, ApplyCase>> {};

TEST_P(ComponentApply, EnterSetsBarTextAndValue) {
  const auto& [q, c] = GetParam();
  widgets::TEdit* edit = form.get()->*q.edit;
  widgets::TScrollBar* bar = form.get()->*q.bar;
  // Read after SetUp, so whatever the click on RLC computed stays out of the count. Recompute
  // counts in these tests are differences from such a starting figure.
  const std::uint64_t before = form->RecomputeCount();

  Apply(edit, QString::fromUtf8(c.typed));

  EXPECT_TRUE(recorder.errors.empty());
  EXPECT_EQ(bar->Position(), c.position);
  // Position() and value() are read through separate calls, one of the control's own interface and
  // one of Qt's slider. Both are checked so that a bar drawn in one place and reporting another is
  // noticed.
  EXPECT_EQ(bar->value(), c.position) << "the thumb follows the position";
  EXPECT_EQ(edit->text(), QString::fromUtf8(c.shown));
  EXPECT_DOUBLE_EQ(model::Circuit.*q.value, c.mantissa * q.unit);
  EXPECT_EQ(RecomputesSince(before), c.recomputes);
  // Matters most for the huge entries: an infinity or NaN that slipped past the range limit would
  // spread from the component value into the computed results.
  EXPECT_TRUE(driver::AllFinite(model::Circuit));
  EXPECT_TRUE(driver::ReadoutIsFinite(*form));
}

INSTANTIATE_TEST_SUITE_P(Cases, ComponentApply,
                         ::testing::Combine(::testing::ValuesIn(kQuantities),
                                            ::testing::ValuesIn(kApplyCases)),
                         [](const auto& info) {
                           // The order of the tuple follows the order of the generators in
                           // Combine. Swapping those means changing the param type of the fixture
                           // and both std::get indices too.
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

/// Texts that are not numbers leave everything as it was.
const driver::BadText kBadTexts[] = {
    {"Letters", "abc", false},
    {"PastedFullStop", "1.5", true},
    {"TooLargeForADouble", "1E400", false},
    {"TwoCommas", "1,2,3", false},
    {"PastedAccentedLetter", "2é", true},
};

// Crosses the 3 quantities with the 5 bad texts, 15 tests in all. The pasted flag of an entry
// picks the way its text gets into the edit.
class ComponentBadText
    : public ComponentValues,
      public ::testing::WithParamInterface<std::tuple<Quantity, driver::BadText>> {};

// Takes a snapshot of the model, the readout and the recompute count before the text goes in, then
// compares all three after Enter. The conversion has to fail before the bar or the model is
// touched, otherwise one of them would differ.
TEST_P(ComponentBadText, ShowsOneErrorBoxAndChangesNothing) {
  const auto& [q, bad] = GetParam();
  widgets::TEdit* edit = form.get()->*q.edit;
  widgets::TScrollBar* bar = form.get()->*q.bar;
  const auto state = driver::StateValues(model::Circuit);
  const QStringList readout = driver::ReadoutTexts(*form);
  const std::uint64_t before = form->RecomputeCount();
  const QString text = QString::fromUtf8(bad.text);

  // Typing "1.5" would turn the full stop into a comma and make a valid number. Pasting bypasses
  // the key event, so the faulty text really arrives.
  driver::TypeOrPaste(edit, text, bad.pasted);
  ASSERT_EQ(edit->text(), text) << "a pasted full stop is not a typed key";
  driver::PressEnter(edit);

  // Has to be fatal, since the next line indexes the first error and would read past the end of an
  // empty list.
  ASSERT_EQ(recorder.errors.size(), 1u);
  EXPECT_EQ(recorder.errors[0].message, driver::NotAFloatMessage(text));
  // Errors and ordinary messages are recorded in separate lists, so a failed conversion must not
  // appear in the second one.
  EXPECT_TRUE(recorder.messages.empty());
  EXPECT_EQ(edit->text(), text) << "the edit keeps the faulty text";
  EXPECT_EQ(bar->Position(), -100000);
  EXPECT_EQ(driver::StateValues(model::Circuit), state);
  EXPECT_EQ(driver::ReadoutTexts(*form), readout);
  EXPECT_EQ(RecomputesSince(before), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, ComponentBadText,
                         ::testing::Combine(::testing::ValuesIn(kQuantities),
                                            ::testing::ValuesIn(kBadTexts)),
                         [](const auto& info) {
                           // Yields names such as L_TwoCommas.
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

class ComponentBar : public ComponentValues, public ::testing::WithParamInterface<Quantity> {};

// The text is rewritten by the bar's change handler, not by the apply. "2,4" rounds to 2, the bar
// is already at -2000, so no handler runs: the edit goes on showing 2,4 while the model holds 2 *
// unit.
TEST_P(ComponentBar, TextAfterAnEntryAtTheSamePositionIsKept) {
  const Quantity& q = GetParam();
  widgets::TEdit* edit = form.get()->*q.edit;
  Apply(edit, QStringLiteral("2"));
  ASSERT_EQ((form.get()->*q.bar)->Position(), -2000);
  const std::uint64_t before = form->RecomputeCount();

  Apply(edit, QStringLiteral("2,4"));

  EXPECT_EQ(edit->text(), QStringLiteral("2,4"));
  EXPECT_EQ((form.get()->*q.bar)->Position(), -2000);
  EXPECT_DOUBLE_EQ(model::Circuit.*q.value, 2 * q.unit);
  EXPECT_EQ(RecomputesSince(before), 1u) << "the bar does not move; only the apply recomputes";
}

// A drag bypasses the rounding to whole numbers that an apply does: -2345 gives 2.345 with all
// three decimals. The drag is one change of position, hence one recompute.
TEST_P(ComponentBar, DraggingRewritesTextAndValue) {
  const Quantity& q = GetParam();
  widgets::TScrollBar* bar = form.get()->*q.bar;
  const std::uint64_t before = form->RecomputeCount();

  driver::DragTo(bar, -2345);

  EXPECT_EQ((form.get()->*q.edit)->text(), QStringLiteral("2,345"));
  EXPECT_DOUBLE_EQ(model::Circuit.*q.value, 2.345 * q.unit);
  EXPECT_EQ(RecomputesSince(before), 1u);
}

// The bar counts downwards in negative numbers, so its maximum is the smallest value. Moving there
// asks for position 0, which the handler turns into -1; the component therefore never becomes zero
// this way.
TEST_P(ComponentBar, BottomEndStandsForAThousandthOfTheUnit) {
  const Quantity& q = GetParam();
  widgets::TScrollBar* bar = form.get()->*q.bar;

  bar->triggerAction(QAbstractSlider::SliderToMaximum);

  EXPECT_EQ(bar->Position(), -1);
  EXPECT_EQ((form.get()->*q.edit)->text(), QStringLiteral("0,001"));
  EXPECT_DOUBLE_EQ(model::Circuit.*q.value, 0.001 * q.unit);
}

// Follows one position through four clicks, each starting where the last ended: -100000, then
// +1000 gives -99000, -100 gives -99100, -1 gives -99101 and +10 gives -99091. The order of the
// clicks can't be changed without new expected texts.
TEST_P(ComponentBar, SpeedBoxSwitchesBetweenFineAndFastSteps) {
  const Quantity& q = GetParam();
  widgets::TScrollBar* bar = form.get()->*q.bar;
  widgets::TEdit* edit = form.get()->*q.edit;
  widgets::TCheckBox* speed = form.get()->*q.speed;
  const std::uint64_t before = form->RecomputeCount();

  ClickIndicator(speed);
  ASSERT_TRUE(speed->Checked());
  // With the box ticked the arrow step is larger than the page step, 1000 against 100, so an arrow
  // moves further than a click on the track.
  EXPECT_EQ(bar->SmallChange(), 1000);
  EXPECT_EQ(bar->LargeChange(), 100);
  EXPECT_EQ(bar->Position(), -100000);
  EXPECT_EQ(RecomputesSince(before), 0u) << "ticking the box recomputes nothing";

  ClickBar(bar, QStyle::SC_ScrollBarAddLine);  // lower arrow: the value goes down by 1
  EXPECT_EQ(edit->text(), QStringLiteral("99"));
  ClickBar(bar, QStyle::SC_ScrollBarSubPage);  // track above the thumb: up by 0.1
  EXPECT_EQ(edit->text(), QStringLiteral("99,1"));
  EXPECT_DOUBLE_EQ(model::Circuit.*q.value, 99.1 * q.unit);

  ClickIndicator(speed);
  ASSERT_FALSE(speed->Checked());
  EXPECT_EQ(bar->SmallChange(), 1);
  EXPECT_EQ(bar->LargeChange(), 10);
  ClickBar(bar, QStyle::SC_ScrollBarSubLine);  // upper arrow: up by 0.001
  EXPECT_EQ(edit->text(), QStringLiteral("99,101"));
  ClickBar(bar, QStyle::SC_ScrollBarAddPage);  // track below the thumb: down by 0.01
  EXPECT_EQ(edit->text(), QStringLiteral("99,091"));
  EXPECT_DOUBLE_EQ(model::Circuit.*q.value, 99.091 * q.unit);
}

// A double click in the edit is a second way to apply, next to Enter, and must move the bar and
// set the value just as Enter does.
TEST_P(ComponentBar, DoubleClickApplies) {
  const Quantity& q = GetParam();
  widgets::TEdit* edit = form.get()->*q.edit;
  TypeInto(edit, QStringLiteral("7"));

  QTest::mouseDClick(edit, Qt::LeftButton);

  EXPECT_EQ((form.get()->*q.bar)->Position(), -7000);
  EXPECT_DOUBLE_EQ(model::Circuit.*q.value, 7 * q.unit);
}

// An edit is applied on request, not while it changes. Until then its text and the model may
// disagree, here 2,5 against the start value.
TEST_P(ComponentBar, TypingAloneChangesNothing) {
  const Quantity& q = GetParam();
  widgets::TEdit* edit = form.get()->*q.edit;
  const auto state = driver::StateValues(model::Circuit);
  const std::uint64_t before = form->RecomputeCount();

  TypeInto(edit, QStringLiteral("2.5"));

  EXPECT_EQ(edit->text(), QStringLiteral("2,5")) << "a typed full stop shows a comma";
  EXPECT_EQ((form.get()->*q.bar)->Position(), -100000);
  EXPECT_EQ(driver::StateValues(model::Circuit), state);
  EXPECT_EQ(RecomputesSince(before), 0u);
}

INSTANTIATE_TEST_SUITE_P(Quantities, ComponentBar, ::testing::ValuesIn(kQuantities),
                         [](const auto& info) { return std::string(info.param.name); });

/// Selecting a unit re-applies the edit: the mantissa stays, the power of
/// ten changes.
struct UnitCase {
  // Used alone as the test name, so it must be unique within this table.
  const char* name;
  widgets::TRadioButton* app::TForm1::*button;
  double model::CircuitState::*value;
  // 100 times the factor of the new unit, for example 100 * 1E-6 = 1E-4 for microhenry.
  double expected;  // for the mantissa 100
};

// The units selected at start are absent because clicking a selected button runs nothing, and the
// test expects one recompute.
const UnitCase kUnitCases[] = {
    {"Milliohm", &app::TForm1::RadioButton_MilliOhm, &model::CircuitState::Valeur_R, 0.1},
    {"Kilohm", &app::TForm1::RadioButton_kiloOhm, &model::CircuitState::Valeur_R, 100000},
    {"Henry", &app::TForm1::RadioButton_Henry, &model::CircuitState::Valeur_L, 100},
    {"Microhenry", &app::TForm1::RadioButton_MicroHenry, &model::CircuitState::Valeur_L, 1E-4},
    {"Millifarad", &app::TForm1::RadioButton_MilliFarad, &model::CircuitState::Valeur_C, 0.1},
    {"Nanofarad", &app::TForm1::RadioButton_NanoFarad, &model::CircuitState::Valeur_C, 1E-7},
};

void PrintTo(const UnitCase& u, std::ostream* os) { *os << u.name; }

class UnitChoice : public ComponentValues, public ::testing::WithParamInterface<UnitCase> {};

// The mantissa 100 gives the position the bar already has, so the unit button costs one recompute,
// that of the apply. The second click proves that the handler depends on a new selection and not
// on the click.
TEST_P(UnitChoice, KeepsTheMantissaInTheNewUnit) {
  const UnitCase& u = GetParam();
  widgets::TRadioButton* button = form.get()->*u.button;
  const std::uint64_t before = form->RecomputeCount();

  ClickIndicator(button);

  EXPECT_TRUE(button->Checked());
  EXPECT_DOUBLE_EQ(model::Circuit.*u.value, u.expected);
  EXPECT_EQ(RecomputesSince(before), 1u) << "the bar stays at -100000";

  ClickIndicator(button);
  EXPECT_EQ(RecomputesSince(before), 1u) << "clicking the selected unit runs nothing";
}

INSTANTIATE_TEST_SUITE_P(Units, UnitChoice, ::testing::ValuesIn(kUnitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Selecting a unit applies the edit's text again, and an apply rounds to a whole number. So 2,345
// ohm becomes 2 kilohm, not 2.345. The bar moves from -2345 to -2000, which adds its own recompute
// to that of the apply.
TEST_F(ComponentValues, UnitChangeRoundsAMantissaSetWithTheBar) {
  driver::DragTo(form->ScrollBar_R, -2345);
  ASSERT_EQ(form->Edit_Valeur_R->text(), QStringLiteral("2,345"));
  const std::uint64_t before = form->RecomputeCount();

  ClickIndicator(form->RadioButton_kiloOhm);

  EXPECT_EQ(form->Edit_Valeur_R->text(), QStringLiteral("2"));
  EXPECT_EQ(form->ScrollBar_R->Position(), -2000);
  EXPECT_DOUBLE_EQ(model::Circuit.Valeur_R, 2000);
  EXPECT_EQ(RecomputesSince(before), 2u);
}

// Counterpart to the rounding case: the mantissa is already whole, so the bar stays and the count
// drops from two to one, although the value changes from 2 to 2000.
TEST_F(ComponentValues, UnitChangeAtTheSamePositionRecomputesOnce) {
  Apply(form->Edit_Valeur_R, QStringLiteral("2"));
  const std::uint64_t before = form->RecomputeCount();

  ClickIndicator(form->RadioButton_kiloOhm);

  EXPECT_EQ(form->ScrollBar_R->Position(), -2000);
  EXPECT_DOUBLE_EQ(model::Circuit.Valeur_R, 2000);
  EXPECT_EQ(RecomputesSince(before), 1u);
}

// The selection changes before the text is converted, and the error doesn't undo it. Button and
// model then disagree until the next good apply: 100 is still the old ohm value, and "5"
// afterwards gives 5 * 1000 = 5000.
TEST_F(ComponentValues, BadTextAppliedByAUnitButtonKeepsTheButtonSelected) {
  TypeInto(form->Edit_Valeur_R, QStringLiteral("abc"));

  ClickIndicator(form->RadioButton_kiloOhm);

  ASSERT_EQ(recorder.errors.size(), 1u);
  EXPECT_EQ(recorder.errors[0].message, driver::NotAFloatMessage(QStringLiteral("abc")));
  EXPECT_TRUE(form->RadioButton_kiloOhm->Checked());
  EXPECT_FALSE(form->RadioButton_Ohm->Checked());
  EXPECT_DOUBLE_EQ(model::Circuit.Valeur_R, 100) << "still computed with the previous unit";

  Apply(form->Edit_Valeur_R, QStringLiteral("5"));
  EXPECT_DOUBLE_EQ(model::Circuit.Valeur_R, 5000) << "the next apply uses the selected unit";
  EXPECT_EQ(recorder.errors.size(), 1u);
}

// Both edits hold text that isn't applied yet, so an Enter that applied more than its own edit
// would change R from 100 to 5. The signal spy shows that QLineEdit still handles the key after
// the apply.
TEST_F(ComponentValues, EnterAppliesOnlyTheFocusedEditAndGoesOnToIt) {
  QSignalSpy returns(form->Edit_Valeur_C, &QLineEdit::returnPressed);
  TypeInto(form->Edit_Valeur_R, QStringLiteral("5"));
  TypeInto(form->Edit_Valeur_C, QStringLiteral("3"));

  driver::PressEnter(form->Edit_Valeur_C);

  EXPECT_DOUBLE_EQ(model::Circuit.Valeur_C, 3E-6);
  EXPECT_DOUBLE_EQ(model::Circuit.Valeur_R, 100) << "R was typed but not applied";
  EXPECT_EQ(form->Edit_Valeur_R->text(), QStringLiteral("5"));
  EXPECT_EQ(returns.count(), 1) << "the Enter key is not consumed";
}

// The keypad modifier makes this a different key event from the full stop of the main keys, so the
// replacement is checked for it separately.
TEST_F(ComponentValues, KeypadFullStopShowsAComma) {
  TypeInto(form->Edit_Valeur_R, QStringLiteral("2"));
  QTest::keyClick(form->Edit_Valeur_R, '.', Qt::KeypadModifier);
  QTest::keyClicks(form->Edit_Valeur_R, QStringLiteral("5"));
  EXPECT_EQ(form->Edit_Valeur_R->text(), QStringLiteral("2,5"));
}

// Uses the base fixture, because the click on RLC in ComponentValues would already be a user
// action. The values are compared exactly: they are the start constants, not results of a
// calculation. They match 100 in the edits times the start units 1, 1E-3 and 1E-6.
TEST_F(MainWindowTest, StartValuesOfTheComponents) {
  EXPECT_EQ(model::Circuit.Valeur_R, 100);
  EXPECT_EQ(model::Circuit.Valeur_L, 0.1);
  EXPECT_EQ(model::Circuit.Valeur_C, 1E-4);
  for (widgets::TEdit* edit : {form->Edit_Valeur_R, form->Edit_Valeur_L, form->Edit_Valeur_C})
    EXPECT_EQ(edit->text(), QStringLiteral("100"));
  for (widgets::TScrollBar* bar : {form->ScrollBar_R, form->ScrollBar_L, form->ScrollBar_C})
    EXPECT_EQ(bar->Position(), -100000);
  EXPECT_EQ(form->RecomputeCount(), 0u) << "nothing is computed at start";
}

// In the RC circuit the edit and bar of L are disabled, yet its unit buttons still work. The click
// applies the disabled edit's 100 as 100 henry and recomputes, but must not enable the controls.
TEST_F(MainWindowTest, UnitOfADisabledQuantityStillApplies) {
  ASSERT_TRUE(form->RadioButton_RC->Checked());
  const std::uint64_t before = form->RecomputeCount();

  ClickIndicator(form->RadioButton_Henry);

  EXPECT_DOUBLE_EQ(model::Circuit.Valeur_L, 100);
  EXPECT_EQ(RecomputesSince(before), 1u);
  EXPECT_FALSE(form->Edit_Valeur_L->isEnabled());
  EXPECT_FALSE(form->ScrollBar_L->isEnabled());
}

}  // namespace
