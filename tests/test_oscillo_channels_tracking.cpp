// Channel selection, current probe and tracking cursor, driven as a user
// does, with the number of repaints each action runs.
#include <QWidget>

#include "model/number_text.h"
#include "test_oscillo_fixture.h"

namespace oscillo_test {
namespace {

class ChannelsTracking : public OscilloTest {
 protected:
  // CheckBox_On is left out because it has to stay enabled to switch tracking back on.
  std::vector<QWidget*> TrackingControls() const {
    return {form->RadioButton_RI, form->RadioButton_LI, form->RadioButton_Uc, form->RadioButton_I,
            form->ScrollBar_Tracking};
  }

  // The switch and the enabled state of its controls must agree, whichever way tracking was turned
  // on or off.
  void ExpectTracking(bool on) const {
    EXPECT_EQ(form->CheckBox_On->Checked(), on);
    for (QWidget* control : TrackingControls())
      EXPECT_EQ(control->isEnabled(), on) << control->objectName().toStdString();
  }

  // Clicks the checked boxes alone, because a click on an unchecked one would check it. Callers
  // have tracking off here; with it on, losing the last channel would switch tracking off as well.
  void UncheckEveryChannel() {
    for (widgets::TCheckBox* box : form->ChannelBoxes())
      if (box->Checked()) Click(box);
  }
};

TEST_F(ChannelsTracking, ChannelBoxesOnlyRepaint) {
  for (widgets::TCheckBox* box : form->ChannelBoxes()) {
    SCOPED_TRACE(box->objectName().toStdString());
    const bool was = box->Checked();
    // A full copy of the state, so the legend and the gain can be compared after the click.
    const scope::OscilloState before = scope::Scope;
    EXPECT_EQ(RepaintsOf([&] { Click(box); }), 1u);
    EXPECT_EQ(box->Checked(), !was);
    EXPECT_EQ(scope::Scope.Texte_TempsDiv, before.Texte_TempsDiv);
    EXPECT_EQ(scope::Scope.Gain_Sonde, before.Gain_Sonde);
    // The second click puts the box back, so the next box starts from the same set of channels.
    EXPECT_EQ(RepaintsOf([&] { Click(box); }), 1u);
    EXPECT_EQ(box->Checked(), was);
  }
}

// E and uc are the channels shown at the start. With tracking off, removing the last one costs a
// single repaint; with tracking on it costs two.
TEST_F(ChannelsTracking, UncheckingEveryChannelWithTrackingOffRunsNoNestedCycle) {
  EXPECT_EQ(RepaintsOf([&] { Click(form->CheckBox_E); }), 1u);
  EXPECT_EQ(RepaintsOf([&] { Click(form->CheckBox_Uc); }), 1u);
  ExpectTracking(false);
}

struct ProbeCase {
  const char* name;
  double gain;
};

TEST_F(ChannelsTracking, ProbeButtonsSetTheGain) {
  // x30 comes last because it is selected at the start: clicked first, it would change nothing and
  // run no repaint.
  const ProbeCase rows[] = {{"RadButSondeCour_x1", 1},     {"RadButSondeCour_x10", 10},
                            {"RadButSondeCour_x20", 20},   {"RadButSondeCour_x50", 50},
                            {"RadButSondeCour_x100", 100}, {"RadButSondeCour_x30", 30}};
  for (const ProbeCase& row : rows) {
    SCOPED_TRACE(row.name);
    auto* radio = Find<widgets::TRadioButton>(row.name);
    EXPECT_EQ(RepaintsOf([&] { Click(radio); }), 1u);
    EXPECT_TRUE(radio->Checked());
    EXPECT_EQ(scope::Scope.Gain_Sonde, row.gain);
  }
}

// A click on a radio button that is already checked changes no state, so no repaint follows.
TEST_F(ChannelsTracking, ClickOnTheSelectedProbeButtonDoesNotRepaint) {
  EXPECT_EQ(RepaintsOf([&] { Click(form->RadButSondeCour_x30); }), 0u);
  EXPECT_TRUE(form->RadButSondeCour_x30->Checked());
  EXPECT_EQ(scope::Scope.Gain_Sonde, 30.0);
}

TEST_F(ChannelsTracking, FromX30ToX1OnlyTheCurrentTracesMove) {
  // RL circuit with i0 = 0,2 A: at t = 0 the current is i0, Ri = R i0.
  QWidget holder;
  // The buttons are children of holder but live on the stack. Declared after it, they are
  // destroyed first and leave their parent, so holder does not try to delete them.
  widgets::TRadioButton rl(QStringLiteral("RL"), &holder), rc(QStringLiteral("RC"), &holder),
      rlc(QStringLiteral("RLC"), &holder);
  rl.SetInitialChecked(true);
  form->SetCircuitButtons(&rl, &rc, &rlc);
  model::Circuit.Valeur_i0 = 0.2;
  // Recomputes the tables for the RL circuit and the new i0, since writing to Circuit does not by
  // itself refresh them.
  form->OnPaint();
  const double k = kH / 160.0;
  // With the x30 probe 0.2 A is drawn as 6 V, or 12.0375 pixels, which gives row 148. With x1 it
  // is 0.2 V, 0.40125 pixels and row 160.
  EXPECT_EQ(model::Curves.Courbe_I[0], RowOf(0.2 * 30, k));
  EXPECT_EQ(model::Curves.Courbe_I0[0], RowOf(0.2 * 30, k));
  const model::CurveTables before = model::Curves;

  EXPECT_EQ(RepaintsOf([&] { Click(form->RadButSondeCour_x1); }), 1u);
  EXPECT_EQ(model::Curves.Courbe_I[0], RowOf(0.2, k));
  EXPECT_EQ(model::Curves.Courbe_I0[0], RowOf(0.2, k));
  // I0 is the constant initial current, so the last column must have moved with the first.
  EXPECT_EQ(model::Curves.Courbe_I0[kW], RowOf(0.2, k));
  EXPECT_NE(model::Curves.Courbe_I, before.Courbe_I);
  EXPECT_EQ(model::Curves.Courbe_E, before.Courbe_E);
  EXPECT_EQ(model::Curves.Courbe_RI, before.Courbe_RI);
  EXPECT_EQ(model::Curves.Courbe_LI, before.Courbe_LI);
  EXPECT_EQ(model::Curves.Courbe_Uc, before.Courbe_Uc);
  EXPECT_EQ(model::Curves.Courbe_Uc0, before.Courbe_Uc0);
  // The form outlives these local buttons, so it must drop its pointers before they are destroyed.
  form->SetCircuitButtons(nullptr, nullptr, nullptr);
}

TEST_F(ChannelsTracking, SwitchingTrackingOnEnablesItsControls) {
  EXPECT_EQ(RepaintsOf([&] { Click(form->CheckBox_On); }), 1u) << "uc is already followed";
  ExpectTracking(true);
  EXPECT_TRUE(form->RadioButton_Uc->Checked());

  EXPECT_EQ(RepaintsOf([&] { Click(form->CheckBox_On); }), 1u);
  ExpectTracking(false);
  EXPECT_TRUE(form->RadioButton_Uc->Checked()) << "the selection stays while off";
}

// The uc radio button is already selected, so switching on causes no change of selection, and
// nothing checks the uc channel again.
TEST_F(ChannelsTracking, TrackingOnWithNoChannelEndsOff) {
  UncheckEveryChannel();
  ASSERT_TRUE(form->RadioButton_Uc->Checked());
  // The repaint finds no channel and switches tracking off again: one nested cycle.
  EXPECT_EQ(RepaintsOf([&] { Click(form->CheckBox_On); }), 2u);
  ExpectTracking(false);
  EXPECT_FALSE(form->CheckBox_Uc->Checked());
}

// Here the selection has to move from the current to uc, and that change checks the uc channel.
// Tracking therefore stays on, unlike in the case where uc was selected already.
TEST_F(ChannelsTracking, TrackingOnWithCurrentFollowedEarlierMovesToUc) {
  Click(form->CheckBox_On);
  Click(form->RadioButton_I);
  ASSERT_TRUE(form->RadioButton_I->Checked());
  // Switched off with the current still selected, so the next switching on starts from a curve
  // other than uc.
  Click(form->CheckBox_On);
  UncheckEveryChannel();
  ASSERT_TRUE(form->RadioButton_I->Checked());

  // CheckBox_UcClick, RadioButton_UcClick, then CheckBox_OnClick each repaint.
  EXPECT_EQ(RepaintsOf([&] { Click(form->CheckBox_On); }), 3u);
  EXPECT_TRUE(form->RadioButton_Uc->Checked());
  EXPECT_FALSE(form->RadioButton_I->Checked());
  EXPECT_TRUE(form->CheckBox_Uc->Checked());
  ExpectTracking(true);
}

TEST_F(ChannelsTracking, UncheckingTheLastChannelWithTrackingOnTurnsTrackingOff) {
  Click(form->CheckBox_On);
  Step(form->ScrollBar_Tracking, 5);
  // Leaves uc as the sole channel, which tracking can still follow.
  Click(form->CheckBox_E);
  ASSERT_TRUE(form->CheckBox_On->Checked());
  // The channel's repaint, and the nested one of CheckBox_OnClick.
  EXPECT_EQ(RepaintsOf([&] { Click(form->CheckBox_Uc); }), 2u);
  ExpectTracking(false);
  EXPECT_TRUE(form->RadioButton_Uc->Checked());
  // Tracking that turns itself off keeps the cursor position, just as a click on the switch does.
  EXPECT_EQ(form->ScrollBar_Tracking->Position(), 5);
}

struct FollowCase {
  const char* name;
  const char* radio;
  const char* channel;
  bool channelChecked;  // before the click
  unsigned repaints;
};

class TrackingFollow : public ChannelsTracking, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(TrackingFollow, ChoosingTheFollowedCurveChecksItsChannel) {
  const FollowCase& c = GetParam();
  Click(form->CheckBox_On);
  auto* channel = Find<widgets::TCheckBox>(c.channel);
  // Brings the channel to the state the row asks for, before counting starts.
  if (channel->Checked() != c.channelChecked) Click(channel);
  auto* radio = Find<widgets::TRadioButton>(c.radio);
  EXPECT_EQ(RepaintsOf([&] { Click(radio); }), c.repaints);
  EXPECT_TRUE(radio->Checked());
  EXPECT_TRUE(channel->Checked());
  // Whichever curve is chosen, exactly one of the four buttons may be selected.
  int selected = 0;
  for (auto* r :
       {form->RadioButton_RI, form->RadioButton_LI, form->RadioButton_Uc, form->RadioButton_I})
    selected += r->Checked();
  EXPECT_EQ(selected, 1);
}

// Selecting a curve costs one repaint, and checking its hidden channel adds another. Uc is
// selected from the start, so clicking it costs none.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrackingFollow,
    ::testing::Values(
        // An unchecked channel gets checked, which repaints too.
        FollowCase{"CurrentWithItsChannelUnchecked", "RadioButton_I", "CheckBox_I", false, 2},
        FollowCase{"CurrentWithItsChannelChecked", "RadioButton_I", "CheckBox_I", true, 1},
        FollowCase{"RiWithItsChannelUnchecked", "RadioButton_RI", "CheckBox_RI", false, 2},
        FollowCase{"LiWithItsChannelUnchecked", "RadioButton_LI", "CheckBox_LI", false, 2},
        FollowCase{"UcAlreadyFollowed", "RadioButton_Uc", "CheckBox_Uc", true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChannelsTracking, TheCursorPositionSurvivesOffAndOn) {
  Click(form->CheckBox_On);
  // Each arrow click is a cycle of its own: seven steps, seven repaints.
  EXPECT_EQ(RepaintsOf([&] { Step(form->ScrollBar_Tracking, 7); }), 7u);
  Click(form->RadioButton_LI);
  // Tracking stays on after uc is hidden, because the choice of LI has made sure that its channel
  // is shown.
  Click(form->CheckBox_Uc);
  ASSERT_FALSE(form->CheckBox_Uc->Checked());

  Click(form->CheckBox_On);
  ExpectTracking(false);
  EXPECT_EQ(form->ScrollBar_Tracking->Position(), 7);
  Click(form->CheckBox_On);
  ExpectTracking(true);
  EXPECT_EQ(form->ScrollBar_Tracking->Position(), 7);
  EXPECT_TRUE(form->RadioButton_Uc->Checked()) << "tracking restarts on uc";
  EXPECT_TRUE(form->CheckBox_Uc->Checked());
}

TEST_F(ChannelsTracking, TheReadOutFollowsTheCursorAndTheSelectedCurve) {
  Click(form->CheckBox_On);
  Drag(form->ScrollBar_Tracking, 100);
  // At 5 ms/div the 400 steps span 50 ms: position 100 is 12,5 ms. At
  // 20 V/div the value reads in whole volts from the followed curve's row.
  const auto expected = [](const model::CurveTable& table) {
    // Turns the drawn row back into volts, so the read-out is held to the picture and not to the
    // exact model value. Row 110 is 50 pixels above zero: 50 / 2.00625 is about 24.9, shown as 25.
    const double volts = (kZeroRow - table[100]) / (kH / 160.0);
    return QString::fromUtf8("Tracking :(12,5ms;") +
           QString::fromStdString(model::FloatToText(std::nearbyint(volts))) + QStringLiteral("V)");
  };
  EXPECT_EQ(scope::Scope.Texte_Tracking, expected(model::Curves.Courbe_Uc));
  Click(form->RadioButton_RI);
  EXPECT_EQ(scope::Scope.Texte_Tracking, expected(model::Curves.Courbe_RI));
  // If both curves shared this row, the read-out could not show that the selection had changed.
  EXPECT_NE(model::Curves.Courbe_RI[100], model::Curves.Courbe_Uc[100]);
}

}  // namespace
}  // namespace oscillo_test
