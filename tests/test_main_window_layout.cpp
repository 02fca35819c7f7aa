// The main window as laid out at start: every control with its kind, place,
// text, font and state, the focus order, the window itself, and what clicks
// on its background, pictures and labels do.
#include <QAbstractButton>
#include <QFrame>
#include <QScrollArea>
#include <QScrollBar>
#include <optional>
#include <set>

#include "model/program_info.h"
#include "test_main_window_driver.h"
#include "widgets/colors.h"

namespace {

// Colours as the layout names them.
const QColor kBlue(0x00, 0x00, 0xFF);
const QColor kGreen(0x00, 0x80, 0x00);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kPurple(0x80, 0x00, 0x80);
const QColor kTeal(0x00, 0x80, 0x80);
const QColor kAqua(0x00, 0xFF, 0xFF);
const QColor kBlack(0x00, 0x00, 0x00);

enum class Kind { Panel, GroupBox, Label, Edit, Button, CheckBox, Radio, ScrollBar, Image };

/// A font entry: pixel height, colour (none: the window-text colour), bold.
struct Look {
  int height;
  std::optional<QColor> colour;
  bool bold = false;
};
// Not the same as a row without a look: this one demands 11 pixels, not bold and the window-text
// colour whatever the container has, while a missing look demands equality with the container.
const Look kDefault{11, std::nullopt};

/// One row of the layout; a control without a look takes its container's.
struct Row {
  const char* name;
  Kind kind;
  const char* container;
  // In the coordinates of the container, not of the window: Edit_Valeur_R at (8, 96) in GroupBox1,
  // itself at (880, 0), lies at (888, 96) on the client area.
  QRect geometry;
  QString text;
  std::optional<Look> look;
  // Compared with isEnabled(), as visible is with isVisible(); both also take the parents into
  // account, so a disabled or hidden container would make the rows of its children fail too.
  bool enabled = true;
  bool visible = true;
  bool checked = false;
  bool readOnly = false;
  QString hint;

  // The setters change the row in place and return a reference, so they chain on the temporary
  // that R() returns. That temporary ends with the full expression: copy the result into the list,
  // as LayoutRows does, and do not keep a reference to it.
  Row& Disabled() { return enabled = false, *this; }
  Row& Hidden() { return visible = false, *this; }
  Row& Checked() { return checked = true, *this; }
  Row& ReadOnly() { return readOnly = true, *this; }
  Row& Hint(const char* h) { return hint = QString::fromUtf8(h), *this; }
};

// Builds an enabled, visible, unchecked, editable row with no hint; deviations are chained on
// afterwards. The braces fill Row by position, so they must follow the order of its members. Texts
// go through fromUtf8 because the captions hold accented letters.
Row R(const char* name, Kind kind, const char* container, QRect geometry, const char* text,
      std::optional<Look> look = std::nullopt) {
  Row row{name, kind,  container, geometry, QString::fromUtf8(text), look, true,
          true, false, false,     QString()};
  return row;
}

QString LinkCaption() {
  return QStringLiteral("Cliquez moi ! => ") + QString::fromStdString(model::kAuthorWebAddress) +
         QStringLiteral(" <=");
}

// The expected layout as data, read by EveryControlAsTheLayoutGivesIt in both directions: each row
// must find its control, and each named control outside the oscilloscope must find its row.
// Adding, renaming or removing a control therefore means editing this list. The order of the rows
// carries no meaning. Pictures that replace one another share a rectangle, such as the three
// circuits at (560, 10), with the ones not shown at start marked Hidden().
std::vector<Row> LayoutRows() {
  using K = Kind;
  const char* f = "Form1";
  const char* g1 = "GroupBox1";
  const char* g6 = "GroupBox6";
  const char* g7 = "GroupBox7";
  const char* fast = "Ajustage rapide si activé";
  Row link = R("Label45", K::Label, f, {600, 690, 213, 16}, "", Look{13, kRed});
  link.text = LinkCaption();
  return {
      // Direct children of the window.
      R("Panel1", K::Panel, f, {8, 8, 521, 609}, "", kDefault),
      R("Image_RC", K::Image, f, {560, 10, 297, 121}, ""),
      R("Image_RL", K::Image, f, {560, 10, 297, 121}, "").Hidden(),
      R("Image_RLC", K::Image, f, {560, 10, 297, 121}, "").Hidden(),
      R("Image_Cal_RC", K::Image, f, {544, 138, 329, 497}, ""),
      R("Image_Cal_RL", K::Image, f, {544, 138, 329, 497}, "").Hidden(),
      R("Image_Cal_RLC", K::Image, f, {544, 138, 329, 497}, "").Hidden(),
      R("Image_resolution", K::Image, f, {8, 623, 530, 105}, ""),
      R("Image_RLC_Cas_de_m", K::Image, f, {8, 623, 530, 105}, "").Hidden(),
      link,
      R("GroupBox1", K::GroupBox, f, {880, 0, 233, 705}, "Valeurs des éléments : (de 1 à 1000)",
        Look{13, kPurple}),
      R("GroupBox6", K::GroupBox, f, {1120, 2, 153, 407}, "Réglages possibles :", kDefault),
      R("GroupBox7", K::GroupBox, f, {1120, 416, 153, 289},
        "Coefficients du 2ème ordre :", kDefault),
      // Component values.
      R("Image1", K::Image, g1, {8, 40, 89, 52}, ""),
      R("Edit_Valeur_R", K::Edit, g1, {8, 96, 89, 24}, "100", Look{13, kBlue}),
      R("GroupBox2", K::GroupBox, g1, {104, 24, 121, 97}, "Résistance :", Look{13, kBlue}),
      R("Image2", K::Image, g1, {8, 160, 89, 52}, ""),
      R("Edit_Valeur_L", K::Edit, g1, {8, 216, 89, 24}, "100", Look{13, kGreen}).Disabled(),
      R("GroupBox3", K::GroupBox, g1, {104, 144, 121, 97}, "Inductance :", Look{13, kGreen}),
      R("Image3", K::Image, g1, {8, 280, 89, 52}, ""),
      R("Edit_Valeur_C", K::Edit, g1, {8, 336, 89, 24}, "100", Look{13, kRed}),
      R("GroupBox4", K::GroupBox, g1, {104, 264, 121, 97}, "Condensateur :", Look{13, kRed}),
      R("Label8", K::Label, g1, {10, 368, 12, 16}, "R", Look{13, kBlue, true}),
      R("Label6", K::Label, g1, {40, 368, 9, 16}, "L", Look{13, kGreen, true}),
      R("Label20", K::Label, g1, {70, 368, 11, 16}, "C", Look{13, kRed, true}),
      R("ScrollBar_R", K::ScrollBar, g1, {8, 392, 17, 248}, ""),
      R("ScrollBar_L", K::ScrollBar, g1, {38, 392, 17, 249}, "").Disabled(),
      R("ScrollBar_C", K::ScrollBar, g1, {68, 392, 17, 248}, ""),
      R("CheckBox_Speed_R", K::CheckBox, g1, {10, 644, 17, 17}, "").Hint(fast),
      R("CheckBox_Speed_L", K::CheckBox, g1, {40, 644, 17, 17}, "").Hint(fast),
      R("CheckBox_Speed_C", K::CheckBox, g1, {70, 644, 17, 17}, "").Hint(fast),
      R("Label29", K::Label, g1, {13, 664, 60, 13}, "Scroll-Speed", Look{11, kTeal}),
      R("GroupBox5", K::GroupBox, g1, {93, 368, 136, 97}, "Montage étudié :", Look{13, kPurple}),
      R("GroupBox8", K::GroupBox, g1, {93, 480, 136, 97},
        "Coefficients du 1er ordre :", Look{11, kBlack}),
      R("GroupBox9", K::GroupBox, g1, {93, 600, 136, 97},
        "Coeff. du 2ème ordre :", Look{11, kBlack}),
      // Units and circuits.
      R("RadioButton_MilliOhm", K::Radio, "GroupBox2", {8, 24, 97, 17}, "Milliohm(s)"),
      R("RadioButton_Ohm", K::Radio, "GroupBox2", {8, 48, 97, 17}, "Ohm(s)").Checked(),
      R("RadioButton_kiloOhm", K::Radio, "GroupBox2", {8, 72, 105, 17}, "kilo-Ohm(s)"),
      R("RadioButton_Henry", K::Radio, "GroupBox3", {8, 24, 105, 17}, "Henry(s)"),
      R("RadioButton_MilliHenry", K::Radio, "GroupBox3", {8, 48, 105, 17}, "Millihenry(s)")
          .Checked(),
      R("RadioButton_MicroHenry", K::Radio, "GroupBox3", {8, 72, 105, 17}, "Microhenry(s)"),
      R("RadioButton_MilliFarad", K::Radio, "GroupBox4", {8, 24, 97, 17}, "Millifarad(s)"),
      R("RadioButton_MicroFarad", K::Radio, "GroupBox4", {8, 48, 97, 17}, "Microfarad(s)")
          .Checked(),
      R("RadioButton_NanoFarad", K::Radio, "GroupBox4", {8, 72, 97, 17}, "Nanofarad(s)"),
      R("RadioButton_RL", K::Radio, "GroupBox5", {8, 24, 105, 17}, "RL", Look{13, kGreen}),
      R("RadioButton_RC", K::Radio, "GroupBox5", {8, 48, 105, 17}, "RC", Look{13, kRed}).Checked(),
      R("RadioButton_RLC", K::Radio, "GroupBox5", {8, 72, 105, 17}, "RLC", Look{13, kBlack}),
      // First- and second-order coefficients of GroupBox1.
      R("Label10", K::Label, "GroupBox8", {7, 15, 108, 16},
        "Constante L/R (s) :", Look{13, kGreen}),
      R("Edit_LsurR", K::Edit, "GroupBox8", {8, 30, 121, 24}, "0,001", Look{13, kGreen}).ReadOnly(),
      R("Label11", K::Label, "GroupBox8", {7, 55, 106, 16}, "Constante RC (s) :", Look{13, kRed}),
      R("Edit_RC", K::Edit, "GroupBox8", {8, 70, 121, 24}, "0,01", Look{13, kRed}).ReadOnly(),
      R("Label12", K::Label, "GroupBox9", {7, 15, 82, 16}, "Coefficient m :", Look{13, kBlack}),
      R("Edit_Coeff_m", K::Edit, "GroupBox9", {7, 30, 121, 21}, "1,581", Look{11, kBlack})
          .ReadOnly(),
      R("Label13", K::Label, "GroupBox9", {7, 55, 105, 16}, "Pulsation Propre :", Look{13, kBlack}),
      R("Edit_Coeff_w0", K::Edit, "GroupBox9", {7, 70, 121, 24}, "316,228", Look{13, kAqua})
          .ReadOnly(),
      // Source and initial conditions.
      R("Label5", K::Label, g6, {24, 24, 10, 16}, "i0", Look{13, kGreen}),
      R("Label23", K::Label, g6, {72, 24, 9, 16}, "E", Look{13, kBlue}),
      R("Label1", K::Label, g6, {114, 24, 21, 16}, "uc0", Look{13, kRed}),
      R("ScrollBar_i0", K::ScrollBar, g6, {16, 40, 25, 249}, "").Disabled(),
      R("ScrollBar_E", K::ScrollBar, g6, {64, 40, 25, 249}, "")
          .Hint("Bouger le curseur pour régler l'amplitude des courbes."),
      R("ScrollBar_uc0", K::ScrollBar, g6, {112, 40, 25, 249}, ""),
      R("Label9", K::Label, g6, {5, 152, 12, 13}, "0_", kDefault),
      R("Label3", K::Label, g6, {53, 152, 12, 13}, "0_", kDefault),
      R("Label4", K::Label, g6, {101, 152, 12, 13}, "0_", kDefault),
      R("Label7", K::Label, g6, {24, 296, 9, 13}, "A", Look{11, kGreen, true}),
      R("Label22", K::Label, g6, {72, 296, 9, 13}, "V", Look{11, kBlue, true}),
      R("Label2", K::Label, g6, {120, 296, 9, 13}, "V", Look{11, kRed, true}),
      R("Button_Init_i0aZero", K::Button, g6, {12, 312, 32, 17}, "0", kDefault),
      R("Button_Init_Ea50V", K::Button, g6, {60, 312, 32, 17}, "50", Look{11, kBlack})
          .Hint("Initialisation de la tension E à +50V."),
      R("Button_Init_Ea10V", K::Button, g6, {60, 329, 32, 17}, "10", kDefault)
          .Hint("Initialisation de la tension E à +10V."),
      R("Button_Init_Ea0V", K::Button, g6, {60, 346, 32, 17}, "0", kDefault),
      R("Button_Init_uc0aZero", K::Button, g6, {108, 312, 32, 17}, "0", kDefault),
      R("Edit_Valeur_i0", K::Edit, g6, {8, 336, 41, 24}, "0", Look{13, kGreen}).Disabled(),
      R("Edit_Valeur_E", K::Edit, g6, {56, 368, 41, 24}, "50", Look{13, kBlue}),
      R("Edit_Valeur_uc0", K::Edit, g6, {103, 336, 41, 24}, "0", Look{13, kRed}),
      // Second-order roots and constants.
      R("Label14", K::Label, g7, {7, 15, 63, 16}, "Racine r1 :", Look{13, kBlack}),
      R("Edit_Racine_r1", K::Edit, g7, {8, 30, 121, 21}, "-112,702", kDefault).ReadOnly(),
      R("Label15", K::Label, g7, {7, 55, 63, 16}, "Racine r2 :", Look{13, kBlack}),
      R("Edit_Racine_r2", K::Edit, g7, {8, 70, 121, 21}, "-887,298", kDefault).ReadOnly(),
      R("Label17", K::Label, g7, {7, 105, 104, 16}, "Coeff Alpha : (1/s)", Look{13, kBlack}),
      R("Edit_Alpha", K::Edit, g7, {8, 120, 121, 21}, "", kDefault).ReadOnly(),
      R("Label18", K::Label, g7, {7, 145, 110, 16}, "Coeff Béta : (rad/s)", Look{13, kBlack}),
      R("Edit_Beta", K::Edit, g7, {8, 160, 121, 21}, "", kDefault).ReadOnly(),
      R("Label24", K::Label, g7, {48, 179, 80, 13}, "=> Pulsation libre", Look{11, kBlack}),
      R("Label19", K::Label, g7, {7, 201, 85, 16}, "Constante C1 :", Look{13, kBlack}),
      R("Edit_Constante_C1", K::Edit, g7, {8, 216, 121, 21}, "-57,275", kDefault).ReadOnly(),
      R("Label21", K::Label, g7, {7, 241, 85, 16}, "Constante C2 :", Look{13, kBlack}),
      R("Edit_Constante_C2", K::Edit, g7, {8, 256, 121, 21}, "7,275", kDefault).ReadOnly(),
  };
}

bool IsKind(QWidget* w, Kind kind) {
  switch (kind) {
    case Kind::Panel:
      return dynamic_cast<widgets::TPanel*>(w);
    case Kind::GroupBox:
      return dynamic_cast<widgets::TGroupBox*>(w);
    case Kind::Label:
      return dynamic_cast<widgets::TLabel*>(w);
    case Kind::Edit:
      return dynamic_cast<widgets::TEdit*>(w);
    case Kind::Button:
      return dynamic_cast<widgets::TButton*>(w);
    case Kind::CheckBox:
      return dynamic_cast<widgets::TCheckBox*>(w);
    case Kind::Radio:
      return dynamic_cast<widgets::TRadioButton*>(w);
    case Kind::ScrollBar:
      return dynamic_cast<widgets::TScrollBar*>(w);
    case Kind::Image:
      return dynamic_cast<widgets::TImage*>(w);
  }
  return false;
}

// Asks through Qt's base classes, so one branch for QAbstractButton serves push buttons, check
// boxes and radio buttons alike. A control that fits none of the four, such as a scroll bar, gives
// an empty string, which is what its row holds as text.
QString TextOf(QWidget* w) {
  if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
  if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
  if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
  if (auto* box = qobject_cast<QGroupBox*>(w)) return box->title();
  return QString();
}

/// The palette role a control draws its text with.
QPalette::ColorRole TextRole(Kind kind) {
  // Qt draws the text of a line edit with Text and that of a push button with ButtonText, so a
  // colour set for either would go unnoticed under WindowText.
  if (kind == Kind::Edit) return QPalette::Text;
  if (kind == Kind::Button) return QPalette::ButtonText;
  return QPalette::WindowText;
}

// Adds lookups by object name and clicks by position to the fresh window that the base fixture
// builds for each test. Find rests on OwnControls, and ClickAt takes the client coordinates that
// CentreOf returns.
class MainWindowLayout : public MainWindowTest {
 protected:
  /// The window's own controls of a name, the oscilloscope's left out (its
  /// controls have names of their own window).
  std::vector<QWidget*> OwnControls(const char* name) {
    std::vector<QWidget*> own;
    // The search goes through all levels below the client, so it also enters Panel1 and the
    // oscilloscope in it. Returning the whole list instead of the first hit lets the caller tell a
    // missing control from a name used twice.
    for (QWidget* w : form->Client()->findChildren<QWidget*>(QString::fromLatin1(name))) {
      if (w != form->Oscillo && !form->Oscillo->isAncestorOf(w)) own.push_back(w);
    }
    return own;
  }

  QWidget* Find(const char* name) {
    if (QString::fromLatin1(name) == QStringLiteral("Form1")) return form->Client();
    const std::vector<QWidget*> own = OwnControls(name);
    return own.size() == 1 ? own.front() : nullptr;
  }

  /// A user's click at a point of the client area, routed by the window.
  void ClickAt(QPoint clientPoint) {
    // Sent to the native window, not to a widget, so Qt itself decides which control lies under
    // the point; a click aimed at a widget directly would reach it even when another one covers
    // it. The window expects coordinates of the form, hence the mapping from the client area.
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {},
                      form->Client()->mapTo(form.get(), clientPoint));
  }

  QPoint CentreOf(QWidget* control) {
    // Worked out from geometry alone, so it serves hidden controls too: Image_RC at (560, 10) with
    // 297 by 121 pixels has its own centre at (148, 60) and gives (708, 70).
    return control->mapTo(form->Client(), control->rect().center());
  }
};

// Goes from rows to controls first and from controls to rows at the end, so both a missing control
// and an unlisted one fail. SCOPED_TRACE puts the row's name into each failure message of the
// first pass.
TEST_F(MainWindowLayout, EveryControlAsTheLayoutGivesIt) {
  const std::vector<Row> rows = LayoutRows();
  std::set<QString> names;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(names.insert(QString::fromLatin1(row.name)).second) << "listed twice";
    const std::vector<QWidget*> found = OwnControls(row.name);
    if (found.size() != 1) {
      ADD_FAILURE() << found.size() << " controls of that name";
      continue;
    }
    QWidget* w = found.front();
    EXPECT_TRUE(IsKind(w, row.kind));
    EXPECT_EQ(w->parentWidget(), Find(row.container));
    if (row.kind == Kind::Label) {
      // Labels keep their place and height and widen to their text only.
      const int fitted = std::max(row.geometry.width(), w->sizeHint().width());
      EXPECT_EQ(w->geometry(), QRect(row.geometry.topLeft(), QSize(fitted, row.geometry.height())));
    } else {
      EXPECT_EQ(w->geometry(), row.geometry);
    }
    EXPECT_EQ(TextOf(w), row.text);
    EXPECT_EQ(w->isEnabled(), row.enabled);
    EXPECT_EQ(w->isVisible(), row.visible);
    EXPECT_EQ(w->toolTip(), row.hint);
    EXPECT_FALSE(w->accessibleName().isEmpty());
    // family() returns the name that was asked for, not the font that is substituted for it, so
    // this holds where that font is not installed.
    EXPECT_EQ(w->font().family(), QStringLiteral("MS Sans Serif"));

    const QPalette::ColorRole role = TextRole(row.kind);
    if (row.look) {
      EXPECT_EQ(w->font().pixelSize(), row.look->height);
      EXPECT_EQ(w->font().bold(), row.look->bold);
      // The Active group is named because a disabled control's palette answers with its Disabled
      // colours by default; Edit_Valeur_L, disabled at start, is thus still checked for the green
      // it was given.
      EXPECT_EQ(w->palette().color(QPalette::Active, role),
                row.look->colour.value_or(widgets::clWindowText()));
    } else {
      // Without a look, size, weight and colour must equal the parent's: RadioButton_Ohm is
      // expected in the 13 pixel blue of GroupBox2. Both sides are read as WindowText, the role in
      // which a group box keeps its colour.
      QWidget* container = w->parentWidget();
      EXPECT_EQ(w->font().pixelSize(), container->font().pixelSize());
      EXPECT_EQ(w->font().bold(), container->font().bold());
      EXPECT_EQ(w->palette().color(QPalette::Active, QPalette::WindowText),
                container->palette().color(QPalette::Active, QPalette::WindowText));
    }
    // Checked() and isChecked() are compared separately, so the control's own accessor and Qt's
    // state cannot drift apart unnoticed. The same holds for the check boxes below.
    if (auto* radio = dynamic_cast<widgets::TRadioButton*>(w)) {
      EXPECT_EQ(radio->Checked(), row.checked);
      EXPECT_EQ(radio->isChecked(), row.checked);
    }
    if (auto* box = dynamic_cast<widgets::TCheckBox*>(w)) {
      EXPECT_EQ(box->Checked(), row.checked);
      EXPECT_EQ(box->isChecked(), row.checked);
    }
    if (auto* edit = dynamic_cast<widgets::TEdit*>(w)) {
      EXPECT_EQ(edit->isReadOnly(), row.readOnly);
    }
  }
  // Nothing else lies on the window than what the rows list and the
  // oscilloscope inside Panel1.
  for (QWidget* w : form->Client()->findChildren<QWidget*>()) {
    if (w == form->Oscillo || form->Oscillo->isAncestorOf(w)) continue;
    if (w->objectName().isEmpty()) continue;  // a control's own inner parts
    EXPECT_TRUE(names.count(w->objectName())) << w->objectName().toStdString();
  }
}

// Compares each bar with its range, start position and steps. The minimum is at the top, so
// positions grow downwards and a larger quantity has a smaller position: -100000 stands beside the
// text 100 of R, and -500 beside the 50 of E.
TEST_F(MainWindowLayout, BarsRangesPositionsAndSteps) {
  struct Bar {
    widgets::TScrollBar* bar;
    int position, min, max, arrow, page;
  };
  for (const Bar& b : {Bar{form->ScrollBar_R, -100000, -1000000, 0, 1, 10},
                       Bar{form->ScrollBar_L, -100000, -1000000, 0, 1, 10},
                       Bar{form->ScrollBar_C, -100000, -1000000, 0, 1, 10},
                       Bar{form->ScrollBar_i0, 0, -1000, 1000, 1, 1},
                       Bar{form->ScrollBar_E, -500, -1000, 1000, 1, 10},
                       Bar{form->ScrollBar_uc0, 0, -1000, 1000, 1, 1}}) {
    SCOPED_TRACE(b.bar->objectName().toStdString());
    EXPECT_EQ(b.bar->orientation(), Qt::Vertical);
    EXPECT_EQ(b.bar->Position(), b.position);
    EXPECT_EQ(b.bar->value(), b.position);
    EXPECT_EQ(b.bar->minimum(), b.min);
    EXPECT_EQ(b.bar->maximum(), b.max);
    EXPECT_EQ(b.bar->SmallChange(), b.arrow);
    EXPECT_EQ(b.bar->LargeChange(), b.page);
    EXPECT_FALSE(b.bar->invertedAppearance()) << "the minimum is at the top";
  }
}

TEST_F(MainWindowLayout, TheWindowItself) {
  EXPECT_EQ(form->objectName(), QStringLiteral("Form1"));
  EXPECT_EQ(form->windowTitle(),
            QString::fromUtf8("Veltrane : Logiciel d'étude de la réponse indicielle des circuits "
                              "RL; RC; RLC - V1.0 - Korvel Tovan - ") +
                QString::fromStdString(model::kAuthorWebAddress));
  EXPECT_FALSE(form->windowIcon().isNull());
  EXPECT_EQ(form->size(), QSize(1278, 730));
  EXPECT_EQ(form->Client()->size(), QSize(1278, 730));
  EXPECT_EQ(form->Client()->palette().color(QPalette::Window), widgets::clBtnFace());
  EXPECT_TRUE(form->Client()->autoFillBackground());
  // The black ground of this field has no column in Row, whose look covers just the text colour,
  // aqua in this case; hence its own check.
  EXPECT_EQ(form->Edit_Coeff_w0->palette().color(QPalette::Base), kBlack);
}

TEST_F(MainWindowLayout, WindowScrollsWhenMadeSmaller) {
  auto* area = form->findChild<QScrollArea*>();
  ASSERT_NE(area, nullptr);
  form->resize(600, 400);
  QCoreApplication::processEvents();
  EXPECT_GT(area->horizontalScrollBar()->maximum(), 0);
  EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
  EXPECT_EQ(form->GroupBox1->geometry(), QRect(880, 0, 233, 705)) << "controls keep their place";
}

TEST_F(MainWindowLayout, OscilloscopeFillsPanel1InsideItsBevel) {
  auto* bevel = qobject_cast<QFrame*>(form->Panel1);
  ASSERT_NE(bevel, nullptr);
  EXPECT_EQ(bevel->frameShadow(), QFrame::Sunken);
  EXPECT_EQ(bevel->lineWidth(), 1);
  ASSERT_NE(form->Oscillo, nullptr);
  EXPECT_EQ(form->Oscillo->parentWidget(), form->Panel1);
  EXPECT_FALSE(form->Oscillo->isWindow()) << "no frame or caption of its own";
  EXPECT_TRUE(form->Oscillo->isVisible());
  // Panel1 measures 521 by 609; a bevel of 1 pixel on each side leaves 519 by 607, starting at (1,
  // 1).
  EXPECT_EQ(form->Oscillo->geometry(), QRect(1, 1, 519, 607));
}

TEST_F(MainWindowLayout, StartStateOfTheSettings) {
  std::set<QString> disabled;
  for (QWidget* w : form->Client()->findChildren<QWidget*>()) {
    if (w == form->Oscillo || form->Oscillo->isAncestorOf(w)) continue;
    auto* edit = qobject_cast<QLineEdit*>(w);
    // A setting is something the user can operate: an edit that accepts typing, any button, or a
    // bar. Read-only edits are results and stay out.
    const bool setting = (edit && !edit->isReadOnly()) || qobject_cast<QAbstractButton*>(w) ||
                         dynamic_cast<widgets::TScrollBar*>(w);
    if (setting && !w->isEnabled()) disabled.insert(w->objectName());
  }
  // RC is the circuit chosen at start, and the inductance and its initial current play no part in
  // it.
  EXPECT_EQ(disabled,
            (std::set<QString>{"Edit_Valeur_L", "ScrollBar_L", "Edit_Valeur_i0", "ScrollBar_i0"}));

  std::set<QString> visible;
  for (auto* picture : form->Client()->findChildren<widgets::TImage*>()) {
    if (picture->isVisible()) visible.insert(picture->objectName());
  }
  EXPECT_EQ(visible, (std::set<QString>{"Image_RC", "Image_Cal_RC", "Image_resolution", "Image1",
                                        "Image2", "Image3"}));
}

// Builds the expected order, then walks Qt's focus chain and compares the whole sequences. The
// order is not that of the screen: the edit of C comes before that of L, and the bar of L before
// that of R.
TEST_F(MainWindowLayout, FocusOrderPerContainer) {
  const std::vector<QWidget*> settings = {form->Edit_Valeur_R,
                                          form->Edit_Valeur_C,
                                          form->Edit_Valeur_L,
                                          form->ScrollBar_L,
                                          form->ScrollBar_R,
                                          form->ScrollBar_C,
                                          form->CheckBox_Speed_R,
                                          form->CheckBox_Speed_L,
                                          form->CheckBox_Speed_C,
                                          form->RadioButton_MilliOhm,
                                          form->RadioButton_Ohm,
                                          form->RadioButton_kiloOhm,
                                          form->RadioButton_Henry,
                                          form->RadioButton_MilliHenry,
                                          form->RadioButton_MicroHenry,
                                          form->RadioButton_MilliFarad,
                                          form->RadioButton_MicroFarad,
                                          form->RadioButton_NanoFarad,
                                          form->RadioButton_RL,
                                          form->RadioButton_RC,
                                          form->RadioButton_RLC,
                                          form->Edit_LsurR,
                                          form->Edit_RC,
                                          form->Edit_Coeff_w0,
                                          form->Edit_Coeff_m};
  const std::vector<QWidget*> rest = {
      form->ScrollBar_i0,      form->Button_Init_i0aZero,  form->ScrollBar_E,
      form->Button_Init_Ea50V, form->Button_Init_Ea10V,    form->Button_Init_Ea0V,
      form->ScrollBar_uc0,     form->Button_Init_uc0aZero, form->Edit_Valeur_i0,
      form->Edit_Valeur_E,     form->Edit_Valeur_uc0,      form->Edit_Racine_r1,
      form->Edit_Racine_r2,    form->Edit_Alpha,           form->Edit_Beta,
      form->Edit_Constante_C1, form->Edit_Constante_C2};
  std::vector<QWidget*> expected = settings;
  // The oscilloscope belongs between the two groups, yet it is expected there just when at least
  // one control inside it accepts focus.
  bool scopeTakesFocus = false;
  for (QWidget* w : form->Oscillo->findChildren<QWidget*>())
    scopeTakesFocus |= w->focusPolicy() != Qt::NoFocus;
  if (scopeTakesFocus) expected.push_back(form->Oscillo);
  expected.insert(expected.end(), rest.begin(), rest.end());

  // The chain from the first setting, each oscilloscope control counted as
  // the oscilloscope, the window's other parts left out.
  std::vector<QWidget*> chain;
  QWidget* w = form->Edit_Valeur_R;
  // The focus chain is a ring that also passes through widgets without focus, such as labels. The
  // walk ends once enough entries are found; the guard stops it when a listed control is absent
  // from the ring, which would otherwise keep it turning forever.
  for (int guard = 0; guard < 1000 && chain.size() < expected.size(); ++guard) {
    QWidget* entry = form->Oscillo->isAncestorOf(w) ? form->Oscillo : w;
    const bool listed = std::find(expected.begin(), expected.end(), entry) != expected.end();
    // Neighbouring steps inside the oscilloscope merge into one entry. Should other listed
    // controls lie between its parts, it would be entered twice and the comparison would fail.
    if (listed && (chain.empty() || chain.back() != entry)) chain.push_back(entry);
    w = w->nextInFocusChain();
  }
  EXPECT_EQ(chain, expected);
}

TEST_F(MainWindowLayout, BackgroundAndVisiblePicturesShowTheAboutBox) {
  // Panel1 ends at x = 529 (8 + 521) and Image_Cal_RC begins at 544, so x = 535 hits the bare
  // window between them.
  std::vector<std::pair<std::string, QPoint>> places = {{"background", QPoint(535, 300)}};
  for (widgets::TImage* picture : {form->Image_RC, form->Image_Cal_RC, form->Image_resolution,
                                   form->Image1, form->Image2, form->Image3}) {
    places.emplace_back(picture->objectName().toStdString(), CentreOf(picture));
  }
  const auto state = driver::StateValues(model::Circuit);
  for (const auto& [name, point] : places) {
    SCOPED_TRACE(name);
    // Cleared before each click, so that exactly one box per place is required; errors and opened
    // are left to accumulate and are checked once for all places.
    recorder.messages.clear();
    ClickAt(point);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].caption, QString::fromUtf8("à propos de..."));
    EXPECT_EQ(recorder.messages[0].text, QString::fromStdString(model::AboutText()));
  }
  EXPECT_TRUE(recorder.errors.empty());
  EXPECT_TRUE(recorder.opened.empty());
  EXPECT_EQ(driver::StateValues(model::Circuit), state) << "the about box changes nothing";
  // Counted from the construction of the window, so this also shows that starting up runs no
  // counted recompute.
  EXPECT_EQ(form->RecomputeCount(), 0u);
}

TEST_F(MainWindowLayout, HiddenPicturesTakeNoClicks) {
  for (widgets::TImage* hidden : {form->Image_RL, form->Image_RLC, form->Image_Cal_RL,
                                  form->Image_Cal_RLC, form->Image_RLC_Cas_de_m}) {
    SCOPED_TRACE(hidden->objectName().toStdString());
    // childAt passes over hidden children, so at the centre of Image_RL it finds Image_RC, which
    // has the same rectangle. A null result also fails the second check, since a dynamic_cast of
    // null is null.
    QWidget* under = form->Client()->childAt(CentreOf(hidden));
    EXPECT_NE(under, hidden);
    EXPECT_NE(dynamic_cast<widgets::TImage*>(under), nullptr) << "a visible picture lies there";
  }
}

TEST_F(MainWindowLayout, LabelsAndEmptyGroupBoxPartsShowNothing) {
  // Proves that the point is free before it is used: should a control be moved there later, this
  // reports it instead of silently clicking that control. Returns the point in client coordinates
  // for ClickAt.
  auto inside = [&](QWidget* box, QPoint p) {
    EXPECT_EQ(box->childAt(p), nullptr) << "an empty part of " << box->objectName().toStdString();
    return box->mapTo(form->Client(), p);
  };
  // In GroupBox1, (20, 690) lies below Label29, which ends at y = 677, and left of GroupBox9,
  // which begins at x = 93. The other two lie below the lowest edits of their boxes, which end at
  // y = 392 and y = 277.
  for (QPoint point :
       {CentreOf(form->Label29), CentreOf(form->Label8), CentreOf(form->Label24),
        inside(form->GroupBox1, QPoint(20, 690)), inside(form->GroupBox6, QPoint(140, 395)),
        inside(form->GroupBox7, QPoint(140, 280))}) {
    ClickAt(point);
  }
  EXPECT_TRUE(recorder.messages.empty());
  EXPECT_TRUE(recorder.opened.empty());
  EXPECT_TRUE(recorder.errors.empty());
}

TEST_F(MainWindowLayout, LinkOpensTheAuthorsAddress) {
  ClickAt(CentreOf(form->Label45));
  // The whole vector is compared, so the click must open the address exactly once. The empty
  // message list shows that the click does not pass on to the background, which would bring up the
  // about box. The address is spelled out here, so a change of the model's constant must be
  // repeated in this line.
  EXPECT_EQ(recorder.opened, std::vector<QString>{QStringLiteral("www.ktovan.fr")});
  EXPECT_TRUE(recorder.messages.empty());
}

}  // namespace
