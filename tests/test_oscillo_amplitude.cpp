// Amplitude: the 11 volts/division buttons, the amplitude vernier and its
// lock, the vertical position and its lock, driven as a user does, with the
// rows they give the traces and the number of repaints each action runs.
#include "test_oscillo_fixture.h"

namespace oscillo_test {
namespace {

// Legend shown once the user has moved the vernier, since the scale per division is then no longer
// a calibrated one.
const QString kFree = QStringLiteral("Free_V/Div");

// The bars are reached through methods and not stored in members, because the form does not exist
// until SetUp has run.
class Amplitude : public OscilloTest {
 protected:
  // The position is a percentage: 40 gives a factor of 0.4, and 100 is the calibrated end.
  widgets::TScrollBar* Vernier() const { return form->ScrollBarVernierTension; }
  widgets::TScrollBar* Position() const { return form->ScrollBar_PosiVertic; }

  // Eight divisions span the screen height.
  static double ScaleOf(double voltsPerDivision) { return kH / (8 * voltsPerDivision); }

  // Calibrated means that the vernier is at 100 with factor 1, and that the current legend and
  // scale equal their stored calibrated copies. At 20 V/div the scale is 321 / (8 × 20) = 2.00625
  // pixels per volt.
  void ExpectCalibrated(const char* legend, double voltsPerDivision) const {
    EXPECT_EQ(Vernier()->Position(), 100);
    EXPECT_EQ(scope::Scope.Vernier_Tension, 1.0);
    EXPECT_EQ(scope::Scope.Texte_VoltsDiv, QString::fromUtf8(legend));
    EXPECT_EQ(scope::Scope.Texte_VoltsDiv_Calibre, QString::fromUtf8(legend));
    EXPECT_DOUBLE_EQ(scope::Scope.Echelle_Verticale, ScaleOf(voltsPerDivision));
    EXPECT_EQ(scope::Scope.Echelle_Verticale_Calibre, scope::Scope.Echelle_Verticale);
  }
};

// One window goes through all the buttons in turn. The vernier stays at 100 throughout, so no
// press adds a repaint for moving it back.
TEST_F(Amplitude, EveryButtonStoresItsScaleAndLegend) {
  for (const VoltsButton& row : kVoltsButtons) {
    SCOPED_TRACE(row.name);
    auto* button = Find<widgets::TButton>(row.name);
    // Find records a missing control but goes on, so the test must stop here before Click uses a
    // null pointer.
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(RepaintsOf([&] { Click(button); }), 2u) << "the lock's repaint, then the button's";
    ExpectCalibrated(row.legend, row.voltsPerDivision);
  }
}

// 321 / (8 × 0.1) is 401.25 pixels per volt. For 50 V the row is 160 - 20062.5 = -19902.5, which
// goes to the even -19902.
TEST_F(Amplitude, TenthOfAVoltPerDivisionGives401AndAQuarterPixelsPerVolt) {
  Click(form->Button_01V);
  EXPECT_DOUBLE_EQ(scope::Scope.Echelle_Verticale, 401.25);
  // The rows are not held to the screen: E = 50 V lies far above it.
  EXPECT_EQ(model::Curves.Courbe_E[0], RowOf(50, 401.25));
  // A bound that does not depend on RowOf, so a shared mistake in the formula could not hide a
  // clipped row.
  EXPECT_LT(model::Curves.Courbe_E[0], -19000);
}

struct VernierCase {
  const char* name;
  int vernierBefore;  // where the user left the vernier (100: not moved)
  const char* pressed;
  // Counts the press alone; the drag that prepares the row happens before counting starts.
  unsigned repaints;
  const char* legend;
  double voltsPerDivision;
};

// WithParamInterface is used because Amplitude already derives from ::testing::Test; TestWithParam
// would bring in that base a second time.
class AmplitudeVernier : public Amplitude, public ::testing::WithParamInterface<VernierCase> {};

TEST_P(AmplitudeVernier, PressingReturnsTheVernierAndCalibratesTheScale) {
  const VernierCase& c = GetParam();
  // Dragging to the position already held changes nothing, so the legend would not turn to the
  // free one and the assertions below would fail.
  if (c.vernierBefore != 100) {
    Drag(Vernier(), c.vernierBefore);
    ASSERT_EQ(scope::Scope.Texte_VoltsDiv, kFree);
    ASSERT_EQ(scope::Scope.Vernier_Tension, c.vernierBefore / 100.0);
  }
  EXPECT_EQ(RepaintsOf([&] { Click(Find<widgets::TButton>(c.pressed)); }), c.repaints);
  ExpectCalibrated(c.legend, c.voltsPerDivision);
}

// The window starts at 20 V/div, so Button_20V is the scale already selected and the lock alone
// comes back to it. Pressing the selected button still runs its full sequence: from 70 that is
// three repaints, from 100 two.
INSTANTIATE_TEST_SUITE_P(
    Cases, AmplitudeVernier,
    ::testing::Values(
        // The vernier's move back to 100 repaints, then the lock, then the button.
        VernierCase{"VoltsButtonWithVernierAt55", 55, "Button_5V", 3, "5V/Div", 5},
        VernierCase{"VoltsButtonWithVernierAt100", 100, "Button_5V", 2, "5V/Div", 5},
        VernierCase{"TenthOfAVoltWithVernierAt40", 40, "Button_01V", 3, "0,1V/Div", 0.1},
        VernierCase{"SelectedButtonAgainWithVernierAt70", 70, "Button_20V", 3, "20V/Div", 20},
        VernierCase{"SelectedButtonAgainWithVernierAt100", 100, "Button_20V", 2, "20V/Div", 20},
        VernierCase{"LockWithVernierAt40", 40, "ButtonVernierTensLock", 2, "20V/Div", 20},
        VernierCase{"LockWithVernierAt100", 100, "ButtonVernierTensLock", 1, "20V/Div", 20}),
    [](const auto& info) { return std::string(info.param.name); });

// The vernier factor is kept apart from the scale. A step changes the factor and the legend, while
// Echelle_Verticale keeps its calibrated value.
TEST_F(Amplitude, EveryVernierStepSetsTheFactorAndRepaintsOnce) {
  EXPECT_EQ(RepaintsOf([&] { Step(Vernier(), -1); }), 1u);
  EXPECT_EQ(Vernier()->Position(), 99);
  EXPECT_EQ(scope::Scope.Vernier_Tension, 0.99);
  EXPECT_EQ(scope::Scope.Texte_VoltsDiv, kFree);
  EXPECT_DOUBLE_EQ(scope::Scope.Echelle_Verticale, ScaleOf(20)) << "the scale stays calibrated";
}

// The legend is not worked out from the position: returning to 100 by hand restores the factor but
// not the calibrated text. The lock then repaints once, as the bar has no distance to travel.
TEST_F(Amplitude, VernierBackTo100ByHandStaysFreeUntilTheLock) {
  Step(Vernier(), -1);
  Step(Vernier(), +1);
  EXPECT_EQ(Vernier()->Position(), 100);
  EXPECT_EQ(scope::Scope.Vernier_Tension, 1.0);
  EXPECT_EQ(scope::Scope.Texte_VoltsDiv, kFree);
  EXPECT_EQ(RepaintsOf([&] { Click(form->ButtonVernierTensLock); }), 1u);
  ExpectCalibrated("20V/Div", 20);
}

struct HeightCase {
  const char* name;
  int vernier;
  int pixelsAboveZero;  // of E = 50 V at 20 V/div
};

class AmplitudeHeight : public Amplitude, public ::testing::WithParamInterface<HeightCase> {};

// At 2.00625 pixels per volt, 50 V is 100.3125 pixels, so the row is 59.6875, rounded to 60, which
// is 100 above row 160. A vernier at 40 leaves 40.125 pixels, row 120 and a height of 40.
TEST_P(AmplitudeHeight, FiftyVoltsAtTwentyVoltsPerDivision) {
  const HeightCase& c = GetParam();
  // The expected heights hold for this start value of E alone.
  ASSERT_EQ(model::Circuit.Valeur_E, 50);
  if (c.vernier != 100) Drag(Vernier(), c.vernier);
  // First, middle and last column: E is constant, so its trace must be level. The tables are
  // indexed up to and including kW.
  for (int column : {0, 200, kW}) {
    SCOPED_TRACE(column);
    EXPECT_EQ(kZeroRow - model::Curves.Courbe_E[column], c.pixelsAboveZero);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, AmplitudeHeight,
                         ::testing::Values(HeightCase{"VernierAt100", 100, 100},
                                           HeightCase{"VernierAt40", 40, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PositionCase {
  const char* name;
  int position;
  // Equals position minus 250; a positive offset moves the traces down, since rows count from the
  // top.
  int offset;  // Decalage_Vertical
};

class AmplitudePosition : public Amplitude, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(AmplitudePosition, TheBarMovesTheZeroRow) {
  const PositionCase& c = GetParam();
  EXPECT_EQ(RepaintsOf([&] { Drag(Position(), c.position); }), 1u);
  EXPECT_EQ(scope::Scope.Decalage_Vertical, c.offset);
  // uc starts at uc0 = 0 V, on the zero row.
  EXPECT_EQ(model::Curves.Courbe_Uc[0], kZeroRow + c.offset);
  // The offset moves the zero row before rounding. At position 0 the zero row is 160 - 250 = -90,
  // which is off the screen and still stored as it is.
  EXPECT_EQ(model::Curves.Courbe_E[0], RowOf(50, ScaleOf(20), kZeroRow + c.offset));
}

INSTANTIATE_TEST_SUITE_P(Cases, AmplitudePosition,
                         ::testing::Values(PositionCase{"TopEndAboveTheScreen", 0, -250},
                                           PositionCase{"OneStepUp", 249, -1},
                                           PositionCase{"OneStepDown", 251, 1},
                                           PositionCase{"BottomEnd", 500, 250}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PositionLockCase {
  const char* name;
  int position;  // the bar when the lock is pressed
  unsigned repaints;
};

class AmplitudePositionLock : public Amplitude,
                              public ::testing::WithParamInterface<PositionLockCase> {};

TEST_P(AmplitudePositionLock, LockReturnsToTheMiddle) {
  const PositionLockCase& c = GetParam();
  // The 250 row leaves the bar untouched, so the lock finds nothing to move and just its own
  // repaint is counted.
  if (c.position != 250) Drag(Position(), c.position);
  EXPECT_EQ(RepaintsOf([&] { Click(form->ButtonPosiVerticLock); }), c.repaints);
  EXPECT_EQ(Position()->Position(), 250);
  EXPECT_EQ(scope::Scope.Decalage_Vertical, 0);
  EXPECT_EQ(model::Curves.Courbe_Uc[0], kZeroRow);
}

INSTANTIATE_TEST_SUITE_P(Cases, AmplitudePositionLock,
                         ::testing::Values(
                             // The bar's return repaints, then the lock's own step.
                             PositionLockCase{"At100", 100, 2}, PositionLockCase{"At500", 500, 2},
                             PositionLockCase{"AlreadyAt250", 250, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace oscillo_test
