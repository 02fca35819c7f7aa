// Reading aids on the measured channel: the tangent at the origin meeting
// the final value at the column of τ, the 63 % level crossed at τ, the
// maxima of the RLC at their closed forms' times, the 0 V mark, the aids'
// own colour and their words in the screen's description.
#include <QRect>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "model/measure_text.h"
#include "scope/screen/screen_look.h"
#include "scope/teaching/reading_aids.h"
#include "scope/teaching/screen_tools.h"
#include "test_oscillo_fixture.h"

namespace {

using namespace oscillo_test;
using scope::OverlayLayer;

// One straight stroke of the overlay, in screen pixels: x is a column, y a row counted downward
// from the top.
struct Segment {
  QPoint from, to;
};

// The layer keeps its points in one shared array, and each line is a run of it given by first and
// count. A run of n points gives n - 1 strokes, from each point to the next, so a run of one point
// gives none and two neighbouring runs are never joined.
std::vector<Segment> Segments(const OverlayLayer& layer) {
  std::vector<Segment> segments;
  for (const OverlayLayer::Line& line : layer.lines)
    for (int i = 1; i < line.count; ++i)
      segments.push_back({layer.points[line.first + i - 1], layer.points[line.first + i]});
  return segments;
}

// Gives the form three circuit buttons of its own and sets the global circuit through Use. Tests
// switch flags in form->Aids, call OnPaint and then read the strokes and labels back from Aids().
class ReadingAids : public OscilloTest {
 protected:
  void SetUp() override {
    OscilloTest::SetUp();
    form->SetCircuitButtons(&rl, &rc, &rlc);
  }
  void TearDown() override {
    // The form holds the addresses of this fixture's buttons, so they are taken back before the
    // base class tears down.
    form->SetCircuitButtons(nullptr, nullptr, nullptr);
    OscilloTest::TearDown();
  }
  // Checks the button of the wanted circuit, then writes the values into the global
  // model::Circuit. Nothing is drawn here: the tests call OnPaint afterwards.
  void Use(model::CircuitKind kind, double R, double L, double C, double E, double uc0,
           double i0 = 0) {
    (kind == model::CircuitKind::RL   ? rl
     : kind == model::CircuitKind::RC ? rc
                                      : rlc)
        .SetInitialChecked(true);
    model::Circuit.Valeur_R = R;
    model::Circuit.Valeur_L = L;
    model::Circuit.Valeur_C = C;
    model::Circuit.Valeur_E = E;
    model::Circuit.Valeur_uc0 = uc0;
    model::Circuit.Valeur_i0 = i0;
    // Comes last because the coefficients are derived from the six values above; recomputing
    // earlier would leave them at the former circuit's.
    model::RecomputeCoefficients(model::Circuit);
  }
  // Seconds per screen column at the current time base and vernier.
  double SecondsPerColumn() const {
    // Duree_Ecran is the time across all kW columns with the vernier at 100. At 60 the same
    // columns span only 60 % of it, so a given instant falls further to the right.
    return scope::Scope.Duree_Ecran * form->ScrollBarVernierTemps->Position() / (100.0 * kW);
  }
  const OverlayLayer& Aids() const { return form->Teaching().aids; }

  // Declared before the buttons so that it is destroyed after them; they have then left their
  // parent, which has no child remaining to delete.
  QWidget holder;
  widgets::TRadioButton rl{QStringLiteral("RL"), &holder}, rc{QStringLiteral("RC"), &holder},
      rlc{QStringLiteral("RLC"), &holder};
};

// First order, one time constant each: the quantity's start and end.
struct TangentCase {
  const char* name;
  model::CircuitKind kind;
  double R, L, C, E, uc0, i0;
  scope::Channel channel;
  // Written out by hand, not computed from the circuit, so that they check the program
  // independently: tau is R·C or L/R in seconds, initial and final are in volts, or in amperes for
  // a current.
  double tau, initial, final, gain;  // gain: the probe for a current
  // Sets the time base, and the vernier where a case needs it. An empty function keeps the form's
  // initial setting.
  void (*timeBase)(scope::TFormOscillo&);
};

// For example RL_current_i0: τ = 0.1 / 100 = 1 ms, and the current goes from i0 = 0.1 A to E/R =
// 50 / 100 = 0.5 A. RC_discharge_vernier starts above its final value, 30 V to 10 V, so its
// tangent goes down.
const TangentCase kTangents[] = {
    {"RC_charge", model::CircuitKind::RC, 100, 0.1, 1e-4, 50, 0, 0, scope::Channel::Uc, 0.01, 0, 50,
     1, [](scope::TFormOscillo&) {}},
    {"RC_charge_2ms", model::CircuitKind::RC, 100, 0.1, 1e-4, 50, 0, 0, scope::Channel::Uc, 0.01, 0,
     50, 1, [](scope::TFormOscillo& o) { o.Button_2ms->click(); }},
    {"RC_doubled_R", model::CircuitKind::RC, 200, 0.1, 1e-4, 50, 0, 0, scope::Channel::Uc, 0.02, 0,
     50, 1, [](scope::TFormOscillo& o) { o.Button_10ms->click(); }},
    {"RC_discharge_vernier", model::CircuitKind::RC, 100, 0.1, 1e-4, 10, 30, 0, scope::Channel::Uc,
     0.01, 30, 10, 1,
     [](scope::TFormOscillo& o) {
       o.Button_5ms->click();
       o.ScrollBarVernierTemps->SetPosition(60);
     }},
    {"RL_current_i0", model::CircuitKind::RL, 100, 0.1, 1e-4, 50, 0, 0.1, scope::Channel::I, 0.001,
     0.1, 0.5, 30, [](scope::TFormOscillo& o) { o.Button_500micro->click(); }},
    {"RL_coil_voltage", model::CircuitKind::RL, 100, 0.1, 1e-4, 50, 0, 0, scope::Channel::LI, 0.001,
     50, 0, 1, [](scope::TFormOscillo& o) { o.Button_1ms->click(); }},
};

class Tangent : public ReadingAids, public ::testing::WithParamInterface<TangentCase> {
 protected:
  void SetUp() override {
    ReadingAids::SetUp();
    const TangentCase& c = GetParam();
    Use(c.kind, c.R, c.L, c.C, c.E, c.uc0, c.i0);
    form->Tools->ChooseChannel(c.channel);
    c.timeBase(*form);
  }
  // Read after timeBase has run, since the column depends on the time base and vernier in force.
  double TauColumn() const { return GetParam().tau / SecondsPerColumn(); }
  // Rows grow downward, so a higher value gives a smaller row. A current is first turned into a
  // voltage by the gain: 0.5 A with a gain of 30 is placed like 15 V.
  double RowOfValue(double v) const {
    return kZeroRow + scope::Scope.Decalage_Vertical -
           scope::Scope.Echelle_Verticale * scope::Scope.Vernier_Tension * GetParam().gain * v;
  }
};

// The tangent leaves the initial value with slope (final - initial) / τ, so it reaches the final
// value exactly at τ. The test takes the leftmost and rightmost ends of all sloping strokes, which
// holds whether the tangent is drawn in one piece or several.
TEST_P(Tangent, MeetsTheFinalValueAtTheColumnOfTau) {
  const TangentCase& c = GetParam();
  form->Aids.tangent = true;
  form->OnPaint();
  // Both start far outside the screen on the wrong side, so the first stroke that is not vertical
  // replaces them.
  QPoint start(1 << 20, 0), end(-(1 << 20), 0);
  int ticks = 0;
  for (const Segment& s : Segments(Aids())) {
    if (s.from.x() == s.to.x()) {
      ++ticks;  // the mark of τ on the time axis
      EXPECT_NEAR(s.from.x(), TauColumn(), 1.0);
      continue;
    }
    if (s.from.x() < start.x()) start = s.from;
    if (s.to.x() > end.x()) end = s.to;
  }
  EXPECT_EQ(ticks, 1);
  EXPECT_NEAR(start.x(), 0, 1.0);
  EXPECT_NEAR(start.y(), RowOfValue(c.initial), 1.0);
  EXPECT_NEAR(end.x(), TauColumn(), 1.0);
  EXPECT_NEAR(end.y(), RowOfValue(c.final), 1.0);
  ASSERT_EQ(Aids().textCount, 1);
  EXPECT_EQ(Aids().texts[0].text.toStdString(),
            "τ = " + model::MeasureText(c.tau, model::MeasureUnit::Second));
  EXPECT_TRUE(QRect(0, 0, kW, kH).contains(Aids().texts[0].box));
}

// The level is initial + (1 - 1/e)·(final - initial), which serves both directions: 0 to 50 V
// gives 31.61 V, and 30 to 10 V gives 17.36 V.
TEST_P(Tangent, SixtyThreePercentLevelCrossedAtTau) {
  const TangentCase& c = GetParam();
  form->Aids.level63 = true;
  form->OnPaint();
  const double level = RowOfValue(c.initial + (1 - std::exp(-1.0)) * (c.final - c.initial));
  int crossParts = 0;
  for (const Segment& s : Segments(Aids())) {
    if (s.from.y() == s.to.y()) {
      EXPECT_NEAR(s.from.y(), level, 0.5);  // a dash of the level
    } else {
      // A stroke that is not horizontal belongs to the cross on the crossing point. Both of its
      // strokes are centred there, so their midpoints are compared, not their ends.
      ++crossParts;
      EXPECT_NEAR((s.from.x() + s.to.x()) / 2.0, TauColumn(), 1.0);
      EXPECT_NEAR((s.from.y() + s.to.y()) / 2.0, level, 1.0);
    }
  }
  EXPECT_EQ(crossParts, 2);
  // The drawn curve passes there.
  const model::CurveTable* table = c.channel == scope::Channel::Uc  ? &model::Curves.Courbe_Uc
                                   : c.channel == scope::Channel::I ? &model::Curves.Courbe_I
                                                                    : &model::Curves.Courbe_LI;
  // The curve tables hold a screen row for each column, so the entry at τ's column compares
  // directly with the level's row. τ must lie on the screen for the index to be valid.
  EXPECT_NEAR((*table)[static_cast<int>(std::lround(TauColumn()))], level, 1.0);
  ASSERT_EQ(Aids().textCount, 1);
  const model::MeasureUnit unit =
      c.channel == scope::Channel::I ? model::MeasureUnit::Ampere : model::MeasureUnit::Volt;
  EXPECT_EQ(Aids().texts[0].text.toStdString(),
            "63 % : " +
                model::MeasureText(c.initial + (1 - std::exp(-1.0)) * (c.final - c.initial), unit));
  EXPECT_TRUE(QRect(0, 0, kW, kH).contains(Aids().texts[0].box));
}

// A first-order response goes steadily to its final value, with no oscillation to envelop and no
// peak to mark, so both aids switched on must leave the layer empty.
TEST_P(Tangent, NoEnvelopeNorMaximaInTheFirstOrder) {
  form->Aids.envelope = form->Aids.maxima = true;
  form->OnPaint();
  EXPECT_TRUE(Aids().Empty());
}

INSTANTIATE_TEST_SUITE_P(FirstOrder, Tangent, ::testing::ValuesIn(kTangents),
                         [](const auto& info) { return std::string(info.param.name); });

// The maxima: uc peaks at (2n + 1)·π/β at E + (E − uc0)·e^(α·t) when it
// rises; the current at (atan(β/|α|) + 2nπ)/β; the overdamped current once,
// at ln(r2/r1)/(r1 − r2).
struct MaximaCase {
  const char* name;
  double R, L, C, E, uc0;
  scope::Channel channel;
  // Gives the expected instants in ascending order, in seconds, up to span, the time the whole
  // screen covers.
  std::vector<double> (*times)(double alpha, double beta, double span);
};

// The times first, first + period and so on, span included; none if first is already beyond it.
// The period must be above zero or the loop would not end.
std::vector<double> Every(double first, double period, double span) {
  std::vector<double> t;
  for (double x = first; x <= span; x += period) t.push_back(x);
  return t;
}

// With L = 0.1 and C = 1e-4 the circuit stops oscillating above 2·sqrt(L/C) = 63.2 Ω, so R = 2 and
// 20 oscillate and R = 100 does not. For R = 20, α = -100 and β = sqrt(1e5 - 1e4) = 300: uc peaks
// first at π/300 = 10.47 ms, the current at atan(3)/300 = 4.16 ms.
const MaximaCase kMaxima[] = {
    {"uc_rising", 20, 0.1, 1e-4, 50, 0, scope::Channel::Uc,
     [](double, double b, double span) {
       return Every(std::numbers::pi / b, 2 * std::numbers::pi / b, span);
     }},
    {"uc_lightly_damped", 2, 0.1, 1e-4, 10, 0, scope::Channel::Uc,
     [](double, double b, double span) {
       return Every(std::numbers::pi / b, 2 * std::numbers::pi / b, span);
     }},
    {"current", 20, 0.1, 1e-4, 50, 0, scope::Channel::I,
     [](double a, double b, double span) {
       return Every(std::atan(b / -a) / b, 2 * std::numbers::pi / b, span);
     }},
    {"overdamped_current", 100, 0.1, 1e-4, 50, 0, scope::Channel::I,
     [](double, double, double) {
       // These repeat the entry's own R, L and C, because the function receives only alpha and
       // beta; change them together. Here r1 = -112.7 and r2 = -887.3, which gives one maximum at
       // 2.66 ms.
       const double R = 100, L = 0.1, C = 1e-4;
       const double d = std::sqrt(R * R / (4 * L * L) - 1 / (L * C));
       const double r1 = -R / (2 * L) + d, r2 = -R / (2 * L) - d;
       return std::vector<double>{std::log(r2 / r1) / (r1 - r2)};
     }},
    {"overdamped_uc_none", 100, 0.1, 1e-4, 50, 0, scope::Channel::Uc,
     [](double, double, double) { return std::vector<double>{}; }},
};

class Maxima : public ReadingAids, public ::testing::WithParamInterface<MaximaCase> {};

// Finds the arrows in the layer by their shape, then compares their number, columns, rows and
// labels with the closed forms.
TEST_P(Maxima, MarkedAtTheClosedFormsTimes) {
  const MaximaCase& c = GetParam();
  Use(model::CircuitKind::RLC, c.R, c.L, c.C, c.E, c.uc0);
  form->Tools->ChooseChannel(c.channel);
  form->Aids.maxima = true;
  form->OnPaint();
  const double alpha = -c.R / (2 * c.L);
  // Without oscillation the difference is negative (1e5 - 2.5e5 for R = 100) and its root would be
  // NaN; it is held at 0, and the overdamped cases do not use beta.
  const double beta = std::sqrt(std::max(0.0, 1 / (c.L * c.C) - alpha * alpha));
  const double spc = SecondsPerColumn();
  const std::vector<double> expected = c.times(alpha, beta, kW * spc);
  // The arrows' apex columns, their longest strokes, end three rows above
  // the maximum.
  std::vector<QPoint> marks;
  for (const Segment& s : Segments(Aids()))
    if (s.from.x() == s.to.x() && std::abs(s.to.y() - s.from.y()) == 5)
      marks.push_back(QPoint(s.from.x(), std::max(s.from.y(), s.to.y()) + 3));
  // Stops the test on a mismatch, since the loops below index both lists by the same n.
  ASSERT_EQ(marks.size(), expected.size());
  const double k = scope::Scope.Echelle_Verticale;
  for (std::size_t n = 0; n < expected.size(); ++n) {
    EXPECT_NEAR(marks[n].x(), expected[n] / spc, 1.0) << "maximum " << n;
    // At these instants the sine is zero and the cosine -1, which leaves E + (E - uc0)·e^(α·t).
    // The row leaves out the vertical offset and voltage vernier, so it holds only at 0 and 1,
    // which this test does not change. For the current only the column is checked.
    if (c.channel == scope::Channel::Uc) {
      EXPECT_NEAR(marks[n].y(),
                  kZeroRow - k * (c.E + (c.E - c.uc0) * std::exp(alpha * expected[n])), 1.0);
    }
  }
  // The first three say their instant and, for uc, their value, inside the
  // screen.
  ASSERT_EQ(Aids().textCount, int(std::min<std::size_t>(expected.size(), 3)));
  for (int n = 0; n < Aids().textCount; ++n) {
    const std::string text = Aids().texts[std::size_t(n)].text.toStdString();
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the label begins with the instant.
    EXPECT_EQ(
        text.rfind(model::MeasureText(expected[std::size_t(n)], model::MeasureUnit::Second) + " ; ",
                   0),
        0u)
        << text;
    if (c.channel == scope::Channel::Uc) {
      EXPECT_EQ(text.substr(text.find(" ; ") + 3),
                model::MeasureText(c.E + (c.E - c.uc0) * std::exp(alpha * expected[std::size_t(n)]),
                                   model::MeasureUnit::Volt));
    }
    EXPECT_TRUE(QRect(0, 0, kW, kH).contains(Aids().texts[std::size_t(n)].box)) << text;
  }
}

INSTANTIATE_TEST_SUITE_P(SecondOrder, Maxima, ::testing::ValuesIn(kMaxima),
                         [](const auto& info) { return std::string(info.param.name); });

// Each point may lie on either branch, so the nearer one is taken and must be within half a row.
// Here m = 0.316, and the swing starts at 50 / sqrt(0.9) = 52.7 V around E.
TEST_F(ReadingAids, EnvelopeOfTheUnderdampedCase) {
  Use(model::CircuitKind::RLC, 20, 0.1, 1e-4, 50, 0);
  form->Aids.envelope = true;
  form->OnPaint();
  // E ± E/sqrt(1 − m²)·e^(α·t) at each column drawn.
  const double m = 20 / 2.0 * std::sqrt(1e-4 / 0.1), alpha = -100;
  const double k = scope::Scope.Echelle_Verticale, spc = SecondsPerColumn();
  int points = 0;
  for (const QPoint& p : Aids().points) {
    const double swing = 50 / std::sqrt(1 - m * m) * std::exp(alpha * p.x() * spc);
    const double upper = kZeroRow - k * (50 + swing), lower = kZeroRow - k * (50 - swing);
    EXPECT_LE(std::min(std::abs(p.y() - upper), std::abs(p.y() - lower)), 0.5) << p.x();
    ++points;
  }
  // Keeps the loop above from passing on an empty or nearly empty layer.
  EXPECT_GT(points, 300);
  // With R = 100, m = 1.58 and 1 - m² is negative, so the envelope's formula has no real value.
  Use(model::CircuitKind::RLC, 100, 0.1, 1e-4, 50, 0);
  form->OnPaint();
  EXPECT_TRUE(Aids().Empty()) << "no envelope when there is no oscillation";
}

TEST_F(ReadingAids, ZeroMarkAndFinalValue) {
  Use(model::CircuitKind::RC, 100, 0.1, 1e-4, 50, 0);
  form->ScrollBar_PosiVertic->SetPosition(300);  // 0 V on row 210
  form->Aids.zeroAndFinal = true;
  form->OnPaint();
  const int zero = kZeroRow + 50;
  // The scale is kH / 160 rows per volt: the height of the screen stands for 160 V.
  const int final = RowOf(50, kH / 160.0, zero);
  int arrow = 0, dashes = 0;
  for (const Segment& s : Segments(Aids())) {
    if (s.from.x() == s.to.x()) {
      // Comparing the sum of the two ends with twice the row avoids halves in integer arithmetic.
      EXPECT_EQ(s.from.y() + s.to.y(), 2 * zero);  // centred on the zero row
      ++arrow;
    } else {
      EXPECT_EQ(s.from.y(), final);
      ++dashes;
    }
  }
  EXPECT_EQ(arrow, 5);
  EXPECT_GT(dashes, 40);
  ASSERT_EQ(Aids().textCount, 1);
  EXPECT_EQ(Aids().texts[0].text.toStdString(), "0");
  EXPECT_LE(Aids().texts[0].box.left(), 2);

  // 0 V above the screen: the mark stays at the top edge.
  form->ScrollBar_PosiVertic->SetPosition(0);
  // No OnPaint is called here: moving the scroll bar must itself have rebuilt the layer for the
  // label to be at the top.
  EXPECT_LT(Aids().texts[0].box.top(), 20);
}

// Compares the colours of the two looks first, then counts pixels of exactly the aid's colour with
// the tangent on and off. The second count proves that nothing else on the screen uses that colour
// and that switching off leaves no trace.
TEST_F(ReadingAids, DrawnInAColourNoTraceUses) {
  const scope::ScreenLook look = scope::ScreenColours();
  for (const QColor& trace : look.traces) EXPECT_NE(look.aid, trace);
  EXPECT_NE(look.aid, look.cursor);
  EXPECT_NE(look.aid, look.measure);
  EXPECT_NE(look.aid, look.graticule);
  const scope::ScreenLook paper = scope::PaperColours();
  for (const QColor& trace : paper.traces) EXPECT_NE(paper.aid, trace);
  EXPECT_NE(paper.aid, paper.measure);
  EXPECT_NE(look.aid, look.legendText);
  Use(model::CircuitKind::RC, 100, 0.1, 1e-4, 50, 0);
  form->Aids.tangent = true;
  form->OnPaint();
  // Held by reference and read again after the second OnPaint, so it has to show the canvas's
  // current picture.
  const QImage& image = form->PaintBox1->Canvas().Image();
  int inked = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) inked += image.pixel(x, y) == look.aid.rgb();
  EXPECT_GT(inked, 40);
  form->Aids.tangent = false;
  form->OnPaint();
  EXPECT_TRUE(Aids().Empty());
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) ASSERT_NE(image.pixel(x, y), look.aid.rgb());
}

// The aids' sentence is appended to the description, so the text taken before switching them on
// must come back unchanged in front of it.
TEST_F(ReadingAids, NamedInTheScreensDescription) {
  Use(model::CircuitKind::RC, 100, 0.1, 1e-4, 50, 0);
  const QString without = form->ScreenDescription();
  form->Aids.zeroAndFinal = form->Aids.tangent = form->Aids.level63 = true;
  form->OnPaint();
  // 50·(1 − 1/e) = 31,606 V.
  EXPECT_EQ(form->ScreenDescription().toStdString(),
            without.toStdString() +
                " Aides à la lecture sur Tension uc : repère 0 V, valeur finale 50,00 V ; "
                "tangente à l'origine, τ = 10,00 ms ; niveau à 63 % 31,61 V atteint à τ.");
  Use(model::CircuitKind::RLC, 20, 0.1, 1e-4, 50, 0);
  // Clears the three flags set above, which would otherwise add their own words before the maxima.
  form->Aids = {};
  form->Aids.maxima = true;
  form->OnPaint();
  // π/300 s = 10,47 ms, 50 + 50·e^(−π/3) = 67,55 V; the next at 3π/300 s,
  // 50 + 50·e^(−π) = 52,16 V.
  EXPECT_TRUE(form->ScreenDescription().endsWith(
      QStringLiteral("Aides à la lecture sur Tension uc : maxima à 10,47 ms (67,55 V), 31,42 ms "
                     "(52,16 V).")))
      << form->ScreenDescription().toStdString();
}

}  // namespace
