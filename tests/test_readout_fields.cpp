// The ten coefficient read-out fields, refreshed by every recompute.
#include <array>

#include "test_main_window_driver.h"
#include "widgets/application.h"

using driver::Apply;
using driver::ClickIndicator;

namespace {

/// A component value as the user sets it: the unit button, then the text.
struct Setting {
  // A pointer to member lets the static table name a button before any window exists; Set binds it
  // to the form of the running test.
  widgets::TRadioButton* app::TForm1::*unit;
  const char* text;
};

/// Circuit values and the read-out they give; a null text is not checked.
struct ReadoutCase {
  // In fields an empty string is a real expectation, that the field is blank, and differs from
  // null, which skips the check.
  const char* name;
  Setting r, l, c;
  std::array<const char*, 10> fields;  // L/R, RC, m, w0, r1, r2, alpha, beta, C1, C2
};

using F = app::TForm1;

// Texts are in the unit of the chosen button: 1000 mH is 1 H, which with 200 Ω and 100 µF gives m
// = 100·sqrt(1E-4) = 1. The last two rows reach 1E-12 s, as 1 mΩ · 1 nF and as 1 µH / 1 MΩ, which
// rounds to zero nanoseconds and reads "0".
const ReadoutCase kCases[] = {
    {"Defaults",
     {&F::RadioButton_Ohm, "100"},
     {&F::RadioButton_MilliHenry, "100"},
     {&F::RadioButton_MicroFarad, "100"},
     {"0,001", "0,01", "1,581", "316,228", "-112,702", "-887,298", "", "", "-57,275", "7,275"}},
    {"CriticalDamping",
     {&F::RadioButton_Ohm, "200"},
     {&F::RadioButton_MilliHenry, "1000"},
     {&F::RadioButton_MicroFarad, "100"},
     {"0,005", "0,02", "1", "100", "-100", "-100", "", "", "-5000", "-50"}},
    {"Underdamped",
     {&F::RadioButton_Ohm, "20"},
     {&F::RadioButton_MilliHenry, "100"},
     {&F::RadioButton_MicroFarad, "100"},
     {"0,005", "0,002", "0,316", "316,228", "", "", "-100", "300", "-50", "-16,667"}},
    {"MicrosecondTimeConstant",
     {&F::RadioButton_Ohm, "1000"},
     {&F::RadioButton_MilliHenry, "1"},
     {&F::RadioButton_MicroFarad, "1"},
     {"1E-6", "0,001", "15,811", "31622,777", "-1001,002", "-998998,998", "", "", "-50,05",
      "0,05"}},
    {"PlainAndScientificNotation",
     {&F::RadioButton_Ohm, "10"},
     {&F::RadioButton_MilliHenry, "1"},
     {&F::RadioButton_MicroFarad, "1"},
     {"0,0001", "1E-5", "0,158", "31622,777", "", "", "-5000", nullptr, "-50", nullptr}},
    {"RcBelowHalfANanosecond",
     {&F::RadioButton_MilliOhm, "1"},
     {&F::RadioButton_MilliHenry, "100"},
     {&F::RadioButton_NanoFarad, "1"},
     {"100", "0", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}},
    {"LsurRBelowHalfANanosecond",
     {&F::RadioButton_kiloOhm, "1000"},
     {&F::RadioButton_MicroHenry, "1"},
     {&F::RadioButton_MicroFarad, "100"},
     {"0", "100", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}},
};

void PrintTo(const ReadoutCase& c, std::ostream* os) { *os << c.name; }

class ReadoutFields : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    ClickIndicator(form->RadioButton_RLC);  // every component can be set
  }

  // The unit is chosen before the text is applied, so that the number is taken in that unit. A
  // button already checked is left alone.
  void Set(const Setting& s, widgets::TEdit* edit) {
    widgets::TRadioButton* unit = form.get()->*s.unit;
    if (!unit->Checked()) ClickIndicator(unit);
    Apply(edit, QString::fromUtf8(s.text));
  }
};

const QStringList kStartTexts = {"0,001",    "0,01", "1,581", "316,228", "-112,702",
                                 "-887,298", "",     "",      "-57,275", "7,275"};

// WithParamInterface adds the parameter without a second testing::Test base, which TestWithParam
// would bring in beside the one inherited through ReadoutFields.
class ReadoutCases : public ReadoutFields, public ::testing::WithParamInterface<ReadoutCase> {};

TEST_P(ReadoutCases, FieldsShowTheRoundedCoefficients) {
  const ReadoutCase& c = GetParam();
  Set(c.r, form->Edit_Valeur_R);
  Set(c.l, form->Edit_Valeur_L);
  Set(c.c, form->Edit_Valeur_C);
  // Each Set recomputes with the components changed so far, so the mixed circuits on the way must
  // be valid too. An error on the way ends the test here, before texts of a partly set circuit are
  // compared.
  ASSERT_TRUE(recorder.errors.empty());

  const QStringList shown = driver::ReadoutTexts(*form);
  for (std::size_t i = 0; i < c.fields.size(); ++i) {
    if (c.fields[i]) {
      EXPECT_EQ(shown[int(i)], QString::fromUtf8(c.fields[i])) << "field " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadoutCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, StartTextsAreThoseOfTheDefaultCircuit) {
  // These texts are there before any recompute: a new window has a recompute count of zero, as
  // RecomputeRefreshesThenRepaintsOnce relies on.
  EXPECT_EQ(driver::ReadoutTexts(*form), kStartTexts);
  // A recompute of the same circuit writes the same texts.
  form->Faire_CalculsEtcourbes();
  EXPECT_EQ(driver::ReadoutTexts(*form), kStartTexts);
}

TEST_F(ReadoutFields, ReadoutDoesNotDependOnTheSelectedCircuit) {
  Apply(form->Edit_Valeur_R, QStringLiteral("20"));  // underdamped
  const QStringList underdamped = driver::ReadoutTexts(*form);
  // Index 6 is alpha, -R / (2·L) = -20 / 0,2 = -100. Stopping here if it is wrong keeps the loop
  // from comparing against a list that is not the underdamped one.
  ASSERT_EQ(underdamped[6], QStringLiteral("-100"));

  for (widgets::TRadioButton* circuit : {form->RadioButton_RL, form->RadioButton_RC}) {
    const std::uint64_t before = form->RecomputeCount();
    ClickIndicator(circuit);
    EXPECT_EQ(RecomputesSince(before), 1u);
    EXPECT_EQ(driver::ReadoutTexts(*form), underdamped);
  }
}

TEST_F(ReadoutFields, SwitchingCasesBlanksTheOtherCase) {
  Apply(form->Edit_Valeur_R, QStringLiteral("20"));
  EXPECT_TRUE(form->Edit_Racine_r1->text().isEmpty());
  EXPECT_TRUE(form->Edit_Racine_r2->text().isEmpty());

  Apply(form->Edit_Valeur_R, QStringLiteral("100"));
  EXPECT_EQ(driver::ReadoutTexts(*form), kStartTexts);
  // Blanking concerns the text fields only. The model still holds -100 from R = 20, so whether
  // alpha applies must be decided by the case of m and not by looking at Coeff_Alpha.
  EXPECT_NEAR(model::Circuit.Coeff_Alpha, -100, 1E-9) << "the other case's values stay stale";
}

TEST_F(MainWindowTest, RecomputeRefreshesThenRepaintsOnce) {
  // Writing to the model directly bypasses the controls, so the explicit call below is the one
  // recompute that is counted.
  model::Circuit.Valeur_R = 20;
  const std::uint64_t repaints = form->Oscillo->RepaintCount();

  form->Faire_CalculsEtcourbes();

  EXPECT_EQ(form->RecomputeCount(), 1u);
  EXPECT_EQ(form->Oscillo->RepaintCount(), repaints + 1);
  EXPECT_EQ(form->Edit_Alpha->text(), QStringLiteral("-100"));
}

TEST_F(MainWindowTest, FailingRecomputeNeitherRefreshesNorRepaints) {
  model::Circuit.Valeur_R = 0;  // outside what the controls can give
  const std::uint64_t repaints = form->Oscillo->RepaintCount();

  // Guard turns the exception into an entry of the recorder. The texts and the repaint count must
  // be as before, so the failure has to come before either output is touched.
  widgets::Application().Guard([&] { form->Faire_CalculsEtcourbes(); });

  ASSERT_EQ(recorder.errors.size(), 1u);
  EXPECT_EQ(recorder.errors[0].message,
            QString::fromUtf8("Division par zéro en virgule flottante."));
  EXPECT_EQ(driver::ReadoutTexts(*form), kStartTexts);
  EXPECT_EQ(form->Oscillo->RepaintCount(), repaints);
}

TEST_F(ReadoutFields, ExtremeSourceValuesStillShowNumbers) {
  // In the third round E goes to its negative limit while uc0 is still at the positive one, the
  // widest gap between the two. The repeated texts apply a value to a field already at that limit.
  for (const char* text : {"1E300", "1E300", "-1E300", "-1E300"}) {
    Apply(form->Edit_Valeur_E, QString::fromUtf8(text));
    Apply(form->Edit_Valeur_uc0, QString::fromUtf8(text));
  }
  EXPECT_TRUE(recorder.errors.empty());
  EXPECT_TRUE(driver::AllFinite(model::Circuit));
  EXPECT_TRUE(driver::ReadoutIsFinite(*form));
  // The entry is accepted without an error but limited: -1E300 arrives in the model as -1E6.
  EXPECT_EQ(model::Circuit.Valeur_E, -1E6);
  EXPECT_EQ(model::Circuit.Valeur_uc0, -1E6);
}

}  // namespace
