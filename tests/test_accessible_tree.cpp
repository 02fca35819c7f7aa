// The accessible tree of both windows as a screen reader walks it: every
// control with its role and French name, no nameless node but the silent
// containers that only hold controls, and the checked, enabled and focused
// states of the controls as they are.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QScrollArea>
#include <QSet>
#include <QTest>
#include <functional>
#include <vector>

#include "model/program_info.h"
#include "test_main_window_driver.h"
#include "test_oscillo_fixture.h"

namespace {

using R = QAccessible::Role;
// Short aliases keep each table row on one line. Two also steer checks: kQuiet (Client) marks a
// node that must be nameless, and kBar is the role counted when the window's scroll bars show.
constexpr R kButton = R::Button, kCheck = R::CheckBox, kRadio = R::RadioButton, kBar = R::ScrollBar,
            kSlider = R::Slider, kText = R::EditableText, kLabel = R::StaticText,
            kImage = R::Graphic, kGroup = R::Grouping, kQuiet = R::Client;

/// A control, found by its name in its window, with its role and name.
struct ControlRow {
  // Compared with the widget's objectName through fromLatin1, so it must match exactly, case
  // included.
  const char* object;
  R role;
  // UTF-8 text, compared whole with the accessible name. An empty string means that the node must
  // have no name at all.
  const char* name;
};

// Looked up through MainControl, which passes over the oscilloscope's widgets, so a name such as
// "Panel1" may stand in both tables with a different role. Label45 is left out because its
// expected name is put together from a constant at run time. The number of rows also feeds the
// least node count of the whole-tree walk.
const ControlRow kMainWindow[] = {
    {"Panel1", kGroup, "Oscilloscope"},
    {"Image_RC", kImage, "Schéma du circuit RC"},
    {"Image_RL", kImage, "Schéma du circuit RL"},
    {"Image_RLC", kImage, "Schéma du circuit RLC"},
    {"Image_Cal_RC", kImage, "Formulaire du circuit RC"},
    {"Image_Cal_RL", kImage, "Formulaire du circuit RL"},
    {"Image_Cal_RLC", kImage, "Formulaire du circuit RLC"},
    {"Image_resolution", kImage, "Résolution des équations du premier ordre"},
    {"Image_RLC_Cas_de_m", kImage, "Racines et constantes du circuit RLC selon m"},
    {"GroupBox1", kGroup, "Valeurs des éléments : (de 1 à 1000)"},
    {"GroupBox6", kGroup, "Réglages possibles :"},
    {"GroupBox7", kGroup, "Coefficients du 2ème ordre : racines et constantes"},
    {"Image1", kImage, "Symbole de la résistance"},
    {"Edit_Valeur_R", kText, "Résistance"},
    {"GroupBox2", kGroup, "Résistance :"},
    {"Image2", kImage, "Symbole de la bobine"},
    {"Edit_Valeur_L", kText, "Inductance"},
    {"GroupBox3", kGroup, "Inductance :"},
    {"Image3", kImage, "Symbole du condensateur"},
    {"Edit_Valeur_C", kText, "Capacité"},
    {"GroupBox4", kGroup, "Condensateur :"},
    {"Label8", kLabel, "R"},
    {"Label6", kLabel, "L"},
    {"Label20", kLabel, "C"},
    {"ScrollBar_R", kBar, "Résistance"},
    {"ScrollBar_L", kBar, "Inductance"},
    {"ScrollBar_C", kBar, "Capacité"},
    {"CheckBox_Speed_R", kCheck, "Pas rapide de R"},
    {"CheckBox_Speed_L", kCheck, "Pas rapide de L"},
    {"CheckBox_Speed_C", kCheck, "Pas rapide de C"},
    {"Label29", kLabel, "Pas rapide"},
    {"GroupBox5", kGroup, "Montage étudié :"},
    {"GroupBox8", kGroup, "Coefficients du 1er ordre :"},
    {"GroupBox9", kGroup, "Coefficients du 2ème ordre : m et pulsation propre"},
    {"RadioButton_MilliOhm", kRadio, "Milliohm(s)"},
    {"RadioButton_Ohm", kRadio, "Ohm(s)"},
    {"RadioButton_kiloOhm", kRadio, "kilo-Ohm(s)"},
    {"RadioButton_Henry", kRadio, "Henry(s)"},
    {"RadioButton_MilliHenry", kRadio, "Millihenry(s)"},
    {"RadioButton_MicroHenry", kRadio, "Microhenry(s)"},
    {"RadioButton_MilliFarad", kRadio, "Millifarad(s)"},
    {"RadioButton_MicroFarad", kRadio, "Microfarad(s)"},
    {"RadioButton_NanoFarad", kRadio, "Nanofarad(s)"},
    {"RadioButton_RL", kRadio, "RL"},
    {"RadioButton_RC", kRadio, "RC"},
    {"RadioButton_RLC", kRadio, "RLC"},
    {"Label10", kLabel, "Constante L/R (s) :"},
    {"Edit_LsurR", kText, "Constante L/R"},
    {"Label11", kLabel, "Constante RC (s) :"},
    {"Edit_RC", kText, "Constante RC"},
    {"Label12", kLabel, "Coefficient m :"},
    {"Edit_Coeff_m", kText, "Coefficient m"},
    {"Label13", kLabel, "Pulsation Propre :"},
    {"Edit_Coeff_w0", kText, "Pulsation propre"},
    {"Label5", kLabel, "i0"},
    {"Label23", kLabel, "E"},
    {"Label1", kLabel, "uc0"},
    {"ScrollBar_i0", kBar, "Courant initial i0"},
    {"ScrollBar_E", kBar, "Tension E"},
    {"ScrollBar_uc0", kBar, "Tension initiale uc0"},
    // The zero marks "0_" are spoken without their underscore.
    {"Label9", kLabel, "0"},
    {"Label3", kLabel, "0"},
    {"Label4", kLabel, "0"},
    {"Label7", kLabel, "A"},
    {"Label22", kLabel, "V"},
    {"Label2", kLabel, "V"},
    {"Button_Init_i0aZero", kButton, "Remettre i0 à zéro"},
    {"Button_Init_Ea50V", kButton, "Mettre E à +50 V"},
    {"Button_Init_Ea10V", kButton, "Mettre E à +10 V"},
    {"Button_Init_Ea0V", kButton, "Mettre E à zéro"},
    {"Button_Init_uc0aZero", kButton, "Remettre uc0 à zéro"},
    {"Edit_Valeur_i0", kText, "Courant initial i0"},
    {"Edit_Valeur_E", kText, "Tension E"},
    {"Edit_Valeur_uc0", kText, "Tension initiale uc0"},
    {"Label14", kLabel, "Racine r1 :"},
    {"Edit_Racine_r1", kText, "Racine r1"},
    {"Label15", kLabel, "Racine r2 :"},
    {"Edit_Racine_r2", kText, "Racine r2"},
    {"Label17", kLabel, "Coefficient alpha (1/s)"},
    {"Edit_Alpha", kText, "Coefficient alpha"},
    {"Label18", kLabel, "Coefficient bêta (rad/s)"},
    {"Edit_Beta", kText, "Coefficient bêta"},
    {"Label24", kLabel, "Pulsation libre"},
    {"Label19", kLabel, "Constante C1 :"},
    {"Edit_Constante_C1", kText, "Constante C1"},
    {"Label21", kLabel, "Constante C2 :"},
    {"Edit_Constante_C2", kText, "Constante C2"},
};

// Looked up through ScopeControl. The first row is the embedded form itself, which a search among
// its children would not return. The calibrated time and volts buttons have no rows here: their
// names and captions come from the oscillo_test tables.
const ControlRow kOscilloscope[] = {
    {"FormOscillo", kQuiet, ""},
    {"Panel1", kQuiet, ""},
    {"PaintBox1", kImage, "Écran de l'oscilloscope"},
    {"Label5", kLabel, "Amplitude:"},
    {"Label3", kLabel, "Sélection des voies:"},
    {"CheckBox_E", kCheck, "Tension E"},
    {"CheckBox_RI", kCheck, "Tension Ri"},
    {"CheckBox_LI", kCheck, "Tension Li'"},
    {"CheckBox_Uc", kCheck, "Tension uc"},
    {"CheckBox_I", kCheck, "Courant i"},
    {"CheckBox_I0", kCheck, "Courant I0"},
    {"CheckBox_Uc0", kCheck, "Tension Uc0"},
    {"Label1", kLabel, "Base de temps:"},
    {"GroupBox3", kGroup, "Sonde de courant en Volt par Ampère:"},
    {"GroupBox1", kGroup, "Temps/Division:"},
    {"GroupBox4", kGroup, "Focalisation du faisceau"},
    {"GroupBox2", kGroup, "Volts/Division:"},
    {"GroupBox5", kGroup, "Suivi de la courbe : suivre le signal sélectionné"},
    {"ScrollBarVernierTemps", kBar, "Vernier de la base de temps"},
    {"ButtonVernierTempsLock", kButton, "Revenir à la base de temps calibrée"},
    {"Label4", kLabel, "Vernier:"},
    {"ScrollBar_PosiHori", kBar, "Position horizontale"},
    {"ButtonPosiHoriLock", kButton, "Remettre la position horizontale à zéro"},
    {"CheckBox_PosiHori", kCheck, "Valider la position horizontale"},
    {"Label7", kLabel, "Position horizontale"},
    {"Label6", kLabel, "Vernier:"},
    {"Label2", kLabel, "Position verticale"},
    {"ScrollBarVernierTension", kBar, "Vernier d'amplitude"},
    {"ScrollBar_PosiVertic", kBar, "Position verticale"},
    {"ButtonVernierTensLock", kButton, "Revenir à l'amplitude calibrée"},
    {"ButtonPosiVerticLock", kButton, "Recentrer la position verticale"},
    {"RadButSondeCour_x1", kRadio, "x1"},
    {"RadButSondeCour_x10", kRadio, "x10"},
    {"RadButSondeCour_x20", kRadio, "x20"},
    {"RadButSondeCour_x30", kRadio, "x30"},
    {"RadButSondeCour_x50", kRadio, "x50"},
    {"RadButSondeCour_x100", kRadio, "x100"},
    {"TrackBar_Focus", kSlider, "Largeur du faisceau"},
    {"ScrollBar_Tracking", kBar, "Position du curseur de suivi"},
    {"CheckBox_On", kCheck, "Suivi de la courbe"},
    {"RadioButton_RI", kRadio, "Suivre Tension Ri"},
    {"RadioButton_LI", kRadio, "Suivre Tension Li'"},
    {"RadioButton_Uc", kRadio, "Suivre Tension uc"},
    {"RadioButton_I", kRadio, "Suivre Courant i"},
};

/// The roles a node of the program may have.
const QSet<R> kRoles = {R::Window, kGroup, kButton, kCheck, kRadio, kBar,
                        kSlider,   kText,  kLabel,  kImage, kQuiet};

/// A node a screen reader passes over: a container with no name, which only
/// holds controls (the embedded form, the screen's frame, the window's
/// scroll area and its plain parts), or a named node of its own role.
void ExpectNamedOrQuiet(QAccessibleInterface* node) {
  // Read once, as both branches judge it: outside the Client role it must be present, within that
  // role it must be absent.
  const QString name = node->text(QAccessible::Name);
  if (node->role() != kQuiet) {
    // Trimmed first, so a name made of spaces fails just like an empty one.
    EXPECT_FALSE(name.trimmed().isEmpty());
    return;
  }
  EXPECT_TRUE(name.isEmpty()) << name.toStdString();
  QObject* object = node->object();
  // A failed ASSERT leaves this function only, so the walk goes on to the next node. It has to
  // come before the uses of object below.
  ASSERT_NE(object, nullptr);
  // The three casts also accept derived classes, while the last comparison takes a bare QWidget
  // only: a QPushButton has its own meta-object and fails it. A control that slips into the Client
  // role is therefore caught here, even though its empty name passed.
  const bool container = qobject_cast<widgets::TForm*>(object) ||
                         qobject_cast<widgets::TPanel*>(object) ||
                         qobject_cast<QScrollArea*>(object) ||
                         object->metaObject() == &QWidget::staticMetaObject;
  EXPECT_TRUE(container) << object->metaObject()->className();
  // A container that could take the keyboard focus would leave the user on a node with nothing to
  // read out, so a quiet widget must refuse focus.
  if (auto* widget = qobject_cast<QWidget*>(object)) {
    EXPECT_EQ(widget->focusPolicy(), Qt::NoFocus) << "a control is never silent";
  }
}

// Gives the interface that Qt keeps for an object; Qt owns it, so callers must not delete it. The
// check is an EXPECT because ASSERT macros return without a value and do not compile in a function
// that returns one.
QAccessibleInterface* Accessible(QObject* object) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
  EXPECT_NE(iface, nullptr);
  return iface;
}

/// Every node under an interface, the interface first.
void Walk(QAccessibleInterface* node, const std::function<void(QAccessibleInterface*)>& visit) {
  // Parents come before their children, depth first. The return value of visit is not used, so a
  // visitor that returns early skips its own checks but not the node's children.
  visit(node);
  // The child count is read again on each turn, and a null child is stepped over rather than
  // counted as a failure.
  for (int i = 0; i < node->childCount(); ++i)
    if (QAccessibleInterface* child = node->child(i)) Walk(child, visit);
}

// Class, object name and role number for a failure trace. A node without an object shows "?" in
// place of the first two. The std::string around the space is needed, since two C strings cannot
// be joined with +.
std::string Describe(QAccessibleInterface* node) {
  QObject* object = node->object();
  return (object ? object->metaObject()->className() + std::string(" ") +
                       object->objectName().toStdString()
                 : std::string("?")) +
         " role " + std::to_string(int(node->role()));
}

// Adds lookups by object name to the main window fixture, one for each window, and a check of one
// control against its expected role and name.
class AccessibleTree : public MainWindowTest {
 protected:
  /// The window's own control of that name (the oscilloscope's names repeat
  /// some of the main window's).
  QWidget* MainControl(const char* name) const {
    // findChildren goes down the whole tree, the oscilloscope's widgets included. For "Panel1" it
    // can meet one panel in each window, and the ancestor test drops the oscilloscope's.
    for (QWidget* w : form->findChildren<QWidget*>(QString::fromLatin1(name)))
      if (!form->Oscillo->isAncestorOf(w)) return w;
    // Records the failure without stopping; the null returned is then caught by the ASSERT in
    // ExpectRow.
    ADD_FAILURE() << name;
    return nullptr;
  }
  QWidget* ScopeControl(const char* name) const {
    // findChild looks only below the widget it is called on, so the form's own name is tested
    // first.
    if (form->Oscillo->objectName() == QLatin1String(name)) return form->Oscillo;
    QWidget* w = form->Oscillo->findChild<QWidget*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  // The ASSERT ends this check alone. The loops that call it carry on, so one run reports all the
  // rows that fail.
  void ExpectRow(QWidget* control, R role, const QString& name) const {
    ASSERT_NE(control, nullptr);
    QAccessibleInterface* iface = Accessible(control);
    EXPECT_EQ(iface->role(), role);
    EXPECT_EQ(iface->text(QAccessible::Name), name);
  }
};

// Goes from the tables to the widgets: a listed control that is gone, renamed or given another
// role fails here. The opposite direction is the next test's task.
TEST_F(AccessibleTree, EveryControlHasItsRoleAndName) {
  for (const ControlRow& row : kMainWindow) {
    SCOPED_TRACE(row.object);
    ExpectRow(MainControl(row.object), row.role, QString::fromUtf8(row.name));
  }
  for (const ControlRow& row : kOscilloscope) {
    SCOPED_TRACE(row.object);
    ExpectRow(ScopeControl(row.object), row.role, QString::fromUtf8(row.name));
  }
  // The calibrated buttons are named by their captions.
  for (const oscillo_test::TimeButton& b : oscillo_test::kTimeButtons) {
    SCOPED_TRACE(b.name);
    ExpectRow(ScopeControl(b.name), kButton, QString::fromUtf8(b.caption));
  }
  for (const oscillo_test::VoltsButton& b : oscillo_test::kVoltsButtons) {
    SCOPED_TRACE(b.name);
    ExpectRow(ScopeControl(b.name), kButton, QString::fromUtf8(b.caption));
  }
  // Built from the same constant as the model's, so a new address needs no edit here.
  ExpectRow(MainControl("Label45"), kLabel,
            QStringLiteral("Cliquez moi ! => ") + QString::fromStdString(model::kAuthorWebAddress) +
                QStringLiteral(" <="));
  // The window is held to its current title, not to a fixed text.
  ExpectRow(form.get(), R::Window, form->windowTitle());
}

// Goes from the widgets to the tables, so a named control added to a layout without a row fails.
// Both windows share one set: a name listed for one of them also passes in the other, and only
// names are compared here, not roles.
TEST_F(AccessibleTree, EveryControlOfTheWindowsIsInTheTable) {
  QSet<QString> listed;
  for (const ControlRow& row : kMainWindow) listed << QString::fromLatin1(row.object);
  for (const ControlRow& row : kOscilloscope) listed << QString::fromLatin1(row.object);
  for (const auto& b : oscillo_test::kTimeButtons) listed << QString::fromLatin1(b.name);
  for (const auto& b : oscillo_test::kVoltsButtons) listed << QString::fromLatin1(b.name);
  listed << QStringLiteral("Label45");
  // Every control the layouts name (the scroll area's own parts aside).
  for (QWidget* w : form->findChildren<QWidget*>()) {
    const QString name = w->objectName();
    // Skips widgets with no object name, those with Qt's internal "qt_" prefix, and those ending
    // in "_Client". A new control named in one of these ways would escape this test.
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) ||
        name.endsWith(QLatin1String("_Client")))
      continue;
    EXPECT_TRUE(listed.contains(name)) << name.toStdString();
  }
}

// Walks the tree as it stands, without leaving out invisible nodes, and checks role and name on
// each. The underscore test covers marks such as "0_", whose spoken name must be "0".
TEST_F(AccessibleTree, NoNodeIsNamelessButTheQuietContainersNorOfAnotherRole) {
  int nodes = 0;
  Walk(Accessible(form.get()), [&](QAccessibleInterface* node) {
    ++nodes;
    SCOPED_TRACE(Describe(node));
    EXPECT_TRUE(kRoles.contains(node->role()));
    ExpectNamedOrQuiet(node);
    EXPECT_FALSE(node->text(QAccessible::Name).contains(QLatin1Char('_')))
        << node->text(QAccessible::Name).toStdString();
  });
  // The two tables, the 35 calibrated buttons, the link and the window's
  // own parts are all reached.
  EXPECT_GE(nodes, int(std::size(kMainWindow) + std::size(kOscilloscope)) + 35 + 1);
}

// Repeats the role and name checks in a window too small for its content, where the scroll area's
// own bars join the tree.
TEST_F(AccessibleTree, TheWindowsScrollingPartsAreQuietAndItsBarsNamedWhenTheyShow) {
  // The resize must come before the walk, and the pending events must be handled in between, so
  // that the layout is settled when the bars are counted.
  form->resize(600, 400);  // smaller than the content: both bars show
  QCoreApplication::processEvents();
  int bars = 0;
  Walk(Accessible(form.get()), [&](QAccessibleInterface* node) {
    SCOPED_TRACE(Describe(node));
    // Invisible nodes are neither checked nor counted, but Walk still goes on to their children.
    if (node->state().invisible) return;
    EXPECT_TRUE(kRoles.contains(node->role()));
    ExpectNamedOrQuiet(node);
    // The comparison adds 1 for a scroll bar and 0 otherwise. The focus control is a slider, so it
    // stays out of the sum. The total must be exactly 13: a bar too many fails as well as one
    // missing.
    bars += node->role() == kBar;
  });
  // The oscilloscope's five scroll bars, the main window's six, and the
  // window's own two.
  EXPECT_EQ(bars, 5 + 6 + 2);
}

/// The states a control reports: checked (for the toggles), enabled,
/// focused.
void ExpectStates(QWidget* control) {
  SCOPED_TRACE(control->objectName().toStdString());
  const QAccessible::State state = Accessible(control)->state();
  // The accessible flag says disabled where the widget says enabled, hence the negation. isEnabled
  // is also false for a control whose parent is disabled, and the interface must report that too.
  EXPECT_EQ(bool(state.disabled), !control->isEnabled());
  EXPECT_EQ(bool(state.focused), control->hasFocus());
  // The cast gives null for other kinds of control, so the checked state is compared for toggles
  // only.
  if (auto* box = qobject_cast<widgets::TCheckBox*>(control)) {
    EXPECT_EQ(bool(state.checked), box->Checked());
  }
  if (auto* radio = qobject_cast<widgets::TRadioButton*>(control)) {
    EXPECT_EQ(bool(state.checked), radio->Checked());
  }
}

TEST_F(AccessibleTree, StatesFollowTheControlsThroughATour) {
  // Compares the controls that can take focus, in both windows, and skips labels, pictures and
  // containers. It runs once before the first step and again after each one, so a state that lags
  // behind shows up at the step that caused it.
  auto all = [&] {
    for (QWidget* w : form->findChildren<QWidget*>())
      if (w->focusPolicy() != Qt::NoFocus) ExpectStates(w);
  };
  all();
  // Focus on a few controls of both windows, states changed by the rules.
  scope::TFormOscillo& o = *form->Oscillo;
  // The steps build on one another, as nothing is reset between them. The focus on Edit_Valeur_E
  // must stay last, because the final check expects to find it there.
  const std::vector<std::function<void()>> steps = {
      [&] { form->ScrollBar_R->setFocus(); },
      [&] { driver::ClickIndicator(form->RadioButton_RL); },
      [&] { driver::ClickIndicator(o.CheckBox_On); },
      [&] { o.RadioButton_I->setFocus(); },
      [&] { driver::ClickIndicator(o.RadioButton_I); },
      [&] { driver::ClickIndicator(o.CheckBox_PosiHori); },
      [&] { form->Edit_Valeur_E->setFocus(); },
  };
  for (const auto& step : steps) {
    step();
    // Lets queued events be handled before the states are read.
    QCoreApplication::processEvents();
    all();
  }
  // No step clicks CheckBox_I itself; the click on RadioButton_I, after CheckBox_On, is the one
  // that selects i for tracking.
  EXPECT_TRUE(Accessible(o.CheckBox_I)->state().checked) << "tracking i checks its channel";
  EXPECT_TRUE(Accessible(form->Edit_Valeur_E)->state().focused);
}

}  // namespace
