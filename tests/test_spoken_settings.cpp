// What a listener hears of the settings: the tracking cursor's read-out in
// words at every step, the button of the active calibrated time/division and
// volts/division setting saying so, the results of a change spoken once, an
// empty read-out saying so, and the loose captions read with what they
// caption.
#include <gtest/gtest.h>

#include <QAccessible>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "scope/oscillo_state.h"
#include "support/spoken_notices.h"
#include "test_main_window_driver.h"
#include "widgets/accessibility.h"

namespace {

// Records what a listener would be told while a test acts on the form. The accessibility observer
// is the single tap: each changed description adds its control to announced, each object shown
// adds its accessible name to notices. Tests then either read the texts that Qt's accessible
// interfaces give at that moment, or run an action through NoticesOf and compare the whole list of
// sentences spoken. The observer captures the fixture, so it must be set after the base SetUp and
// removed in TearDown.
class SpokenSettings : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // The name is copied when the object is shown, so the list of texts does not depend on that
    // object living on. Other kinds of event are ignored.
    widgets::SetAccessibilityObserver([this](QObject* control, QAccessible::Event event) {
      if (event == QAccessible::DescriptionChanged) announced.push_back(control);
      if (event == QAccessible::ObjectShow)
        notices << QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
    });
    Oscillo().OnPaint(nullptr);  // a listener came: the settings are told
  }
  void TearDown() override {
    // Removed before the base tears down, because the lambda holds this: an event raised during or
    // after the teardown would otherwise still reach the fixture.
    widgets::SetAccessibilityObserver({});
    MainWindowTest::TearDown();
  }
  scope::TFormOscillo& Oscillo() const { return *form->Oscillo; }
  static QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
  }
  static QString Description(QWidget* control) {
    return Accessible(control)->text(QAccessible::Description);
  }

  /// The notices spoken once the events of an action have run.
  QStringList NoticesOf(const std::function<void()>& action) {
    // Hands over the very list the observer fills. Tests call this several times in a row without
    // clearing notices themselves, and expect each result to hold only what its own action said.
    return NoticesDuring(notices, action);
  }

  // One entry per event, so counting a control's entries counts its announcements. A test that
  // counts must clear the list before the step it measures.
  std::vector<QObject*> announced;
  QStringList notices;
};

/// A number as the read-out writes it: three decimals at most, a comma, no
/// trailing zeros.
QString ReadoutNumber(double value) {
  // Rounding to thousandths comes first, halves to even in the default rounding mode. The text
  // then has exactly three decimals, so the chopping of zeros stops at the point at the latest and
  // cannot eat into the whole part: 22 gives "22.000", then "22.", then "22", while 0.022 gives
  // "0,022".
  QString text = QString::number(std::nearbyint(value * 1000) / 1000, 'f', 3);
  while (text.endsWith(u'0')) text.chop(1);
  if (text.endsWith(u'.')) text.chop(1);
  return text.replace(u'.', u',');
}

TEST_F(SpokenSettings, TheTrackingCursorSpeaksTheReadOutAsDrawnAtEveryStep) {
  scope::TFormOscillo& o = Oscillo();
  o.CheckBox_On->SetChecked(true);
  QAccessibleInterface* bar = Accessible(o.ScrollBar_Tracking);
  ASSERT_NE(bar, nullptr);
  // Its value is the read-out, in words; no bare column number is offered.
  EXPECT_EQ(bar->valueInterface(), nullptr);
  EXPECT_EQ(bar->text(QAccessible::Description), QStringLiteral("t = 0 ms ; Tension uc = 0 V"));
  // At 5 ms a division the 400 columns span 50 ms: a column is 0.125 ms,
  // written with two decimals, halves to even.
  const char* times[] = {"0,12", "0,25", "0,38", "0,5"};
  // The steps add up, so the times must stay in column order: column 1 is 0.125 ms, written 0,12,
  // and column 3 is 0.375 ms, written 0,38.
  for (const char* time : times) {
    SCOPED_TRACE(time);
    // Emptied at each pass so that the count below covers this step alone.
    announced.clear();
    o.ScrollBar_Tracking->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // The legend on the screen: "Tracking :(<t>ms;<u>V)".
    const QString legend = scope::Scope.Texte_Tracking;
    const qsizetype open = legend.indexOf(u'('), semicolon = legend.indexOf(u';');
    // indexOf gives -1 for a missing character, so these two checks stop the test before the
    // legend is cut at a wrong place.
    ASSERT_GT(open, 0);
    ASSERT_GT(semicolon, open);
    EXPECT_EQ(legend.mid(open + 1, semicolon - open - 1), QString::fromUtf8(time) + "ms");
    // Of the characters after the semicolon the last two, "V)", are left out: for ";0V)" the
    // length comes to 4 - 0 - 3 = 1, which keeps "0".
    const QString volts = legend.mid(semicolon + 1, legend.size() - semicolon - 3);
    // The voltage is taken from the drawn legend rather than calculated again, so the spoken
    // figure must match the screen digit for digit.
    const QString words =
        QStringLiteral("t = ") + time + QStringLiteral(" ms ; Tension uc = ") + volts + " V";
    EXPECT_EQ(bar->text(QAccessible::Description), words);
    EXPECT_EQ(bar->text(QAccessible::Value), words);
    EXPECT_EQ(std::count(announced.begin(), announced.end(), o.ScrollBar_Tracking), 1);
  }
  // Following another curve names it.
  o.RadioButton_I->SetChecked(true);
  EXPECT_TRUE(bar->text(QAccessible::Description).contains(QStringLiteral("; Courant i = ")));
  o.CheckBox_On->SetChecked(false);
  EXPECT_EQ(bar->text(QAccessible::Description), QStringLiteral("Suivi arrêté"));
}

TEST_F(SpokenSettings, AStepOfTheTrackingCursorFromTheKeyboardIsSpoken) {
  scope::TFormOscillo& o = Oscillo();
  o.CheckBox_On->SetChecked(true);
  o.ScrollBar_Tracking->setFocus();
  // Stops here if the focus was not taken, so that this is not mistaken for a missing notice.
  ASSERT_TRUE(o.ScrollBar_Tracking->hasFocus());
  const QStringList said = NoticesOf([&] { QTest::keyClick(o.ScrollBar_Tracking, Qt::Key_Right); });
  ASSERT_EQ(said.size(), 1);
  // One column from the start is 0.125 ms, hence 0,12. The voltage is left open here; the
  // comparison with Describe() below settles the rest of the sentence.
  EXPECT_TRUE(said[0].startsWith(QStringLiteral("t = 0,12 ms ; Tension uc = ")))
      << said[0].toStdString();
  EXPECT_EQ(said[0], o.ScrollBar_Tracking->Describe());
}

TEST_F(SpokenSettings, APressedCalibratedButtonSpeaksItsSetting) {
  scope::TFormOscillo& o = Oscillo();
  // Both buttons differ from the start settings, 5ms and 20V, so each first press is a real
  // change. The notice is the bare setting, without the "Réglage actif : " that the button's
  // description carries.
  const struct {
    widgets::TButton* button;
    const char* said;
  } presses[] = {{o.Button_1ms, "1ms par division"}, {o.Button_5V, "5V par division"}};
  for (const auto& p : presses) {
    p.button->setFocus();
    ASSERT_TRUE(p.button->hasFocus());
    EXPECT_EQ(NoticesOf([&] { QTest::keyClick(p.button, Qt::Key_Space); }),
              QStringList{QString::fromUtf8(p.said)});
    // Pressed again, nothing changes and nothing more is said.
    EXPECT_TRUE(NoticesOf([&] { QTest::keyClick(p.button, Qt::Key_Space); }).isEmpty());
  }
}

TEST_F(SpokenSettings, AnAppliedValueSpeaksTheValueAndTheCircuitsConstantsOnce) {
  // Start: R = 100 Ω, L = 100 mH, C = 100 µF, RC.
  const double C = 100e-6, L = 0.1;
  struct Step {
    const char* name;
    std::function<void()> action;
    QString said;
  };
  // The steps build on each other and must keep this order. R goes from 220 Ω (RC = 0,022 s) to
  // 220 kΩ (22 s); with that R the RLC circuit has m = 3478,505, far above 1, hence "apériodique",
  // and 1/√(LC) = 316,228 rad/s.
  const Step steps[] = {
      {"typed value", [&] { driver::Apply(form->Edit_Valeur_R, QStringLiteral("220")); },
       QStringLiteral("R = 220 Ω. Constante RC : ") + ReadoutNumber(220 * C) + " s."},
      {"unit",
       [&] {
         // In a focused Qt radio group the Down arrow selects the next button, which here changes
         // the unit and keeps the typed 220.
         form->RadioButton_Ohm->setFocus();
         QTest::keyClick(form->RadioButton_Ohm, Qt::Key_Down);
       },
       QStringLiteral("R = 220 kΩ. Constante RC : ") + ReadoutNumber(220e3 * C) + " s."},
      {"circuit", [&] { driver::ClickIndicator(form->RadioButton_RLC); },
       QStringLiteral("Circuit RLC, régime apériodique, m = ") +
           ReadoutNumber(220e3 / 2 * std::sqrt(C / L)) +
           QStringLiteral(". Images affichées : Schéma du circuit RLC, Formulaire du "
                          "circuit RLC, Racines et constantes du circuit RLC selon m. "
                          "Pulsation propre : ") +
           ReadoutNumber(1 / std::sqrt(L * C)) + " rad/s."},
      {"source", [&] { driver::ClickButton(form->Button_Init_Ea10V); },
       QStringLiteral("E = 10 V.")},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // Comparing with a list of one sentence also fails when a change is spoken in several pieces
    // or twice.
    EXPECT_EQ(NoticesOf(step.action), QStringList{step.said});
  }
  // The same value applied again changes nothing and says nothing.
  EXPECT_TRUE(
      NoticesOf([&] { driver::Apply(form->Edit_Valeur_R, QStringLiteral("220")); }).isEmpty());
}

TEST_F(SpokenSettings, NobodyListeningNothingIsSpoken) {
  widgets::SetAccessibilityObserver({});
  ASSERT_FALSE(widgets::AccessibilityListening());
  EXPECT_TRUE(
      NoticesOf([&] { driver::Apply(form->Edit_Valeur_R, QStringLiteral("220")); }).isEmpty());
  // The fixture's recorder was taken off above, so the form itself is searched, nested children
  // included: no notice object may have been created.
  EXPECT_EQ(form->findChild<QObject*>(QStringLiteral("spokenNotice")), nullptr);
}

TEST_F(SpokenSettings, AnEmptyReadOutSaysSo) {
  // RC at the start: alpha and beta are empty, C1 is not.
  const struct {
    widgets::TEdit* field;
    const char* description;
  } rows[] = {{form->Edit_Alpha, "vide"}, {form->Edit_Beta, "vide"}, {form->Edit_Constante_C1, ""}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.field->objectName().toStdString());
    QAccessibleInterface* iface = Accessible(row.field);
    EXPECT_EQ(iface->text(QAccessible::Description), QString::fromUtf8(row.description));
    // "vide" belongs in the description; the field must still have a name to say which read-out is
    // empty.
    EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty());
  }
}

TEST_F(SpokenSettings, TheActiveCalibratedButtonsSaySo) {
  scope::TFormOscillo& o = Oscillo();
  struct Step {
    widgets::TButton* button;
    const char* said;
    // Buttons that are not the active one and so must have no description.
    std::vector<widgets::TButton*> silent;
  };
  const Step steps[] = {
      // The start settings.
      {o.Button_5ms, "Réglage actif : 5ms par division", {o.Button_1ms, o.Button_5s}},
      {o.Button_20V, "Réglage actif : 20V par division", {o.Button_5V, o.Button_150V}},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(Description(s.button), QString::fromUtf8(s.said));
    for (widgets::TButton* other : s.silent) EXPECT_TRUE(Description(other).isEmpty());
  }
  struct Press {
    widgets::TButton* button;
    const char* said;
    widgets::TButton* before;
  };
  // The presses form a chain: before is the button active in the same group just ahead of the
  // press, 5ms then 1ms for time, 20V then 5V for volts. Reordering the rows would break that.
  const Press presses[] = {
      {o.Button_1ms, "Réglage actif : 1ms par division", o.Button_5ms},
      {o.Button_500micro, "Réglage actif : 500µs par division", o.Button_1ms},
      {o.Button_5V, "Réglage actif : 5V par division", o.Button_20V},
      {o.Button_05V, "Réglage actif : 0,5V par division", o.Button_5V},
  };
  for (const Press& p : presses) {
    SCOPED_TRACE(p.said);
    announced.clear();
    driver::ClickButton(p.button);
    EXPECT_EQ(Description(p.button), QString::fromUtf8(p.said));
    EXPECT_TRUE(Description(p.before).isEmpty());
  }
  // A vernier leaves the calibrated button as the setting's base.
  o.ScrollBarVernierTemps->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(Description(o.Button_500micro), QStringLiteral("Réglage actif : 500µs par division"));
}

TEST_F(SpokenSettings, TheLooseCaptionsLabelWhatTheyCaption) {
  scope::TFormOscillo& o = Oscillo();
  struct Tie {
    QWidget* label;
    std::vector<QWidget*> captioned;
  };
  const Tie ties[] = {
      {o.Label3,
       {o.CheckBox_E, o.CheckBox_RI, o.CheckBox_LI, o.CheckBox_Uc, o.CheckBox_I, o.CheckBox_I0,
        o.CheckBox_Uc0}},
      {o.Label1, {o.GroupBox1}},
      {o.Label5, {o.GroupBox2}},
      {o.Label4, {o.ScrollBarVernierTemps}},
      {o.Label7, {o.ScrollBar_PosiHori}},
      {o.Label6, {o.ScrollBarVernierTension}},
      {o.Label2, {o.ScrollBar_PosiVertic}},
  };
  for (const Tie& t : ties) {
    SCOPED_TRACE(t.label->objectName().toStdString());
    QAccessibleInterface* label = Accessible(t.label);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->role(), QAccessible::StaticText);
    std::vector<QObject*> labelled;
    for (const auto& [iface, relation] : label->relations(QAccessible::Labelled)) {
      EXPECT_EQ(relation, QAccessible::Labelled);
      labelled.push_back(iface->object());
    }
    // Copied as QObject pointers to match what the interfaces return, then both lists are sorted
    // by address, since the order of the relations does not matter. Equality still refuses a
    // missing, extra or repeated control.
    std::vector<QObject*> captioned(t.captioned.begin(), t.captioned.end());
    std::sort(labelled.begin(), labelled.end());
    std::sort(captioned.begin(), captioned.end());
    EXPECT_EQ(labelled, captioned);
  }
  // The captioned controls keep their own names.
  EXPECT_EQ(Accessible(o.CheckBox_E)->text(QAccessible::Name), QStringLiteral("Tension E"));
  EXPECT_EQ(Accessible(o.GroupBox1)->text(QAccessible::Name), QStringLiteral("Temps/Division:"));
}

}  // namespace
