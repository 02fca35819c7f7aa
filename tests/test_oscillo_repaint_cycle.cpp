// The repaint cycle: what starts one, and what it reads afresh each time
// (the circuit buttons of the main window, the oscilloscope state).
#include <QPaintEvent>
#include <QWidget>

#include "test_oscillo_fixture.h"

namespace oscillo_test {
namespace {

class RepaintCycle : public OscilloTest {};

TEST_F(RepaintCycle, APaintRequestOfTheScreenRunsOneCycle) {
  EXPECT_EQ(RepaintsOf([&] { form->PaintBox1->repaint(); }), 1u);
}

TEST_F(RepaintCycle, APaintEventOfTheFormsOwnSurfaceRunsOneCycle) {
  QPaintEvent bare(QRect(40, 350, 20, 10));  // between the screen and the channel label
  EXPECT_EQ(RepaintsOf([&] { QCoreApplication::sendEvent(form.get(), &bare); }), 1u);
  QPaintEvent whole(form->rect());
  EXPECT_EQ(RepaintsOf([&] { QCoreApplication::sendEvent(form.get(), &whole); }), 1u);
}

TEST_F(RepaintCycle, PaintingUnderAControlAloneRunsNoCycle) {
  // Qt paints the form under a button it redraws (pressed, hovered).
  QPaintEvent underButton(form->GroupBox1->geometry());
  EXPECT_EQ(RepaintsOf([&] { QCoreApplication::sendEvent(form.get(), &underButton); }), 0u);
}

TEST_F(RepaintCycle, BeamFocusAndTrackingBarRepaintOncePerStep) {
  EXPECT_EQ(RepaintsOf([&] { Step(form->TrackBar_Focus, 1); }), 1u);
  EXPECT_EQ(form->TrackBar_Focus->Position(), 3);
  EXPECT_EQ(RepaintsOf([&] { Step(form->TrackBar_Focus, 2); }), 2u);
  EXPECT_EQ(RepaintsOf([&] { Step(form->TrackBar_Focus, 1); }), 0u) << "at its end, 5";

  Click(form->CheckBox_On);
  EXPECT_EQ(RepaintsOf([&] { Step(form->ScrollBar_Tracking, 1); }), 1u);
  EXPECT_EQ(form->ScrollBar_Tracking->Position(), 1);
}

TEST_F(RepaintCycle, ACycleWithoutSenderDrawsWhatOneFromAControlDraws) {
  form->OnPaint(form->PaintBox1);
  const QImage fromControl = form->PaintBox1->Canvas().Image().copy();
  const model::CurveTables tablesFromControl = model::Curves;
  form->OnPaint();
  EXPECT_EQ(form->PaintBox1->Canvas().Image(), fromControl);
  EXPECT_EQ(model::Curves.Courbe_Uc, tablesFromControl.Courbe_Uc);
}

// What tells the three circuits apart in the start state (E = 50 V, i0 = 0,
// uc0 = 0): RL has no capacitor (uc on the zero row), RC no inductor (Li' on
// the zero row); in RL and RLC the whole of E is across L at t = 0.
struct CircuitCase {
  const char* name;
  int checked;  // 0 RL, 1 RC, 2 RLC
  bool ucRises;
  bool liAtE;
};

class RepaintCircuit : public RepaintCycle, public ::testing::WithParamInterface<CircuitCase> {};

TEST_P(RepaintCircuit, EveryCycleTabulatesTheCheckedCircuit) {
  const CircuitCase& c = GetParam();
  QWidget holder;
  widgets::TRadioButton rl(QStringLiteral("RL"), &holder), rc(QStringLiteral("RC"), &holder),
      rlc(QStringLiteral("RLC"), &holder);
  widgets::TRadioButton* buttons[] = {&rl, &rc, &rlc};
  // Another circuit first: the choice is read afresh at each cycle.
  buttons[(c.checked + 1) % 3]->SetInitialChecked(true);
  form->SetCircuitButtons(&rl, &rc, &rlc);
  form->OnPaint();
  buttons[c.checked]->SetInitialChecked(true);
  form->OnPaint();

  const double k = kH / 160.0;
  EXPECT_EQ(model::Curves.Courbe_Uc[kW] != kZeroRow, c.ucRises);
  EXPECT_EQ(model::Curves.Courbe_LI[0] == RowOf(50, k), c.liAtE);
  EXPECT_EQ(model::Curves.Courbe_E[0], RowOf(50, k));
  form->SetCircuitButtons(nullptr, nullptr, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, RepaintCircuit,
                         ::testing::Values(CircuitCase{"RL", 0, false, true},
                                           CircuitCase{"RC", 1, true, false},
                                           CircuitCase{"RLC", 2, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RepaintCycle, UntilTheCircuitButtonsAreGivenTheCycleTabulatesRC) {
  form->OnPaint();
  EXPECT_NE(model::Curves.Courbe_Uc[kW], kZeroRow);
  EXPECT_EQ(model::Curves.Courbe_LI[0], kZeroRow);
}

TEST_F(RepaintCycle, EveryCycleReadsTheCircuitStateAfresh) {
  model::Circuit.Valeur_E = 20;
  form->OnPaint();
  EXPECT_EQ(model::Curves.Courbe_E[0], RowOf(20, kH / 160.0));
}

// Extreme values stored straight in the circuit state: every repaint still
// runs to its end, and the points lie off the screen on their own side.
TEST_F(RepaintCycle, ExtremeSourceValuesRepaintWithTheTracesOffTheScreen) {
  struct Case {
    const char* name;
    double E;
    bool above;
  };
  for (const Case& c : {Case{"1E300", 1E300, true}, Case{"-1E300", -1E300, false}}) {
    SCOPED_TRACE(c.name);
    model::Circuit.Valeur_E = c.E;
    Click(form->Button_01V);  // 0,1 V/div: 401,25 pixels per volt
    for (int x : {0, 1, 200, 400}) {
      EXPECT_EQ(model::Curves.Courbe_E[x] < 0, c.above) << x;
      EXPECT_EQ(model::Curves.Courbe_E[x] > form->PaintBox1->height(), !c.above) << x;
    }
    EXPECT_EQ(model::Curves.Courbe_Uc[200] < 0, c.above);
    const QImage& screen = form->PaintBox1->Canvas().Image();
    int aqua = 0;
    for (int y = 0; y < screen.height(); ++y)
      for (int x = 0; x < screen.width(); ++x) aqua += screen.pixel(x, y) == qRgb(0, 255, 255);
    EXPECT_EQ(aqua, 0) << "the E trace lies wholly off the screen";
  }
  EXPECT_TRUE(recorder.errors.empty());
}

}  // namespace
}  // namespace oscillo_test
