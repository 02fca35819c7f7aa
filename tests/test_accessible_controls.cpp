// What assistive technologies are told of the controls through QAccessible:
// the radio buttons are radio buttons with their mark, their toggle action
// follows the controls' own rules, the preset buttons say what they do, the
// pictures are images with a text alternative that follows the circuit.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTest>
#include <vector>

#include "test_main_window_driver.h"

namespace {

// EXPECT_NE records a failure when Qt has no interface for the object but does not leave the
// function, so the null is still returned. The interface belongs to Qt's accessibility cache, so
// callers do not delete it.
QAccessibleInterface* Accessible(QObject* object) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
  EXPECT_NE(iface, nullptr);
  return iface;
}

/// Runs an accessible action as an assistive technology would.
void DoAction(QObject* object, const QString& action) {
  // The ASSERTs leave this helper only; the calling test goes on. The action must be among the
  // names offered, because a disabled control drops the toggle from that list and the call would
  // then prove nothing.
  QAccessibleActionInterface* actions = Accessible(object)->actionInterface();
  ASSERT_NE(actions, nullptr);
  ASSERT_TRUE(actions->actionNames().contains(action)) << action.toStdString();
  actions->doAction(action);
}

class AccessibleControls : public MainWindowTest {
 protected:
  scope::TFormOscillo& Oscillo() const { return *form->Oscillo; }

  /// The 22 radio buttons of both windows, group by group.
  std::vector<std::vector<widgets::TRadioButton*>> RadioGroups() const {
    const app::TForm1& f = *form;
    const scope::TFormOscillo& o = Oscillo();
    // Four groups of three from the main window, then six probe factors and four tracking buttons
    // from the oscilloscope: 12 + 6 + 4 = 22, the number ExpectRadioStates counts to.
    return {
        {f.RadioButton_MilliOhm, f.RadioButton_Ohm, f.RadioButton_kiloOhm},
        {f.RadioButton_Henry, f.RadioButton_MilliHenry, f.RadioButton_MicroHenry},
        {f.RadioButton_MilliFarad, f.RadioButton_MicroFarad, f.RadioButton_NanoFarad},
        {f.RadioButton_RL, f.RadioButton_RC, f.RadioButton_RLC},
        {o.RadButSondeCour_x1, o.RadButSondeCour_x10, o.RadButSondeCour_x20, o.RadButSondeCour_x30,
         o.RadButSondeCour_x50, o.RadButSondeCour_x100},
        {o.RadioButton_RI, o.RadioButton_LI, o.RadioButton_Uc, o.RadioButton_I},
    };
  }

  /// Every radio button's role is radio button and its checked state is its
  /// mark.
  void ExpectRadioStates() const {
    // Counts the buttons really visited, so that a group dropped from RadioGroups fails the test
    // instead of going unchecked.
    int count = 0;
    for (const auto& group : RadioGroups()) {
      for (widgets::TRadioButton* radio : group) {
        SCOPED_TRACE(radio->objectName().toStdString());
        QAccessibleInterface* iface = Accessible(radio);
        EXPECT_EQ(iface->role(), QAccessible::RadioButton);
        EXPECT_TRUE(iface->state().checkable);
        // The accessible flags are one-bit integers, hence the conversion to bool. They are
        // compared with the control's own answers rather than fixed values, so the check holds
        // whichever button is selected and whether or not its group is enabled.
        EXPECT_EQ(bool(iface->state().checked), radio->Checked());
        EXPECT_EQ(bool(iface->state().disabled), !radio->isEnabled());
        ++count;
      }
    }
    EXPECT_EQ(count, 22);
  }
};

TEST_F(AccessibleControls, EveryRadioButtonIsARadioButtonWithItsMark) {
  ExpectRadioStates();
  // Selecting another button of each group moves the checked state with it.
  Oscillo().CheckBox_On->SetChecked(true);  // enables the tracking buttons
  // Each of the 22 selections is followed by a check of all 22 buttons, so a stale mark on the
  // button that just lost the selection shows up as well as a missing one on the new button.
  for (const auto& group : RadioGroups()) {
    for (widgets::TRadioButton* radio : group) {
      radio->SetChecked(true);
      ExpectRadioStates();
    }
  }
}

TEST_F(AccessibleControls, ATogglingAssistiveTechnologyFollowsTheRadioRules) {
  widgets::TRadioButton* rl = form->RadioButton_RL;
  int clicks = 0;
  // The handler is copied before it is replaced: the wrapper calls the copy, so the form still
  // reacts to the click, while a call through rl->OnClick would enter the wrapper again without
  // end.
  const widgets::TNotifyEvent handler = rl->OnClick;
  rl->OnClick = [&](QObject* sender) {
    ++clicks;
    handler(sender);
  };
  // RL must not be the circuit selected at the start, or this toggle would run nothing and the
  // count would stay at 0.
  DoAction(rl, QAccessibleActionInterface::toggleAction());
  EXPECT_TRUE(rl->Checked());
  EXPECT_FALSE(form->RadioButton_RC->Checked()) << "the group stays exclusive";
  EXPECT_TRUE(form->Image_RL->isVisible()) << "the handler ran";
  EXPECT_EQ(clicks, 1);
  // Toggling the selected button selects it again: nothing runs.
  DoAction(rl, QAccessibleActionInterface::toggleAction());
  EXPECT_TRUE(rl->Checked());
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(Accessible(form->RadioButton_RC)->state().checked);
  EXPECT_TRUE(Accessible(rl)->state().checked);
}

TEST_F(AccessibleControls, ATogglingAssistiveTechnologyRunsTheCheckBoxHandler) {
  widgets::TCheckBox* box = Oscillo().CheckBox_RI;
  // Only a base for the check below: one repaint more is required, further ones are allowed.
  const auto before = Oscillo().RepaintCount();
  DoAction(box, QAccessibleActionInterface::toggleAction());
  EXPECT_TRUE(box->Checked()) << "the control's own state, not only Qt's mark";
  EXPECT_TRUE(box->isChecked());
  EXPECT_TRUE(Accessible(box)->state().checked);
  EXPECT_EQ(Accessible(box)->role(), QAccessible::CheckBox);
  EXPECT_GE(Oscillo().RepaintCount(), before + 1) << "its OnClick repainted";
  // Unlike a radio button, a check box is cleared by the second toggle.
  DoAction(box, QAccessibleActionInterface::toggleAction());
  EXPECT_FALSE(box->Checked());
  EXPECT_FALSE(Accessible(box)->state().checked);
}

TEST_F(AccessibleControls, ADisabledRadioButtonOffersNoToggle) {
  // The tracking buttons stay disabled until CheckBox_On is checked, and this test leaves it
  // alone. The action interface must still exist; only the toggle is missing from its names.
  QAccessibleActionInterface* actions = Accessible(Oscillo().RadioButton_RI)->actionInterface();
  ASSERT_NE(actions, nullptr);
  EXPECT_FALSE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
}

struct PresetButton {
  // A pointer to member, so that a row can be written without a form and applied to the one the
  // fixture holds.
  widgets::TButton* app::TForm1::*field;
  const char* caption;
  const char* name;
};

TEST_F(AccessibleControls, PresetButtonsSayWhatTheyDoAndKeepTheirCaptions) {
  // Three of the five captions are "0", so the caption alone cannot tell a listener which quantity
  // is reset; the name can. Both are checked, since giving a name must leave the visible text as
  // it is.
  const PresetButton rows[] = {
      {&app::TForm1::Button_Init_i0aZero, "0", "Remettre i0 à zéro"},
      {&app::TForm1::Button_Init_Ea50V, "50", "Mettre E à +50 V"},
      {&app::TForm1::Button_Init_Ea10V, "10", "Mettre E à +10 V"},
      {&app::TForm1::Button_Init_Ea0V, "0", "Mettre E à zéro"},
      {&app::TForm1::Button_Init_uc0aZero, "0", "Remettre uc0 à zéro"},
  };
  for (const PresetButton& row : rows) {
    widgets::TButton* button = form.get()->*row.field;
    SCOPED_TRACE(row.name);
    EXPECT_EQ(button->text(), QString::fromUtf8(row.caption));
    QAccessibleInterface* iface = Accessible(button);
    EXPECT_EQ(iface->role(), QAccessible::Button);
    EXPECT_EQ(iface->text(QAccessible::Name), QString::fromUtf8(row.name));
  }
}

/// A picture and the words its text alternative must hold: the elements of
/// a diagram, the formulas of a sheet, as drawn.
struct PictureRow {
  widgets::TImage* app::TForm1::*field;
  // Fragments looked for one by one anywhere in the description; their order and the text between
  // them are free.
  std::vector<const char*> words;
};

std::vector<PictureRow> Pictures() {
  using F = app::TForm1;
  const char* kDiagram[] = {"E", "t = 0", "R", "Ri(t)", "i(t)"};
  // Puts the five fragments common to the three diagrams before a diagram's own: RL has 5 + 3 = 8,
  // RC 5 + 2 = 7.
  auto diagram = [&](std::vector<const char*> more) {
    std::vector<const char*> words(std::begin(kDiagram), std::end(kDiagram));
    words.insert(words.end(), more.begin(), more.end());
    return words;
  };
  return {
      {&F::Image_RL, diagram({"bobine L", "Li'(t)", "second interrupteur"})},
      {&F::Image_RC, diagram({"condensateur C", "uc(t)"})},
      {&F::Image_RLC, diagram({"bobine L", "Li'(t)", "condensateur C", "uc(t)"})},
      {&F::Image_Cal_RC,
       {"E = Ri(t) + uc(t)", "i(t) = C·duc(t)/dt ou C×uc'", "RC·duc(t)/dt + uc(t) = E",
        "forme ay' + by = c", "τ = RC", "uc(t = 0) = Uco", "uc(t) = (Uco − E)·e^(−t/τ) + E",
        "i(t) = ((E − Uco)/R)·e^(−t/τ)"}},
      {&F::Image_Cal_RL,
       {"E = Ri(t) + uL(t)", "uL(t) = L·di(t)/dt ou L×i'", "L·di(t)/dt + Ri(t) = E", "τ = L/R",
        "i(t = 0) = io", "uL(t) = (E − R·io)·e^(−t/τ)", "i(t) = (io − E/R)·e^(−t/τ) + E/R"}},
      {&F::Image_Cal_RLC,
       {"LC·d²uc(t)/dt² + RC·duc(t)/dt + uc(t) = E", "E = Ri(t) + uL(t) + uc(t)",
        "forme ay'' + by' + cy = f(t)", "d²uc(t)/dt² + (R/L)·duc/dt + (1/LC)·uc(t) = E/LC",
        "uc'' + 2mω0·uc' + ω0²·uc = f(t)", "m > 1 : uc(t) = C1·e^(r1·t) + C2·e^(r2·t) + E",
        "m = 1 : uc(t) = (C1·t + C2)·e^(r0·t) + E",
        "m < 1 : uc(t) = e^(αt)·(C1·cos βt + C2·sin βt) + E", "m = (R/2)·√(C/L)",
        "β = ω0·√(1 − m²)", "α = −m·ω0"}},
      {&F::Image_RLC_Cas_de_m,
       {"m > 1 : r1&2 = ω0·(−m ± √(m² − 1))", "C1 = (E − Uco)·r2/(r1 − r2)",
        "C2 = −(E − Uco)·r1/(r1 − r2)", "m = 1 : r1&2 = r0 = −ω0", "C1 = ω0·(Uco − E)",
        "m < 1 : r1&2 = −m·ω0 ± i·ω0·√(1 − m²)", "C2 = −α·(Uco − E)/β"}},
      {&F::Image_resolution,
       {"ay' + by = c", "ay' + by = 0", "Sg", "Sp", "y' = 0", "Sg = K·e^(−(b/a)t)", "Sp = c/b",
        "Sg + Sp = K·e^(−(b/a)t) + c/b", "t = 0"}},
      {&F::Image1, {"Résistance R"}},
      {&F::Image2, {"Bobine L"}},
      {&F::Image3, {"Condensateur C"}},
  };
}

TEST_F(AccessibleControls, PicturesAreImagesWithTheirTextInEveryCircuit) {
  for (widgets::TRadioButton* circuit :
       {form->RadioButton_RC, form->RadioButton_RL, form->RadioButton_RLC}) {
    circuit->SetChecked(true);
    SCOPED_TRACE(circuit->text().toStdString());
    int shown = 0;
    // All eleven pictures are checked under each circuit, the hidden ones too: a hidden picture
    // keeps its name and description and reports itself invisible. Six are shown at a time, so
    // five are hidden.
    for (const PictureRow& row : Pictures()) {
      widgets::TImage* picture = form.get()->*row.field;
      SCOPED_TRACE(picture->objectName().toStdString());
      QAccessibleInterface* iface = Accessible(picture);
      EXPECT_EQ(iface->role(), QAccessible::Graphic);
      EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty());
      EXPECT_EQ(bool(iface->state().invisible), !picture->isVisible());
      shown += picture->isVisible();
      const QString text = iface->text(QAccessible::Description);
      for (const char* words : row.words)
        EXPECT_TRUE(text.contains(QString::fromUtf8(words)))
            << words << " in " << text.toStdString();
      // The image interface is a second way to the same text, so both must agree; it is
      // dereferenced next, hence the ASSERT.
      ASSERT_NE(iface->imageInterface(), nullptr);
      EXPECT_EQ(iface->imageInterface()->imageDescription(), text);
    }
    EXPECT_EQ(shown, 6) << "a diagram, its sheet, the method or the cases, three symbols";
  }
}

}  // namespace
