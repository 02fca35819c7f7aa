// Circuit choice RL, RC and RLC: pictures, enabled controls and recompute,
// driven through the three radio buttons.
#include <QEvent>
#include <set>

#include "test_main_window_driver.h"

using driver::Apply;
using driver::ClickIndicator;

namespace {

enum class Circuit { RL, RC, RLC };

/// What each choice shows and enables.
struct View {
  const char* name;
  Circuit circuit;
  // A pointer to member lets this constant table exist without a form; a test binds it to its own
  // form with form.get()->*button.
  widgets::TRadioButton* app::TForm1::*button;
  bool inductance, capacitance, current, voltage;  // L, C, i0, uc0 edits and bars
  // ExpectView compares this set with exactly what is visible, so Image1 to Image3 have to be
  // listed in each row although no choice hides them.
  std::set<QString> pictures;                      // the visible pictures
};

// The rows stand in the order of the Circuit enumerators, because ViewOf uses the enumerator as
// the index.
const View kViews[] = {
    {"RL",
     Circuit::RL,
     &app::TForm1::RadioButton_RL,
     true,
     false,
     true,
     false,
     {"Image_RL", "Image_Cal_RL", "Image_resolution", "Image1", "Image2", "Image3"}},
    {"RC",
     Circuit::RC,
     &app::TForm1::RadioButton_RC,
     false,
     true,
     false,
     true,
     {"Image_RC", "Image_Cal_RC", "Image_resolution", "Image1", "Image2", "Image3"}},
    {"RLC",
     Circuit::RLC,
     &app::TForm1::RadioButton_RLC,
     true,
     true,
     false,
     true,
     {"Image_RLC", "Image_Cal_RLC", "Image_RLC_Cas_de_m", "Image1", "Image2", "Image3"}},
};

// RLC, for example, has the value 2 and gives the third row. There is no range check, so a new
// enumerator needs its row at the same position.
const View& ViewOf(Circuit c) { return kViews[static_cast<int>(c)]; }

// GoogleTest finds this overload through the argument's namespace and prints the short name for a
// failing parameter.
void PrintTo(const View& v, std::ostream* os) { *os << v.name; }

/// Records the pictures' show and hide events, in order.
class PictureEvents : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) seen.push_back("show " + watched->objectName());
    if (event->type() == QEvent::Hide) seen.push_back("hide " + watched->objectName());
    // Returning false passes the event on to the picture, so recording does not disturb the
    // showing and hiding under test.
    return false;
  }
  QStringList seen;
};

class CircuitChoice : public MainWindowTest {
 protected:
  void ExpectView(const View& v) {
    // The buttons of the other rows are tested too, so a second checked button fails as well as a
    // missing one.
    for (const View& other : kViews)
      EXPECT_EQ((form.get()->*other.button)->Checked(), other.circuit == v.circuit) << other.name;
    EXPECT_EQ(form->Edit_Valeur_L->isEnabled(), v.inductance);
    EXPECT_EQ(form->ScrollBar_L->isEnabled(), v.inductance);
    EXPECT_EQ(form->Edit_Valeur_C->isEnabled(), v.capacitance);
    EXPECT_EQ(form->ScrollBar_C->isEnabled(), v.capacitance);
    EXPECT_EQ(form->Edit_Valeur_i0->isEnabled(), v.current);
    EXPECT_EQ(form->ScrollBar_i0->isEnabled(), v.current);
    EXPECT_EQ(form->Edit_Valeur_uc0->isEnabled(), v.voltage);
    EXPECT_EQ(form->ScrollBar_uc0->isEnabled(), v.voltage);
    std::set<QString> visible;
    // The search includes nested children. isVisible is false for a picture whose parent is
    // hidden, so the comparison needs a form that is itself shown.
    for (widgets::TImage* picture : form->Client()->findChildren<widgets::TImage*>()) {
      if (picture->isVisible()) visible.insert(picture->objectName());
    }
    EXPECT_EQ(visible, v.pictures);
    // Never touched by the choice.
    for (QWidget* control :
         std::initializer_list<QWidget*>{form->Edit_Valeur_R,          form->ScrollBar_R,
                                         form->RadioButton_MilliOhm,   form->RadioButton_Ohm,
                                         form->RadioButton_kiloOhm,    form->RadioButton_Henry,
                                         form->RadioButton_MilliHenry, form->RadioButton_MicroHenry,
                                         form->RadioButton_MilliFarad, form->RadioButton_MicroFarad,
                                         form->RadioButton_NanoFarad,  form->CheckBox_Speed_R,
                                         form->CheckBox_Speed_L,       form->CheckBox_Speed_C,
                                         form->Edit_Valeur_E,          form->ScrollBar_E,
                                         form->Button_Init_Ea50V,      form->Button_Init_Ea10V,
                                         form->Button_Init_Ea0V,       form->Button_Init_i0aZero,
                                         form->Button_Init_uc0aZero,   form->RadioButton_RL,
                                         form->RadioButton_RC,         form->RadioButton_RLC}) {
      EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
    }
  }

  void Choose(Circuit c) { ClickIndicator(form.get()->*ViewOf(c).button); }
};

TEST_F(CircuitChoice, StartStateIsTheRcColumn) {
  ExpectView(ViewOf(Circuit::RC));
  EXPECT_EQ(form->RecomputeCount(), 0u);
}

/// The tour RC -> RL -> RLC -> RC, with the pictures hidden before the new
/// ones are shown.
struct Step {
  Circuit to;
  QStringList events;
};

TEST_F(CircuitChoice, TourThroughTheThreeCircuits) {
  // The steps build on each other: the circuit left is the one reached before. RC and RL share
  // Image_resolution, so RC to RL gives four events, while entering or leaving RLC also swaps that
  // picture and gives six.
  const Step steps[] = {
      {Circuit::RL, {"hide Image_Cal_RC", "hide Image_RC", "show Image_Cal_RL", "show Image_RL"}},
      {Circuit::RLC,
       {"hide Image_Cal_RL", "hide Image_RL", "show Image_Cal_RLC", "show Image_RLC",
        "hide Image_resolution", "show Image_RLC_Cas_de_m"}},
      {Circuit::RC,
       {"hide Image_Cal_RLC", "hide Image_RLC", "show Image_Cal_RC", "show Image_RC",
        "hide Image_RLC_Cas_de_m", "show Image_resolution"}},
  };
  PictureEvents events;
  for (widgets::TImage* picture : form->Client()->findChildren<widgets::TImage*>())
    picture->installEventFilter(&events);

  for (const Step& step : steps) {
    SCOPED_TRACE(ViewOf(step.to).name);
    // One recorder serves the whole tour, so the events of the previous step have to go before the
    // next choice.
    events.seen.clear();
    const std::uint64_t before = form->RecomputeCount();

    Choose(step.to);

    ExpectView(ViewOf(step.to));
    EXPECT_EQ(events.seen, step.events);
    EXPECT_EQ(RecomputesSince(before), 1u);
  }
}

// The parameter is a pair of rows, the circuit left and the circuit entered; three rows on either
// side give nine pairs, three of them without a change.
class CircuitTransition : public CircuitChoice,
                          public ::testing::WithParamInterface<std::tuple<View, View>> {};

TEST_P(CircuitTransition, ShowsAndEnablesTheNewCircuit) {
  const auto& [from, to] = GetParam();
  Choose(from.circuit);
  // Read after the first choice, because that one recomputes too unless it picks RC, which is
  // already selected at the start.
  const std::uint64_t before = form->RecomputeCount();

  Choose(to.circuit);

  ExpectView(to);
  EXPECT_EQ(RecomputesSince(before), from.circuit == to.circuit ? 0u : 1u)
      << "selecting the selected circuit recomputes nothing";
  EXPECT_TRUE(recorder.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Pairs, CircuitTransition,
                         ::testing::Combine(::testing::ValuesIn(kViews),
                                            ::testing::ValuesIn(kViews)),
                         [](const auto& info) {
                           // Gives names such as RL_to_RC; GoogleTest accepts only letters, digits
                           // and underscores here.
                           return std::string(std::get<0>(info.param).name) + "_to_" +
                                  std::get<1>(info.param).name;
                         });

TEST_F(CircuitChoice, HandlerOfAnUnselectedButtonOnlyRecomputes) {
  const std::uint64_t before = form->RecomputeCount();

  // The handler is called without a click, so RL stays unchecked. The view has to follow the
  // checked button, still RC, while the recompute takes place regardless.
  form->RadioButton_RLClick();

  ExpectView(ViewOf(Circuit::RC));
  EXPECT_EQ(RecomputesSince(before), 1u);
}

TEST_F(CircuitChoice, ArrowKeysSelectTheNeighbour) {
  form->RadioButton_RC->setFocus();
  QTest::keyClick(form->RadioButton_RC, Qt::Key_Down);
  ExpectView(ViewOf(Circuit::RLC));

  // The key before moved the selection to RLC, so this one goes to that button; it leads back to
  // RC, which then receives the second Up and leads to RL.
  QTest::keyClick(form->RadioButton_RLC, Qt::Key_Up);
  QTest::keyClick(form->RadioButton_RC, Qt::Key_Up);
  ExpectView(ViewOf(Circuit::RL));
}

TEST_F(CircuitChoice, DisabledControlsKeepTheirValues) {
  Choose(Circuit::RL);
  Apply(form->Edit_Valeur_L, QStringLiteral("5"));
  Apply(form->Edit_Valeur_i0, QStringLiteral("1,5"));

  Choose(Circuit::RC);

  EXPECT_FALSE(form->Edit_Valeur_L->isEnabled());
  EXPECT_EQ(form->Edit_Valeur_L->text(), QStringLiteral("5"));
  // The bar runs negative: the text 5 stands at -5000 and is 5E-3 in the model, and the current
  // 1,5 stands at -150.
  EXPECT_EQ(form->ScrollBar_L->Position(), -5000);
  // This is the state in namespace model, not the enum above. 5E-3 has no exact binary form, so a
  // few ulps are allowed; 1.5 has one and is compared exactly.
  EXPECT_DOUBLE_EQ(model::Circuit.Valeur_L, 5E-3);
  EXPECT_EQ(form->Edit_Valeur_i0->text(), QStringLiteral("1,5"));
  EXPECT_EQ(form->ScrollBar_i0->Position(), -150);
  EXPECT_EQ(model::Circuit.Valeur_i0, 1.5);

  Choose(Circuit::RL);

  EXPECT_TRUE(form->Edit_Valeur_i0->isEnabled());
  EXPECT_EQ(form->Edit_Valeur_i0->text(), QStringLiteral("1,5"));
  EXPECT_EQ(model::Circuit.Valeur_i0, 1.5);
}

}  // namespace
