// Time base: the 24 time/division buttons, the time vernier and its lock,
// the horizontal position with its validation box and its lock, driven as a
// user does, with the number of repaints each action runs.
#include <cmath>

#include "test_oscillo_fixture.h"

namespace oscillo_test {
namespace {

// The legend shown once the vernier has been moved. The tests compare it with Texte_TempsDiv,
// while Texte_TempsDiv_Calibre goes on holding the last button's legend.
const QString kFree = QStringLiteral("Free_s/Div");

class TimeBase : public OscilloTest {
 protected:
  widgets::TScrollBar* Vernier() const { return form->ScrollBarVernierTemps; }
  widgets::TScrollBar* Position() const { return form->ScrollBar_PosiHori; }

  // Calibrated means that the vernier stands at 100 and that the live legend and span equal the
  // stored "Calibre" pair. The pairs are checked separately because a moved vernier changes the
  // live legend and leaves the calibrated one.
  void ExpectCalibrated(const char* legend, double duration) const {
    EXPECT_EQ(Vernier()->Position(), 100);
    EXPECT_EQ(scope::Scope.Texte_TempsDiv, QString::fromUtf8(legend));
    EXPECT_EQ(scope::Scope.Texte_TempsDiv_Calibre, QString::fromUtf8(legend));
    EXPECT_EQ(scope::Scope.Duree_Ecran, duration);
    EXPECT_EQ(scope::Scope.Duree_Ecran_Calibre, duration);
  }
};

// No press here moves the vernier, so each button starts with the bar at 100 and runs two
// repaints, not the three of a press that must first bring the bar back.
TEST_F(TimeBase, EveryButtonStoresItsSpanAndLegend) {
  for (const TimeButton& row : kTimeButtons) {
    SCOPED_TRACE(row.name);
    auto* button = Find<widgets::TButton>(row.name);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(RepaintsOf([&] { Click(button); }), 2u) << "the lock's repaint, then the button's";
    ExpectCalibrated(row.legend, row.duration);
  }
}

// A span is ten divisions: 10 x 5 s gives 50 s, and 10 x 0.1 µs gives 1e-6 s.
TEST_F(TimeBase, TheSpansRunFromFiftySecondsDownToOneMicrosecond) {
  Click(form->Button_5s);
  EXPECT_EQ(scope::Scope.Duree_Ecran, 50.0);
  Click(form->Button_01micro);
  EXPECT_EQ(scope::Scope.Duree_Ecran, 1e-6);
  EXPECT_EQ(scope::Scope.Texte_TempsDiv, QString::fromUtf8("0,1\u00B5s/Div"));
}

struct VernierCase {
  const char* name;
  int vernierBefore;  // where the user left the vernier (100: not moved)
  const char* pressed;
  unsigned repaints;
  const char* legend;
  double duration;
};

class TimeBaseVernier : public TimeBase, public ::testing::WithParamInterface<VernierCase> {};

TEST_P(TimeBaseVernier, PressingReturnsTheVernierAndCalibratesTheSpan) {
  const VernierCase& c = GetParam();
  // A value of 100 stands for an untouched bar. The drag is skipped then, since the legend would
  // not turn free and the assertion below would stop the test before the press.
  if (c.vernierBefore != 100) {
    Drag(Vernier(), c.vernierBefore);
    ASSERT_EQ(scope::Scope.Texte_TempsDiv, kFree);
  }
  // The count covers the press alone, because the drag that prepared the case has already run its
  // own repaints.
  EXPECT_EQ(RepaintsOf([&] { Click(Find<widgets::TButton>(c.pressed)); }), c.repaints);
  ExpectCalibrated(c.legend, c.duration);
}

// The form starts at 5ms/Div, which is why the lock cases expect that legend and 0.05 s. With the
// bar at 40, Button_1ms makes 1 + 1 + 1 = 3 repaints; at 100 the bar has no way to go and 2
// remain. The lock pressed alone lacks the button's repaint: 2 with the bar moved, 1 without.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeBaseVernier,
    ::testing::Values(
        // The vernier's move back to 100 repaints, then the lock, then the button.
        VernierCase{"TimeButtonWithVernierAt40", 40, "Button_1ms", 3, "1ms/Div", 0.01},
        VernierCase{"TimeButtonWithVernierAt100", 100, "Button_1ms", 2, "1ms/Div", 0.01},
        VernierCase{"SelectedButtonAgainWithVernierAt70", 70, "Button_5ms", 3, "5ms/Div", 0.05},
        VernierCase{"SelectedButtonAgainWithVernierAt100", 100, "Button_5ms", 2, "5ms/Div", 0.05},
        VernierCase{"LockWithVernierAt40", 40, "ButtonVernierTempsLock", 2, "5ms/Div", 0.05},
        VernierCase{"LockWithVernierAt10", 10, "ButtonVernierTempsLock", 2, "5ms/Div", 0.05},
        VernierCase{"LockWithVernierAt100", 100, "ButtonVernierTempsLock", 1, "5ms/Div", 0.05}),
    [](const auto& info) { return std::string(info.param.name); });

// Two steps are taken because the first also changes the legend from 5ms/Div to free. The second,
// with the legend already free, must still cost exactly one repaint.
TEST_F(TimeBase, EveryVernierStepMarksTheSpanFreeAndRepaintsOnce) {
  EXPECT_EQ(RepaintsOf([&] { Step(Vernier(), -1); }), 1u);
  EXPECT_EQ(Vernier()->Position(), 99);
  EXPECT_EQ(scope::Scope.Texte_TempsDiv, kFree);
  EXPECT_EQ(scope::Scope.Duree_Ecran, 0.05) << "the vernier never changes the span";
  EXPECT_EQ(RepaintsOf([&] { Step(Vernier(), -1); }), 1u);
  EXPECT_EQ(Vernier()->Position(), 98);
}

// The bar's position alone does not tell whether the time base is calibrated: after 100, 99, 100
// the legend is still free. The calibrated legend kept aside is what the lock writes back.
TEST_F(TimeBase, VernierBackTo100ByHandStaysFreeUntilTheLock) {
  Step(Vernier(), -1);
  Step(Vernier(), +1);
  EXPECT_EQ(Vernier()->Position(), 100);
  EXPECT_EQ(scope::Scope.Texte_TempsDiv, kFree);
  EXPECT_EQ(scope::Scope.Texte_TempsDiv_Calibre, QStringLiteral("5ms/Div"));

  // The lock with the bar already at 100 only rewrites the legend.
  EXPECT_EQ(RepaintsOf([&] { Click(form->ButtonVernierTempsLock); }), 1u);
  ExpectCalibrated("5ms/Div", 0.05);
}

// Duree_Ecran stays at 0.01 s with the vernier at 10, so the cut to a tenth can be seen only in
// the computed curve. That is why the test compares rows of Courbe_Uc.
TEST_F(TimeBase, VernierAt10With1msPerDivisionSpansOneMillisecond) {
  Click(form->Button_1ms);
  Drag(Vernier(), 10);
  EXPECT_EQ(scope::Scope.Texte_TempsDiv, kFree);
  EXPECT_EQ(scope::Scope.Duree_Ecran, 0.01);

  // Default RC circuit: uc = E (1 - exp(-t / RC)), E = 50 V, RC = 10 ms.
  const double k = kH / 160.0;
  const auto uc = [](double t) { return 50 * (1 - std::exp(-t / 0.01)); };
  const double span = 0.001;  // 10 divisions of 1 ms, cut to a tenth
  // At the right edge t is 1 ms and uc = 50 (1 - exp(-0.1)), about 4.8 V. The calibrated 10 ms
  // would give 50 (1 - exp(-1)), about 31.6 V, far enough away for the last check to tell the two
  // spans apart.
  EXPECT_EQ(model::Curves.Courbe_Uc[kW], RowOf(uc(span), k));
  EXPECT_EQ(model::Curves.Courbe_Uc[200], RowOf(uc(200 * span / kW), k));
  EXPECT_NE(model::Curves.Courbe_Uc[kW], RowOf(uc(10 * span), k)) << "not the calibrated 10 ms";
}

// The steps build on each other: the bar must be enabled before it is dragged, and the shift of 80
// must exist before unticking can show that it is kept. Ticking again finds the same 80.
TEST_F(TimeBase, TheBoxEnablesThePositionBarExactlyWhileTicked) {
  auto* box = form->CheckBox_PosiHori;
  EXPECT_EQ(RepaintsOf([&] { Click(box); }), 1u);
  EXPECT_TRUE(box->Checked());
  EXPECT_TRUE(Position()->isEnabled());

  EXPECT_EQ(RepaintsOf([&] { Drag(Position(), 80); }), 1u);
  EXPECT_EQ(scope::Scope.Decalage_Horizontal, 80);

  EXPECT_EQ(RepaintsOf([&] { Click(box); }), 1u);
  EXPECT_FALSE(box->Checked());
  EXPECT_FALSE(Position()->isEnabled());
  EXPECT_EQ(Position()->Position(), 80) << "the bar keeps its place";
  EXPECT_EQ(scope::Scope.Decalage_Horizontal, 80) << "and the shift is kept, not applied";

  Click(box);
  EXPECT_TRUE(Position()->isEnabled());
  EXPECT_EQ(scope::Scope.Decalage_Horizontal, 80);
}

TEST_F(TimeBase, TheDisabledPositionBarTakesNoClick) {
  EXPECT_EQ(RepaintsOf([&] {
              // The click lands 4 pixels from the bar's right end, away from position 0, so that a
              // bar that did take it would have somewhere to move.
              QTest::mouseClick(Position(), Qt::LeftButton, {}, QPoint(Position()->width() - 4, 8));
            }),
            0u);
  EXPECT_EQ(Position()->Position(), 0);
}

struct PositionLockCase {
  const char* name;
  bool ticked;   // the box when the lock is pressed
  int position;  // the bar when the lock is pressed
  unsigned repaints;
};

class TimeBasePositionLock : public TimeBase,
                             public ::testing::WithParamInterface<PositionLockCase> {};

TEST_P(TimeBasePositionLock, LockUnticksAndReturnsToZero) {
  const PositionLockCase& c = GetParam();
  // The bar can be dragged only while the box is ticked, so an unticked case with a shift ticks,
  // drags and unticks again. The unticked case at 0 is the form's starting state and needs no
  // step.
  if (c.ticked || c.position != 0) {
    Click(form->CheckBox_PosiHori);
    Drag(Position(), c.position);
    if (!c.ticked) Click(form->CheckBox_PosiHori);
  }
  ASSERT_EQ(form->CheckBox_PosiHori->Checked(), c.ticked);
  ASSERT_EQ(scope::Scope.Decalage_Horizontal, c.position);

  EXPECT_EQ(RepaintsOf([&] { Click(form->ButtonPosiHoriLock); }), c.repaints);
  EXPECT_FALSE(form->CheckBox_PosiHori->Checked());
  EXPECT_FALSE(Position()->isEnabled());
  EXPECT_EQ(Position()->Position(), 0);
  EXPECT_EQ(scope::Scope.Decalage_Horizontal, 0);
}

// Each repaint belongs to one change. Ticked at 120: box, bar and last step make 3. Ticked at 0:
// the bar does not move, which leaves 2. Unticked at 80: the box does not change, 2 again.
// Unticked at 0: the last step alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeBasePositionLock,
    ::testing::Values(
        // Unticking repaints, the bar's return repaints, the last step repaints.
        PositionLockCase{"TickedAt120", true, 120, 3}, PositionLockCase{"TickedAt0", true, 0, 2},
        PositionLockCase{"UntickedAt80", false, 80, 2},
        PositionLockCase{"UntickedAt0", false, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace oscillo_test
