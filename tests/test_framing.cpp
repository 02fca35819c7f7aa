// "Cadrer": the calibrated time base, volts per division and vertical
// position chosen for circuits from 1 µs to 1 s and the three regimes, set
// through the controls' own handlers, and a second framing that runs nothing.
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "model/circuit_state.h"
#include "test_oscillo_fixture.h"

namespace {

using namespace oscillo_test;

enum Kind { RL, RC, RLC };

struct FramingCase {
  const char* name;
  Kind kind;
  double R, L, C, E, uc0;
  bool showCurrent;        // the current through the probe x30 beside E (else uc beside E)
  const char* timeLegend;  // worked out by hand from the rule, for the channel measured:
                           // the current in RL, uc in RC and RLC
  const char* voltsLegend;
};

// The response of a unit step from rest, less its final value, as the
// course writes it; the duration the rule frames.
double SettlingTime(const FramingCase& c) {
  if (c.kind == RL) return 5 * c.L / c.R;
  if (c.kind == RC) return 5 * c.R * c.C;
  const double w0 = 1 / std::sqrt(c.L * c.C);
  const double m = c.R / 2 * std::sqrt(c.C / c.L);
  // uc of a unit step from rest, less 1.
  const auto deviation = [&](double t) {
    if (m < 1) {
      const double a = -m * w0, b = w0 * std::sqrt(1 - m * m);
      return -std::exp(a * t) * (std::cos(b * t) - a / b * std::sin(b * t));
    }
    if (m == 1) return -(1 + w0 * t) * std::exp(-w0 * t);
    const double s = std::sqrt(m * m - 1);
    const double r1 = w0 * (s - m), r2 = w0 * (-m - s);
    return -(r2 * std::exp(r1 * t) - r1 * std::exp(r2 * t)) / (r2 - r1);
  };
  // The last time outside ±5 %, scanned finely over 100 slow time constants
  // and refined between the two samples around it.
  const double slow = m < 1 ? 1 / (m * w0) : 1 / (w0 * (m - std::sqrt(m * m - 1)));
  const int samples = 2000000;
  double last = 0;
  for (int n = 1; n <= samples; ++n) {
    const double t = 100 * slow * n / samples;
    if (std::abs(deviation(t)) > 0.05) last = t;
  }
  double low = last, high = last + 100 * slow / samples;
  for (int i = 0; i < 60; ++i) {
    const double mid = (low + high) / 2;
    (std::abs(deviation(mid)) > 0.05 ? low : high) = mid;
  }
  if (m < 1) return std::min(high, 3 * 2 * std::numbers::pi / (w0 * std::sqrt(1 - m * m)));
  return high;
}

const FramingCase kCases[] = {
    {"RC_1us", RC, 1, 0.1, 1e-6, 50, 0, false, "0,5µs/Div", "10V/Div"},
    {"RC_10us", RC, 10, 0.1, 1e-6, 50, 0, false, "5µs/Div", "10V/Div"},
    {"RC_100us", RC, 100, 0.1, 1e-6, 12, 0, false, "50µs/Div", "2V/Div"},
    {"RC_1ms", RC, 1000, 0.1, 1e-6, 50, 0, false, "500µs/Div", "10V/Div"},
    {"RC_3ms", RC, 3000, 0.1, 1e-6, 50, 20, false, "2ms/Div", "5V/Div"},
    {"RC_10ms_start", RC, 100, 0.1, 1e-4, 50, 0, false, "5ms/Div", "10V/Div"},
    {"RC_100ms_discharge", RC, 1000, 0.1, 1e-4, 0, 80, false, "50ms/Div", "20V/Div"},
    {"RC_1s", RC, 1000, 0.1, 1e-3, 5, 0, false, "0,5s/Div", "1V/Div"},
    {"RC_1s_below_zero", RC, 1000, 0.1, 1e-3, -30, 0, false, "0,5s/Div", "5V/Div"},
    {"RL_1us", RL, 100, 1e-4, 1e-4, 50, 0, true, "0,5µs/Div", "5V/Div"},
    {"RL_1ms_current", RL, 100, 0.1, 1e-4, 2, 0, true, "500µs/Div", "0,1V/Div"},
    {"RL_1s", RL, 1, 1, 1e-4, 1, 0, true, "0,5s/Div", "5V/Div"},
    {"RLC_overdamped", RLC, 100, 0.1, 1e-4, 50, 0, false, "5ms/Div", "10V/Div"},
    {"RLC_critical", RLC, 200, 1, 1e-4, 50, 0, false, "5ms/Div", "10V/Div"},
    {"RLC_underdamped", RLC, 20, 0.1, 1e-4, 50, 0, false, "5ms/Div", "10V/Div"},
    {"RLC_lightly_damped", RLC, 2, 1, 1e-6, 10, 0, false, "2ms/Div", "5V/Div"},
};

class Framing : public OscilloTest, public ::testing::WithParamInterface<FramingCase> {
 protected:
  void SetUp() override {
    OscilloTest::SetUp();
    const FramingCase& c = GetParam();
    buttons[c.kind]->SetInitialChecked(true);
    form->SetCircuitButtons(&rl, &rc, &rlc);
    model::Circuit.Valeur_R = c.R;
    model::Circuit.Valeur_L = c.L;
    model::Circuit.Valeur_C = c.C;
    model::Circuit.Valeur_E = c.E;
    model::Circuit.Valeur_uc0 = c.uc0;
    model::RecomputeCoefficients(model::Circuit);
    form->CheckBox_Uc->SetChecked(!c.showCurrent);
    form->CheckBox_I->SetChecked(c.showCurrent);
    // Away from anything framing would choose.
    form->Button_01micro->click();
    form->ScrollBarVernierTemps->SetPosition(40);
    form->Button_150V->click();
    form->ScrollBarVernierTension->SetPosition(60);
    form->ScrollBar_PosiVertic->SetPosition(10);
  }
  void TearDown() override {
    form->SetCircuitButtons(nullptr, nullptr, nullptr);
    OscilloTest::TearDown();
  }

  QWidget holder;
  widgets::TRadioButton rl{QStringLiteral("RL"), &holder}, rc{QStringLiteral("RC"), &holder},
      rlc{QStringLiteral("RLC"), &holder};
  widgets::TRadioButton* buttons[3] = {&rl, &rc, &rlc};
};

TEST_P(Framing, ChoosesTheCalibratedScalesThatShowTheWholeTransient) {
  const FramingCase& c = GetParam();
  form->FrameTransient();

  EXPECT_EQ(scope::Scope.Texte_TempsDiv.toStdString(), c.timeLegend);
  EXPECT_EQ(scope::Scope.Texte_VoltsDiv.toStdString(), c.voltsLegend);
  EXPECT_EQ(form->ScrollBarVernierTemps->Position(), 100);
  EXPECT_EQ(form->ScrollBarVernierTension->Position(), 100);
  EXPECT_EQ(scope::Scope.Vernier_Tension, 1.0);

  // The span shows at least 4 τ of 5 τ (the whole settling time of the
  // RLC), and the next shorter button would show less.
  const double span = scope::Scope.Duree_Ecran;
  const double shown = (c.kind == RLC ? 1.0 : 0.8) * SettlingTime(c);
  EXPECT_GE(span, shown);
  EXPECT_LE(span, 2.5 * shown * 1.0000001);
  const auto shorter = std::find_if(kTimeButtons.begin(), kTimeButtons.end(),
                                    [&](const TimeButton& b) { return b.duration < span; });
  if (shorter != kTimeButtons.end()) {
    EXPECT_LT(shorter->duration, shown);
  }
  for (const TimeButton& b : kTimeButtons) {
    if (c.timeLegend == std::string(b.legend)) {
      EXPECT_EQ(span, b.duration);
    }
  }

  // The measured channel's initial and final values on the screen, the
  // middle of its range on the middle row.
  const double k = scope::Scope.Echelle_Verticale;
  const int zero = kZeroRow + scope::Scope.Decalage_Vertical;
  const double final = c.kind == RL ? c.E / c.R * 30 : c.E;
  const double initial = c.kind == RL ? 0 : c.uc0;
  for (const double value : {initial, final}) {
    const int row = RowOf(value, k, zero);
    EXPECT_GE(row, 0) << value;
    EXPECT_LT(row, kH) << value;
  }
  EXPECT_EQ(scope::Scope.Decalage_Vertical, form->ScrollBar_PosiVertic->Position() - 250);
}

TEST_P(Framing, ASecondFramingRunsNothing) {
  form->FrameTransient();
  Settle();
  const double span = scope::Scope.Duree_Ecran, scale = scope::Scope.Echelle_Verticale;
  const int position = form->ScrollBar_PosiVertic->Position();
  EXPECT_EQ(RepaintsOf([&] { form->FrameTransient(); }), 0u);
  EXPECT_EQ(scope::Scope.Duree_Ecran, span);
  EXPECT_EQ(scope::Scope.Echelle_Verticale, scale);
  EXPECT_EQ(form->ScrollBar_PosiVertic->Position(), position);
}

INSTANTIATE_TEST_SUITE_P(Circuits, Framing, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The amplitude: the smallest volts per division on which the measured
// channel's range spans at most 7 divisions; here uc's, 0 to E.
struct VoltsCase {
  const char* name;
  double E;
  const char* legend;
};

class FramingVolts : public OscilloTest, public ::testing::WithParamInterface<VoltsCase> {};

TEST_P(FramingVolts, SpansAtMostSevenDivisions) {
  model::Circuit.Valeur_E = GetParam().E;
  model::RecomputeCoefficients(model::Circuit);
  form->FrameTransient();
  EXPECT_EQ(scope::Scope.Texte_VoltsDiv.toStdString(), GetParam().legend);
  const double perDivision = kH / 8.0 / scope::Scope.Echelle_Verticale;
  EXPECT_LE(std::abs(GetParam().E), 7 * perDivision + 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Sources, FramingVolts,
                         ::testing::Values(VoltsCase{"seven_divisions", 70, "10V/Div"},
                                           VoltsCase{"just_past_seven", 70.5, "20V/Div"},
                                           VoltsCase{"five_divisions", 100, "20V/Div"},
                                           VoltsCase{"smallest", 0.7, "0,1V/Div"},
                                           VoltsCase{"just_past_smallest", 0.71, "0,2V/Div"},
                                           VoltsCase{"negative", -3, "0,5V/Div"},
                                           VoltsCase{"beyond_largest", 1000, "150V/Div"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OscilloTest, FramingWithNoChannelShownSetsOnlyTheTimeBase) {
  for (widgets::TCheckBox* box : form->ChannelBoxes()) box->SetChecked(false);
  form->Button_2V->click();
  form->ScrollBar_PosiVertic->SetPosition(300);
  form->Button_01micro->click();
  form->FrameTransient();
  EXPECT_EQ(scope::Scope.Texte_TempsDiv.toStdString(), "5ms/Div");
  EXPECT_EQ(scope::Scope.Texte_VoltsDiv.toStdString(), "2V/Div");
  EXPECT_EQ(form->ScrollBar_PosiVertic->Position(), 250);
}

}  // namespace

namespace {

// A reference of 100 V beside the live 50 V: the range goes to 100 V, so
// that the reference stays on the screen.
TEST_F(OscilloTest, FramingKeepsTheReferencesOnTheScreen) {
  model::CircuitState kept = model::Circuit;
  kept.Valeur_E = 100;
  model::RecomputeCoefficients(kept);
  form->References.Keep(kept, model::CircuitKind::RC);
  form->FrameTransient();
  EXPECT_EQ(scope::Scope.Texte_VoltsDiv.toStdString(), "20V/Div");
  form->ClearReferences();
  form->FrameTransient();
  EXPECT_EQ(scope::Scope.Texte_VoltsDiv.toStdString(), "10V/Div");
}

}  // namespace

namespace {

// The measured channel fills the screen, the others may run off it: the
// current of an RL beside its source, the resistor's voltage of an RLC
// chosen in "Mesures".
struct MeasuredCase {
  const char* name;
  bool rlc;
  scope::Channel chosen;
  double E;
  const char* voltsLegend;  // range / 7 rounded up to a step
};

class FramingMeasured : public OscilloTest, public ::testing::WithParamInterface<MeasuredCase> {};

TEST_P(FramingMeasured, ItsChangeSpansMostOfTheScreen) {
  const MeasuredCase& c = GetParam();
  QWidget holder;
  widgets::TRadioButton rl{QStringLiteral("RL"), &holder}, rc{QStringLiteral("RC"), &holder},
      rlc{QStringLiteral("RLC"), &holder};
  (c.rlc ? rlc : rl).SetInitialChecked(true);
  form->SetCircuitButtons(&rl, &rc, &rlc);
  model::Circuit.Valeur_E = c.E;
  model::RecomputeCoefficients(model::Circuit);
  form->CheckBox_E->SetChecked(true);
  form->CheckBox_I->SetChecked(true);
  form->CheckBox_RI->SetChecked(true);
  form->Tools->ChooseChannel(c.chosen);
  form->FrameTransient();
  EXPECT_EQ(scope::Scope.Texte_VoltsDiv.toStdString(), c.voltsLegend);
  // Its final value on the screen, E above it.
  const double k = scope::Scope.Echelle_Verticale;
  const int zero = kZeroRow + scope::Scope.Decalage_Vertical;
  const double final = c.chosen == scope::Channel::I ? c.E / 100 * 30 : (c.rlc ? 0 : c.E);
  EXPECT_GE(RowOf(final, k, zero), 0);
  EXPECT_LT(RowOf(final, k, zero), kH);
  form->SetCircuitButtons(nullptr, nullptr, nullptr);
}

// R = 100 Ω, L = 0,1 H, C = 100 µF: the RL current rises to E/R through the
// probe x30; the overdamped RLC's Ri rises from 0 to 0,83·E (i peaks at
// ln(r2/r1)/(r1 - r2) = 2,66 ms) and falls back.
INSTANTIATE_TEST_SUITE_P(
    Channels, FramingMeasured,
    ::testing::Values(MeasuredCase{"rl_current_beside_E", false, scope::Channel::I, 50, "5V/Div"},
                      MeasuredCase{"rl_small_current", false, scope::Channel::I, 2, "0,1V/Div"},
                      MeasuredCase{"rlc_resistor", true, scope::Channel::RI, 50, "10V/Div"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// RL chosen at start: the current it measures is not among the channels
// shown (E and uc), so framing on it would leave the screen without its
// curves; the shown channels are framed, with 0 V, as they were before the
// measured channel was framed: E = 50 V and uc's flat 0 V on 10V/Div.
TEST_F(OscilloTest, AMeasuredChannelNotShownFramesTheShownOnes) {
  QWidget holder;
  widgets::TRadioButton rl{QStringLiteral("RL"), &holder}, rc{QStringLiteral("RC"), &holder},
      rlc{QStringLiteral("RLC"), &holder};
  rl.SetInitialChecked(true);
  form->SetCircuitButtons(&rl, &rc, &rlc);
  for (widgets::TCheckBox* box : form->ChannelBoxes()) box->SetChecked(false);
  form->CheckBox_E->SetChecked(true);
  form->CheckBox_Uc->SetChecked(true);
  form->FrameTransient();
  EXPECT_EQ(scope::Scope.Texte_VoltsDiv.toStdString(), "10V/Div");
  const double k = scope::Scope.Echelle_Verticale;
  const int zero = kZeroRow + scope::Scope.Decalage_Vertical;
  for (double volts : {0.0, model::Circuit.Valeur_E}) {
    EXPECT_GE(RowOf(volts, k, zero), 0) << volts;
    EXPECT_LT(RowOf(volts, k, zero), kH) << volts;
  }
  form->SetCircuitButtons(nullptr, nullptr, nullptr);
}

}  // namespace
