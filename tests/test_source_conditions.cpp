// Source voltage E and initial conditions i0 and uc0: bars, edits and preset
// buttons, driven as a user drives them.
#include <cmath>

#include "test_main_window_driver.h"

using driver::Apply;
using driver::ClickBar;
using driver::ClickButton;
using driver::ClickIndicator;

namespace {

/// One source quantity and the circuit that enables its edit and bar.
struct Source {
  const char* name;
  // Pointers to members, so the tables below can be built before any form exists; each test
  // resolves them against its own form with `form.get()->*s.edit`.
  widgets::TEdit* app::TForm1::*edit;
  widgets::TScrollBar* app::TForm1::*bar;
  double model::CircuitState::*value;
  // The radio button that Enable clicks; i0 needs RL, while E and uc0 are reached through RC.
  widgets::TRadioButton* app::TForm1::*circuit;
};

// The three constants are copied into the case tables below, so they must stay above them.
const Source kE{"E", &app::TForm1::Edit_Valeur_E, &app::TForm1::ScrollBar_E,
                &model::CircuitState::Valeur_E, &app::TForm1::RadioButton_RC};
const Source kI0{"i0", &app::TForm1::Edit_Valeur_i0, &app::TForm1::ScrollBar_i0,
                 &model::CircuitState::Valeur_i0, &app::TForm1::RadioButton_RL};
const Source kUc0{"uc0", &app::TForm1::Edit_Valeur_uc0, &app::TForm1::ScrollBar_uc0,
                  &model::CircuitState::Valeur_uc0, &app::TForm1::RadioButton_RC};
const Source kSources[] = {kE, kI0, kUc0};

// GoogleTest finds this overload by argument-dependent lookup and prints the name in failure
// messages; without it the parameter would appear as raw bytes.
void PrintTo(const Source& s, std::ostream* os) { *os << s.name; }

class SourceConditions : public MainWindowTest {
 protected:
  /// Chooses the circuit in which the quantity can be set.
  void Enable(const Source& s) {
    widgets::TRadioButton* circuit = form.get()->*s.circuit;
    // Clicks only when another circuit is chosen, so the form keeps its state when the right one
    // is already set.
    if (!circuit->Checked()) ClickIndicator(circuit);
    // ASSERT needs a function returning void, and a failure returns from Enable alone: the calling
    // test carries on.
    ASSERT_TRUE((form.get()->*s.edit)->isEnabled());
  }
};

/// A text applied with Enter from the start state (E at 50 V, i0 and uc0 at 0).
struct ApplyCase {
  const char* name;
  Source source;
  const char* typed;
  // Bar positions run opposite to the value: 12,34 V gives -123, and -7,5 V gives 75. The range
  // ends at -1000 and 1000, and ties go to the even position, so 0,125 A (12.5 steps) gives -12
  // and 0,375 A (37.5 steps) gives -38.
  int position;
  // The edit is rewritten from the bar when the bar moves, so 12,34 comes back as 12,3. When it
  // does not move the typed digits stay: 50,04 lies nearest to -500, where E already stands.
  const char* shown;
  double value;
  // 2 when the bar moves and 1 when it stays. An empty text means 0 for all three sources, so it
  // counts 2 for E, which starts at 50, but 1 for i0 and uc0, which start at 0.
  std::uint64_t recomputes;
};

// A moving bar recomputes in its change handler, then the apply recomputes.
const ApplyCase kApplyCases[] = {
    {"E_TwelveThirtyFour", kE, "12,34", -123, "12,3", 12.3, 2},
    {"E_SamePositionKeepsTheTypedValue", kE, "50,04", -500, "50,04", 50.04, 1},
    {"E_Negative", kE, "-7,5", 75, "-7,5", -7.5, 2},
    {"E_ExactZeroIsKept", kE, "0", 0, "0", 0, 2},
    {"E_Empty", kE, "", 0, "0", 0, 2},
    {"E_AboveRange", kE, "150", -1000, "100", 100, 2},
    {"E_Huge", kE, "1E300", -1000, "100", 100, 2},
    {"E_HugeNegative", kE, "-1E300", 1000, "-100", -100, 2},
    {"E_NearLargestDouble", kE, "1E308", -1000, "100", 100, 2},
    {"i0_HalfGoesDownToEven", kI0, "0,125", -12, "0,12", 0.12, 2},
    {"i0_HalfGoesUpToEven", kI0, "0,375", -38, "0,38", 0.38, 2},
    {"i0_Negative", kI0, "-2,5", 250, "-2,5", -2.5, 2},
    {"i0_AboveRange", kI0, "15", -1000, "10", 10, 2},
    {"i0_Empty", kI0, "", 0, "0", 0, 1},
    {"i0_NearLargestDouble", kI0, "1E308", -1000, "10", 10, 2},
    {"uc0_TwelveThirtyFour", kUc0, "12,34", -123, "12,3", 12.3, 2},
    {"uc0_Empty", kUc0, "", 0, "0", 0, 1},
    {"uc0_HugeNegative", kUc0, "-1E300", 1000, "-100", -100, 2},
};

void PrintTo(const ApplyCase& c, std::ostream* os) { *os << c.name; }

// The window fixture is a plain one, so the parameter comes in through WithParamInterface.
class SourceApply : public SourceConditions, public ::testing::WithParamInterface<ApplyCase> {};

TEST_P(SourceApply, EnterMovesTheBarAndStoresTheText) {
  const ApplyCase& c = GetParam();
  Enable(c.source);
  widgets::TEdit* edit = form.get()->*c.source.edit;
  widgets::TScrollBar* bar = form.get()->*c.source.bar;
  // Read after Enable, since choosing a circuit may recompute too and must not enter the count.
  const std::uint64_t before = form->RecomputeCount();

  Apply(edit, QString::fromUtf8(c.typed));

  EXPECT_TRUE(recorder.errors.empty());
  EXPECT_EQ(bar->Position(), c.position);
  EXPECT_EQ(edit->text(), QString::fromUtf8(c.shown));
  // EXPECT_DOUBLE_EQ accepts a few units in the last place, as 12.3 has no exact binary form and
  // is reached here through a bar position.
  EXPECT_DOUBLE_EQ(model::Circuit.*c.source.value, c.value);
  EXPECT_EQ(RecomputesSince(before), c.recomputes);
  // Matters for entries such as 1E308, where scaling by ten would already overflow to infinity.
  EXPECT_TRUE(driver::AllFinite(model::Circuit));
  EXPECT_TRUE(driver::ReadoutIsFinite(*form));
}

// The lambda turns the case name into the test name, so names must be unique within the table and
// use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SourceApply, ::testing::ValuesIn(kApplyCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// The same text applied twice: the second time the bar already stands at
/// its end, so the typed number is stored, within the bounds of the state.
struct RepeatCase {
  const char* name;
  Source source;
  const char* typed;
  const char* shown;
  // The state takes more than the bar can show: up to 1E6 volts or 1E5 amperes either way. 150
  // lies within that and is stored unchanged, while 1E300 is cut to the bound.
  double value;
};

const RepeatCase kRepeatCases[] = {
    {"E_150", kE, "150", "150", 150},
    {"E_Huge", kE, "1E300", "1000000", 1E6},
    {"E_HugeNegative", kE, "-1E300", "-1000000", -1E6},
    {"E_NearLargestDouble", kE, "1E308", "1000000", 1E6},
    {"i0_Huge", kI0, "1E300", "100000", 1E5},
    {"i0_HugeNegative", kI0, "-1E300", "-100000", -1E5},
    {"i0_NearLargestDouble", kI0, "1E308", "100000", 1E5},
    {"uc0_Huge", kUc0, "1E300", "1000000", 1E6},
    {"uc0_HugeNegative", kUc0, "-1E300", "-1000000", -1E6},
    {"uc0_NearLargestDouble", kUc0, "1E308", "1000000", 1E6},
};

void PrintTo(const RepeatCase& c, std::ostream* os) { *os << c.name; }

class SourceRepeat : public SourceConditions, public ::testing::WithParamInterface<RepeatCase> {};

// The first apply of 150 moves the bar from -500 to -1000 and yields 100, the end of the bar. The
// second finds the bar there already, so nothing overwrites the typed 150.
TEST_P(SourceRepeat, SecondApplyAtTheEndStoresTheTypedNumber) {
  const RepeatCase& c = GetParam();
  Enable(c.source);
  widgets::TEdit* edit = form.get()->*c.source.edit;
  widgets::TScrollBar* bar = form.get()->*c.source.bar;
  const QString typed = QString::fromUtf8(c.typed);
  Apply(edit, typed);
  const int end = bar->Position();
  // The sign depends on the entry: -1000 for a positive one, 1000 for a negative one. Short of the
  // end, the second apply would not exercise the bounds.
  ASSERT_EQ(std::abs(end), 1000);
  const std::uint64_t before = form->RecomputeCount();

  Apply(edit, typed);

  EXPECT_TRUE(recorder.errors.empty());
  EXPECT_EQ(bar->Position(), end) << "the bar stays at its end";
  EXPECT_EQ(edit->text(), QString::fromUtf8(c.shown));
  EXPECT_EQ(model::Circuit.*c.source.value, c.value);
  // The bar does not move, so its change handler stays silent and only the apply recomputes.
  EXPECT_EQ(RecomputesSince(before), 1u);
  EXPECT_TRUE(driver::AllFinite(model::Circuit));
  EXPECT_TRUE(driver::ReadoutIsFinite(*form));
}

INSTANTIATE_TEST_SUITE_P(Cases, SourceRepeat, ::testing::ValuesIn(kRepeatCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// Texts that are not numbers leave everything as it was.
const driver::BadText kBadTexts[] = {
    {"Letters", "abc", false},
    {"PastedFullStop", "1.5", true},
    {"TooLargeForADouble", "1E400", false},
    {"SignOnly", "-", false},
};

// Pairs each source with each bad text, three by four, giving twelve tests.
class SourceBadText : public SourceConditions,
                      public ::testing::WithParamInterface<std::tuple<Source, driver::BadText>> {};

TEST_P(SourceBadText, ShowsOneErrorBoxAndChangesNothing) {
  const auto& [s, bad] = GetParam();
  Enable(s);
  widgets::TEdit* edit = form.get()->*s.edit;
  widgets::TScrollBar* bar = form.get()->*s.bar;
  // The snapshots are taken after Enable and before typing, so any later difference comes from the
  // rejected text.
  const int position = bar->Position();
  const auto state = driver::StateValues(model::Circuit);
  const QStringList readout = driver::ReadoutTexts(*form);
  const std::uint64_t before = form->RecomputeCount();
  const QString text = QString::fromUtf8(bad.text);

  // The full stop has to be pasted: typed on the keyboard, 1.5 is accepted as a number.
  driver::TypeOrPaste(edit, text, bad.pasted);
  ASSERT_EQ(edit->text(), text);
  // A double-click applies the edit just as Enter does, so this test covers the other way in.
  QTest::mouseDClick(edit, Qt::LeftButton);

  // An ASSERT, because the next line reads the first element and must not run on an empty list.
  ASSERT_EQ(recorder.errors.size(), 1u);
  EXPECT_EQ(recorder.errors[0].message, driver::NotAFloatMessage(text));
  EXPECT_TRUE(recorder.messages.empty());
  EXPECT_EQ(edit->text(), text);
  EXPECT_EQ(bar->Position(), position);
  EXPECT_EQ(driver::StateValues(model::Circuit), state);
  EXPECT_EQ(driver::ReadoutTexts(*form), readout);
  EXPECT_EQ(RecomputesSince(before), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, SourceBadText,
                         ::testing::Combine(::testing::ValuesIn(kSources),
                                            ::testing::ValuesIn(kBadTexts)),
                         [](const auto& info) {
                           // Both halves are needed, as in E_Letters: the source name alone would
                           // repeat for each of the four texts.
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

/// Bar movements: the value is -p / 10 volts or -p / 100 amperes.
struct BarCase {
  const char* name;
  Source source;
  // AddLine and AddPage raise the position and so lower the value: from -500, the lower arrow
  // gives -499, or 49,9 V. A track click moves E by ten positions (-510, or 51 V) but i0 and uc0
  // by one.
  QStyle::SubControl part;
  const char* shown;
  double value;
};

const BarCase kBarCases[] = {
    {"E_LowerArrow", kE, QStyle::SC_ScrollBarAddLine, "49,9", 49.9},
    {"E_TrackAbove", kE, QStyle::SC_ScrollBarSubPage, "51", 51},
    {"i0_UpperArrow", kI0, QStyle::SC_ScrollBarSubLine, "0,01", 0.01},
    {"i0_TrackBelow", kI0, QStyle::SC_ScrollBarAddPage, "-0,01", -0.01},
    {"uc0_UpperArrow", kUc0, QStyle::SC_ScrollBarSubLine, "0,1", 0.1},
    {"uc0_TrackBelow", kUc0, QStyle::SC_ScrollBarAddPage, "-0,1", -0.1},
};

void PrintTo(const BarCase& c, std::ostream* os) { *os << c.name; }

class SourceBar : public SourceConditions, public ::testing::WithParamInterface<BarCase> {};

TEST_P(SourceBar, OneClickMovesByOneStep) {
  const BarCase& c = GetParam();
  Enable(c.source);
  const std::uint64_t before = form->RecomputeCount();

  ClickBar(form.get()->*c.source.bar, c.part);

  EXPECT_EQ((form.get()->*c.source.edit)->text(), QString::fromUtf8(c.shown));
  EXPECT_DOUBLE_EQ(model::Circuit.*c.source.value, c.value);
  // One recompute, from the change handler alone, since no text is applied.
  EXPECT_EQ(RecomputesSince(before), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, SourceBar, ::testing::ValuesIn(kBarCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SourceConditions, DraggingTheSourceBar) {
  driver::DragTo(form->ScrollBar_E, -123);
  EXPECT_DOUBLE_EQ(model::Circuit.Valeur_E, 12.3);
  EXPECT_EQ(form->Edit_Valeur_E->text(), QStringLiteral("12,3"));

  driver::DragTo(form->ScrollBar_E, 0);
  EXPECT_EQ(model::Circuit.Valeur_E, 0);
  // Negating a floating-point 0 gives -0.0, which compares equal to 0, so the check above cannot
  // tell them apart; signbit can.
  EXPECT_FALSE(std::signbit(model::Circuit.Valeur_E)) << "the middle is an unsigned zero";
  EXPECT_EQ(form->Edit_Valeur_E->text(), QStringLiteral("0"));
}

TEST_F(SourceConditions, PresetButtonRunsOnlyWhenItsBarMoves) {
  std::uint64_t before = form->RecomputeCount();
  ClickButton(form->Button_Init_Ea10V);
  EXPECT_EQ(form->ScrollBar_E->Position(), -100);
  EXPECT_EQ(form->Edit_Valeur_E->text(), QStringLiteral("10"));
  EXPECT_EQ(model::Circuit.Valeur_E, 10);
  EXPECT_EQ(RecomputesSince(before), 1u);

  // Counting restarts here, so the second click is measured apart from the first.
  before = form->RecomputeCount();
  ClickButton(form->Button_Init_Ea10V);
  EXPECT_EQ(RecomputesSince(before), 0u) << "the bar already stands at -100";

  ClickButton(form->Button_Init_Ea0V);
  EXPECT_EQ(form->ScrollBar_E->Position(), 0);
  EXPECT_EQ(model::Circuit.Valeur_E, 0);

  ClickButton(form->Button_Init_Ea50V);
  EXPECT_EQ(form->ScrollBar_E->Position(), -500);
  EXPECT_EQ(form->Edit_Valeur_E->text(), QStringLiteral("50"));
  EXPECT_EQ(model::Circuit.Valeur_E, 50);
}

// 50,04 leaves the bar at -500, exactly where the 50 V preset sends it. No change is signalled, so
// the value is not rounded back to 50.
TEST_F(SourceConditions, PresetAtTheSamePositionKeepsATypedValue) {
  Apply(form->Edit_Valeur_E, QStringLiteral("50,04"));
  const std::uint64_t before = form->RecomputeCount();

  ClickButton(form->Button_Init_Ea50V);

  EXPECT_EQ(model::Circuit.Valeur_E, 50.04);
  EXPECT_EQ(form->Edit_Valeur_E->text(), QStringLiteral("50,04"));
  EXPECT_EQ(RecomputesSince(before), 0u);
}

TEST_F(SourceConditions, InitialVoltageResetsToZero) {
  Apply(form->Edit_Valeur_uc0, QStringLiteral("5"));
  // Makes sure the bar has left 0; otherwise the reset would have nothing to move and the checks
  // below would pass by themselves.
  ASSERT_EQ(form->ScrollBar_uc0->Position(), -50);

  ClickButton(form->Button_Init_uc0aZero);

  EXPECT_EQ(form->ScrollBar_uc0->Position(), 0);
  EXPECT_EQ(form->Edit_Valeur_uc0->text(), QStringLiteral("0"));
  EXPECT_EQ(model::Circuit.Valeur_uc0, 0);
}

TEST_F(SourceConditions, InitialCurrentResetsWhileItsControlsAreDisabled) {
  Enable(kI0);
  Apply(form->Edit_Valeur_i0, QStringLiteral("2"));
  // Switching to RC disables the i0 edit and bar but leaves the 2 A in the state.
  ClickIndicator(form->RadioButton_RC);
  ASSERT_FALSE(form->Edit_Valeur_i0->isEnabled());
  EXPECT_EQ(form->Edit_Valeur_i0->text(), QStringLiteral("2")) << "kept while disabled";
  EXPECT_EQ(model::Circuit.Valeur_i0, 2);
  // Read after the switch of circuit, so that only the reset is counted.
  const std::uint64_t before = form->RecomputeCount();

  ClickButton(form->Button_Init_i0aZero);

  EXPECT_EQ(model::Circuit.Valeur_i0, 0);
  EXPECT_EQ(form->Edit_Valeur_i0->text(), QStringLiteral("0"));
  EXPECT_EQ(form->ScrollBar_i0->Position(), 0);
  EXPECT_FALSE(form->Edit_Valeur_i0->isEnabled());
  EXPECT_FALSE(form->ScrollBar_i0->isEnabled());
  // The bar goes from -200 to 0, and its change handler runs although the bar is disabled.
  EXPECT_EQ(RecomputesSince(before), 1u);
}

// The tables above build on these values: E at 50 V is why 50,04 leaves the bar still, and i0 and
// uc0 at 0 are why their empty entries recompute once.
TEST_F(SourceConditions, StartState) {
  EXPECT_EQ(model::Circuit.Valeur_E, 50);
  EXPECT_EQ(model::Circuit.Valeur_i0, 0);
  EXPECT_EQ(model::Circuit.Valeur_uc0, 0);
  EXPECT_EQ(form->Edit_Valeur_E->text(), QStringLiteral("50"));
  EXPECT_EQ(form->Edit_Valeur_i0->text(), QStringLiteral("0"));
  EXPECT_EQ(form->Edit_Valeur_uc0->text(), QStringLiteral("0"));
}

}  // namespace
