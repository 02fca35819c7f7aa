// What a screen reader reads of the instrument's output and of the bars:
// the scope screen's description after each kind of action, the bars'
// values in their units after a step, and the announcements of changes.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QTest>
#include <algorithm>
#include <functional>
#include <vector>

#include "test_main_window_driver.h"
#include "widgets/accessibility.h"

namespace {

// EXPECT_NE rather than ASSERT_NE, because GoogleTest's ASSERT macros return without a value and
// so cannot stand in a function that returns one. A missing interface is recorded as a failure of
// the running test.
QAccessibleInterface* Accessible(QObject* object) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
  EXPECT_NE(iface, nullptr);
  return iface;
}

QString DescriptionOf(QObject* object) {
  return Accessible(object)->text(QAccessible::Description);
}

/// One announcement: the control, and its description when it was made
/// (what the bridge passes on to the screen reader).
struct Announcement {
  // Not owned: once recorded, the pointer is only compared with the controls of the form.
  QObject* control;
  // Copied out while the event is handled, so a later change of the control leaves the record as
  // it was.
  QString description;
};

// Each test begins with the observer below installed. It writes to the shared list, which the
// tests clear just before the action they examine, so that announcements made while preparing the
// form do not count.
class AccessibleDescriptions : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // Installed after the base set-up, so nothing the set-up announces through this path reaches
    // the list. Events other than description changes are dropped by the test inside.
    widgets::SetAccessibilityObserver([this](QObject* control, QAccessible::Event event) {
      if (event == QAccessible::DescriptionChanged)
        announcements.push_back({control, DescriptionOf(control)});
    });
  }
  // The observer captures this fixture, so it has to be gone before the fixture is destroyed;
  // otherwise a later event would write to a dead list.
  void TearDown() override { widgets::SetAccessibilityObserver({}); }

  scope::TFormOscillo& Oscillo() const { return *form->Oscillo; }
  QString Screen() const { return DescriptionOf(Oscillo().PaintBox1); }

  /// The announcements of the screen during an action, with the repaints.
  struct Run {
    std::vector<QString> screen;
    unsigned repaints;
  };
  // Clears the shared list, runs the action, then keeps the screen's descriptions in the order
  // they came. What other controls announced is left out of the result but stays in the list. The
  // repaint counter is read on both sides of the action, so the difference counts the action's
  // repaints alone.
  Run Announced(const std::function<void()>& action) {
    announcements.clear();
    const auto before = Oscillo().RepaintCount();
    action();
    Run run{{}, unsigned(Oscillo().RepaintCount() - before)};
    for (const Announcement& a : announcements)
      if (a.control == Oscillo().PaintBox1) run.screen.push_back(a.description);
    return run;
  }

  // In order of arrival, for all controls together; the order tests below rely on that to tell who
  // was announced first or last.
  std::vector<Announcement> announcements;
};

// The description of an untouched form. Tests that switch something on and off again compare with
// it, and the tracking test appends its read-out to it.
const QString kStart = QString::fromUtf8(
    "Temps/Division : 5ms/Div. Volts/Division : 20V/Div. Voies affichées : Tension E, "
    "Tension uc.");

TEST_F(AccessibleDescriptions, TheScreenKeepsItsNameAndIsAnImage) {
  QAccessibleInterface* screen = Accessible(Oscillo().PaintBox1);
  EXPECT_EQ(screen->text(QAccessible::Name), QString::fromUtf8("Écran de l'oscilloscope"));
  EXPECT_EQ(screen->role(), QAccessible::Graphic);
}

TEST_F(AccessibleDescriptions, TheScreenAtStart) { EXPECT_EQ(Screen(), kStart); }

/// One action on the front panel and what the screen then says.
struct ScreenCase {
  // Given to GoogleTest by PrintTo, so a failure names the row.
  const char* name;
  std::function<void(app::TForm1&, scope::TFormOscillo&)> action;
  const char* description;  // the whole description
};

// GoogleTest finds this overload by argument-dependent lookup and prints the parameter through it;
// without it, it would dump the object's bytes. It must therefore stay in the namespace of the
// type.
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

// A fresh fixture serves each row, so a text differs from the start text just where its own action
// reaches: the first row turns 5ms into 1ms and leaves the rest. The probe clause belongs to the
// current channels, and it is absent while neither i nor I0 is shown.
const ScreenCase kScreenCases[] = {
    {"time base button 1ms",
     [](app::TForm1&, scope::TFormOscillo& o) { driver::ClickButton(o.Button_1ms); },
     "Temps/Division : 1ms/Div. Volts/Division : 20V/Div. Voies affichées : Tension E, "
     "Tension uc."},
    {"volts button 0,5V",
     [](app::TForm1&, scope::TFormOscillo& o) { driver::ClickButton(o.Button_05V); },
     "Temps/Division : 5ms/Div. Volts/Division : 0,5V/Div. Voies affichées : Tension E, "
     "Tension uc."},
    {"time vernier moved",
     [](app::TForm1&, scope::TFormOscillo& o) {
       // One step takes the vernier from 100 to 99, and the fixed 5ms/Div gives way to Free_s. The
       // volts part must not move.
       o.ScrollBarVernierTemps->triggerAction(QAbstractSlider::SliderSingleStepSub);
     },
     "Temps/Division : Free_s/Div. Volts/Division : 20V/Div. Voies affichées : Tension E, "
     "Tension uc."},
    {"amplitude vernier moved",
     [](app::TForm1&, scope::TFormOscillo& o) {
       o.ScrollBarVernierTension->triggerAction(QAbstractSlider::SliderSingleStepSub);
     },
     "Temps/Division : 5ms/Div. Volts/Division : Free_V/Div. Voies affichées : Tension E, "
     "Tension uc."},
    {"every channel shown",
     [](app::TForm1&, scope::TFormOscillo& o) {
       for (widgets::TCheckBox* box : o.ChannelBoxes()) box->SetChecked(true);
     },
     "Temps/Division : 5ms/Div. Volts/Division : 20V/Div. Voies affichées : Tension E, Courant "
     "i, Tension Ri, Tension Li', Courant I0, Tension uc, Tension Uc0. Sonde de courant : x30."},
    {"current shown, probe x10",
     [](app::TForm1&, scope::TFormOscillo& o) {
       // Though checked last, the current is listed between E and uc: the channels come in a fixed
       // order, not in the order they were switched on.
       driver::ClickIndicator(o.CheckBox_I);
       driver::ClickIndicator(o.RadButSondeCour_x10);
     },
     "Temps/Division : 5ms/Div. Volts/Division : 20V/Div. Voies affichées : Tension E, Courant "
     "i, Tension uc. Sonde de courant : x10."},
    {"initial current line, probe x100",
     [](app::TForm1&, scope::TFormOscillo& o) {
       // The probe is changed while no current is shown, so its new factor can be read only after
       // the next step shows the I0 line.
       o.RadButSondeCour_x100->SetChecked(true);
       o.CheckBox_I0->SetChecked(true);
     },
     "Temps/Division : 5ms/Div. Volts/Division : 20V/Div. Voies affichées : Tension E, Courant "
     "I0, Tension uc. Sonde de courant : x100."},
    {"probe changed, no current shown",
     [](app::TForm1&, scope::TFormOscillo& o) { o.RadButSondeCour_x1->SetChecked(true); },
     "Temps/Division : 5ms/Div. Volts/Division : 20V/Div. Voies affichées : Tension E, "
     "Tension uc."},
    {"no channel",
     [](app::TForm1&, scope::TFormOscillo& o) {
       // Two changes in one action: after the first, uc is still listed, and the word for none is
       // due after the second. This is why the test looks at the last announcement.
       o.CheckBox_E->SetChecked(false);
       o.CheckBox_Uc->SetChecked(false);
     },
     "Temps/Division : 5ms/Div. Volts/Division : 20V/Div. Voies affichées : aucune."},
};

class ScreenDescription : public AccessibleDescriptions,
                          public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenDescription, SaysWhatTheScreenShowsAndAnnouncesItOnce) {
  const ScreenCase& c = GetParam();
  const Run run = Announced([&] { c.action(*form, Oscillo()); });
  const QString expected = QString::fromUtf8(c.description);
  EXPECT_EQ(Screen(), expected);
  // Stops here when nothing came, as back() needs a non-empty vector. This also holds for the
  // probe row whose text equals the start text: the first announcement since the observer was
  // installed is made even so.
  ASSERT_FALSE(run.screen.empty()) << "the change is announced";
  EXPECT_EQ(run.screen.back(), expected) << "announced with the new description";
  // An action may repaint more than once, as those with two clicks can, so the bound is the number
  // of repaints and not one.
  EXPECT_LE(run.screen.size(), run.repaints) << "at most once per repaint";
  for (size_t i = 1; i < run.screen.size(); ++i)
    EXPECT_NE(run.screen[i], run.screen[i - 1]) << "only changes are announced";
}

INSTANTIATE_TEST_SUITE_P(Actions, ScreenDescription, ::testing::ValuesIn(kScreenCases));

TEST_F(AccessibleDescriptions, ARepaintThatChangesNothingAnnouncesNothing) {
  // Uses up that first announcement, which would otherwise fall into the measured run; the result
  // is dropped on purpose.
  Announced([&] { Oscillo().OnPaint(); });  // the first announcement of the run
  const Run run = Announced([&] { Oscillo().OnPaint(); });
  EXPECT_EQ(run.repaints, 1u);
  EXPECT_TRUE(run.screen.empty());
}

TEST_F(AccessibleDescriptions, TrackingReadOutIsSpokenAsDrawnWhileOn) {
  scope::TFormOscillo& o = Oscillo();
  // Done before the measured run, so the announcement of switching on is not counted with that of
  // the cursor's move.
  driver::ClickIndicator(o.CheckBox_On);
  ASSERT_TRUE(o.CheckBox_On->Checked());
  // 100 of the 400 cursor steps of a 50 ms screen: 12,5 ms.
  const Run run = Announced([&] { o.ScrollBar_Tracking->SetPosition(100); });
  // Read after the move from the text the scope keeps for drawing. Only its beginning is fixed
  // here; the rest is compared with the spoken text, so the two cannot drift apart.
  const QString drawn = scope::Scope.Texte_Tracking;
  EXPECT_TRUE(drawn.startsWith(QStringLiteral("Tracking :(12,5ms;"))) << drawn.toStdString();
  EXPECT_EQ(Screen(), kStart + QLatin1Char(' ') + drawn);
  ASSERT_EQ(run.screen.size(), 1u);
  EXPECT_EQ(run.screen.front(), Screen());
  // Off again: the read-out is no longer drawn, nor spoken.
  driver::ClickIndicator(o.CheckBox_On);
  EXPECT_EQ(Screen(), kStart);
}

TEST_F(AccessibleDescriptions, NothingIsAnnouncedWhileNobodyListens) {
  // Replaces the observer from the set-up with an empty one, which is how listening is switched
  // off.
  widgets::SetAccessibilityObserver({});
  ASSERT_FALSE(widgets::AccessibilityListening()) << "no screen reader on the test platform";
  announcements.clear();
  driver::ClickButton(Oscillo().Button_1ms);
  form->ScrollBar_R->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_TRUE(announcements.empty());
  // Read when asked, the texts are current all the same.
  EXPECT_TRUE(Screen().startsWith(QStringLiteral("Temps/Division : 1ms/Div.")));
  // The step is one thousandth of the unit: 100 Ω becomes 99,999 Ω.
  EXPECT_EQ(DescriptionOf(form->ScrollBar_R), QString::fromUtf8("R = 99,999 Ω"));
}

/// A bar, what it says at start, one arrow step and what it says then.
struct BarCase {
  const char* name;
  // A function and not a pointer, since the table exists before any form does.
  std::function<widgets::TScrollBar*(app::TForm1&)> bar;
  const char* atStart;
  QAbstractSlider::SliderAction step;
  int stepped;  // the position after the step
  const char* afterStep;
};

void PrintTo(const BarCase& c, std::ostream* os) { *os << c.name; }

using A = QAbstractSlider::SliderAction;
constexpr A kAdd = A::SliderSingleStepAdd;
constexpr A kSub = A::SliderSingleStepSub;

// Worked for E: 50 V is position -500, one step up gives -499, and -499 / -10 is 49,9 V. Adding
// thus lowers the value, which is why the C and i0 rows subtract to raise theirs.
const BarCase kBarCases[] = {
    // The component bars hold -1000 × the value in its unit.
    {"R", [](app::TForm1& f) { return f.ScrollBar_R; }, "R = 100 Ω", kAdd, -99999, "R = 99,999 Ω"},
    {"L", [](app::TForm1& f) { return f.ScrollBar_L; }, "L = 100 mH", kAdd, -99999,
     "L = 99,999 mH"},
    {"C", [](app::TForm1& f) { return f.ScrollBar_C; }, "C = 100 µF", kSub, -100001,
     "C = 100,001 µF"},
    // E and uc0 hold -10 × the volts, i0 -100 × the amperes.
    {"E", [](app::TForm1& f) { return f.ScrollBar_E; }, "E = 50 V", kAdd, -499, "E = 49,9 V"},
    {"i0", [](app::TForm1& f) { return f.ScrollBar_i0; }, "i0 = 0 A", kSub, -1, "i0 = 0,01 A"},
    {"uc0", [](app::TForm1& f) { return f.ScrollBar_uc0; }, "uc0 = 0 V", kAdd, 1, "uc0 = -0,1 V"},
};

class BarDescription : public AccessibleDescriptions,
                       public ::testing::WithParamInterface<BarCase> {};

TEST_P(BarDescription, GivesTheValueInItsUnitAfterAStepNotItsPosition) {
  const BarCase& c = GetParam();
  form->RadioButton_RLC->SetChecked(true);  // L and C enabled
  // Takes the place of the RLC choice just made, for the i0 row alone. The comparison goes through
  // QString because == on two char pointers would compare addresses.
  if (QString::fromUtf8(c.name) == QStringLiteral("i0")) form->RadioButton_RL->SetChecked(true);
  widgets::TScrollBar* bar = c.bar(*form);
  ASSERT_TRUE(bar->isEnabled());
  QAccessibleInterface* iface = Accessible(bar);
  EXPECT_EQ(iface->role(), QAccessible::ScrollBar);
  EXPECT_EQ(iface->text(QAccessible::Description), QString::fromUtf8(c.atStart));
  // Drops what the choice of circuit announced, so the first entry below belongs to the step.
  announcements.clear();
  bar->triggerAction(c.step);
  EXPECT_EQ(bar->Position(), c.stepped);
  EXPECT_EQ(iface->text(QAccessible::Description), QString::fromUtf8(c.afterStep));
  // The value is the words, not the position (-99999): no number is given.
  EXPECT_EQ(iface->text(QAccessible::Value), QString::fromUtf8(c.afterStep));
  EXPECT_EQ(iface->valueInterface(), nullptr);
  ASSERT_FALSE(announcements.empty());
  EXPECT_EQ(announcements.front().control, bar);
  EXPECT_EQ(announcements.front().description, QString::fromUtf8(c.afterStep));
}

INSTANTIATE_TEST_SUITE_P(MainWindow, BarDescription, ::testing::ValuesIn(kBarCases));

/// An oscilloscope bar: how to reach it enabled, what it says before and
/// after one step.
struct ScopeBarCase {
  const char* name;
  // May prepare the form before it returns the bar, as the horizontal position row does. The
  // common base class lets scroll bars and the track bar share one table.
  std::function<QAbstractSlider*(scope::TFormOscillo&)> reach;
  QAccessible::Role role;
  const char* atStart;
  QAbstractSlider::SliderAction step;
  int stepped;
  const char* afterStep;
};

void PrintTo(const ScopeBarCase& c, std::ostream* os) { *os << c.name; }

const ScopeBarCase kScopeBarCases[] = {
    {"time vernier", [](scope::TFormOscillo& o) { return o.ScrollBarVernierTemps; },
     QAccessible::ScrollBar, "Vernier de la base de temps : 100 %", kSub, 99,
     "Vernier de la base de temps : 99 %"},
    {"amplitude vernier", [](scope::TFormOscillo& o) { return o.ScrollBarVernierTension; },
     QAccessible::ScrollBar, "Vernier d'amplitude : 100 %", kSub, 99, "Vernier d'amplitude : 99 %"},
    // The zero-volt row's offset is the position less the middle, 250.
    {"vertical position", [](scope::TFormOscillo& o) { return o.ScrollBar_PosiVertic; },
     QAccessible::ScrollBar, "Décalage vertical 0", kSub, 249, "Décalage vertical -1"},
    {"horizontal position",
     [](scope::TFormOscillo& o) {
       o.CheckBox_PosiHori->SetChecked(true);
       return o.ScrollBar_PosiHori;
     },
     QAccessible::ScrollBar, "Position horizontale 0", kAdd, 1, "Position horizontale 1"},
    {"beam focus", [](scope::TFormOscillo& o) { return o.TrackBar_Focus; }, QAccessible::Slider,
     "Largeur du faisceau 2", kAdd, 3, "Largeur du faisceau 3"},
};

class ScopeBarDescription : public AccessibleDescriptions,
                            public ::testing::WithParamInterface<ScopeBarCase> {};

TEST_P(ScopeBarDescription, GivesTheValueInItsUnitAfterAStep) {
  const ScopeBarCase& c = GetParam();
  QAbstractSlider* bar = c.reach(Oscillo());
  ASSERT_TRUE(bar->isEnabled());
  QAccessibleInterface* iface = Accessible(bar);
  EXPECT_EQ(iface->role(), c.role);
  EXPECT_EQ(iface->text(QAccessible::Description), QString::fromUtf8(c.atStart));
  announcements.clear();
  bar->triggerAction(c.step);
  EXPECT_EQ(bar->value(), c.stepped);
  EXPECT_EQ(iface->text(QAccessible::Description), QString::fromUtf8(c.afterStep));
  ASSERT_NE(iface->valueInterface(), nullptr);
  // The number is the raw position while the words carry the converted value: the vertical bar
  // gives 249 here and says -1, which is 249 - 250.
  EXPECT_EQ(iface->valueInterface()->currentValue().toInt(), c.stepped);
  // The bar is told after the repaint its handler ran, with what it says
  // then.
  const auto told = std::find_if(announcements.begin(), announcements.end(),
                                 [bar](const Announcement& a) { return a.control == bar; });
  ASSERT_NE(told, announcements.end());
  EXPECT_EQ(told->description, QString::fromUtf8(c.afterStep));
  // The bar comes last, so a screen announcement made by the repaint precedes it.
  EXPECT_EQ(announcements.back().control, bar);
}

INSTANTIATE_TEST_SUITE_P(Oscilloscope, ScopeBarDescription, ::testing::ValuesIn(kScopeBarCases));

TEST_F(AccessibleDescriptions, ABarsHintStaysReadableAsItsHelp) {
  EXPECT_EQ(Accessible(form->ScrollBar_E)->text(QAccessible::Help),
            QString::fromUtf8("Bouger le curseur pour régler l'amplitude des courbes."));
  EXPECT_EQ(Accessible(Oscillo().ScrollBar_PosiVertic)->text(QAccessible::Help),
            Oscillo().ScrollBar_PosiVertic->toolTip());
  EXPECT_TRUE(Accessible(form->ScrollBar_R)->text(QAccessible::Help).isEmpty());
}

/// A unit button and what the bar of its quantity then says.
struct UnitCase {
  const char* name;
  std::function<widgets::TRadioButton*(app::TForm1&)> unit;
  std::function<widgets::TScrollBar*(app::TForm1&)> bar;
  const char* description;
};

TEST_F(AccessibleDescriptions, AUnitChangesTheBarsValueAndIsAnnounced) {
  // The rows run one after another on the same form, and each picks a unit other than the one in
  // force, so each is a real change. The figure stays at 100 and only the unit moves: 100 Ω, then
  // 100 mΩ, then 100 kΩ.
  const UnitCase rows[] = {
      {"milliohm", [](app::TForm1& f) { return f.RadioButton_MilliOhm; },
       [](app::TForm1& f) { return f.ScrollBar_R; }, "R = 100 mΩ"},
      {"kilo-ohm", [](app::TForm1& f) { return f.RadioButton_kiloOhm; },
       [](app::TForm1& f) { return f.ScrollBar_R; }, "R = 100 kΩ"},
      {"henry", [](app::TForm1& f) { return f.RadioButton_Henry; },
       [](app::TForm1& f) { return f.ScrollBar_L; }, "L = 100 H"},
      {"microhenry", [](app::TForm1& f) { return f.RadioButton_MicroHenry; },
       [](app::TForm1& f) { return f.ScrollBar_L; }, "L = 100 µH"},
      {"millifarad", [](app::TForm1& f) { return f.RadioButton_MilliFarad; },
       [](app::TForm1& f) { return f.ScrollBar_C; }, "C = 100 mF"},
      {"nanofarad", [](app::TForm1& f) { return f.RadioButton_NanoFarad; },
       [](app::TForm1& f) { return f.ScrollBar_C; }, "C = 100 nF"},
  };
  for (const UnitCase& row : rows) {
    SCOPED_TRACE(row.name);
    announcements.clear();
    driver::ClickIndicator(row.unit(*form));
    widgets::TScrollBar* bar = row.bar(*form);
    EXPECT_EQ(DescriptionOf(bar), QString::fromUtf8(row.description));
    bool announced = false;
    // Looks through the whole list, since a unit change may announce other controls too and their
    // order is not fixed here.
    for (const Announcement& a : announcements)
      announced |= a.control == bar && a.description == QString::fromUtf8(row.description);
    EXPECT_TRUE(announced);
  }
}

}  // namespace
