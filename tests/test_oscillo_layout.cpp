// The oscilloscope window as it opens: every control with its kind, place,
// size, text, font, start state, bar settings, hints, keyboard order and
// accessible name; the start values of the oscilloscope state; the about
// message from the bare surface.
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QSlider>
#include <optional>
#include <vector>

#include "model/program_info.h"
#include "test_oscillo_fixture.h"
#include "widgets/button.h"
#include "widgets/check_box.h"
#include "widgets/colors.h"
#include "widgets/group_box.h"
#include "widgets/label.h"
#include "widgets/paint_box.h"
#include "widgets/panel.h"
#include "widgets/radio_button.h"
#include "widgets/scroll_bar.h"
#include "widgets/track_bar.h"

namespace oscillo_test {
namespace {

using namespace widgets::colors;

// Checks the oscilloscope window against a table of expected controls, then against short lists
// for start states, bar settings, hints, focus order and start values. Controls() builds the
// table, one ControlRow for each control, and several tests walk it and look up the live widget by
// object name through OscilloLayout::Control. IsKind, TextOf and TextColour turn a plain QWidget
// into values a row can be compared with. The window, the message recorder and the repaint
// counting come from the OscilloTest fixture, while scope::Scope and model::Curves are globals
// that the last tests read or clear. A control added to the window is covered by the table-driven
// tests only once it has a row.
enum class Kind { Panel, PaintBox, Label, CheckBox, GroupBox, ScrollBar, Button, Radio, TrackBar };

// One expected control. The strings are plain pointers, so what they point to must outlive the
// table. The text and font checks are independent of each other: Panel1 has no text but still gets
// its font checked.
struct ControlRow {
  const char* name;
  Kind kind;
  // Object name of the direct parent widget, kForm for a control that sits on the window itself.
  const char* parent;
  // Relative to the parent, not to the window: ScrollBarVernierTemps at (8, 19) in GroupBox1,
  // itself at (8, 440), lies at (16, 459) in the window.
  QRect geometry;
  // An empty string is not the same as nullptr: CheckBox_PosiHori has "", so its text is compared
  // and must be empty.
  const char* text;  // nullptr: the control shows none
  int fontPx;        // 0: no text, no font to check
  // Left as an invalid QColor in rows whose fontPx is 0, where it is not compared.
  QColor fontColour;
  bool bold;
};

// Serves both as the window's expected object name and as the parent marker that picks out
// top-level rows in the overlap test.
constexpr const char* kForm = "FormOscillo";

// Builds the table anew at each call: the literal rows first, then the time base buttons, then the
// volts buttons. Loops can run straight over the returned temporary, because a range-based for
// keeps it alive until the loop ends.
std::vector<ControlRow> Controls() {
  // These two colours come from function calls, so they are read whenever the table is built and
  // not once at program start.
  const QColor activeCaption = widgets::clActiveCaption();
  const QColor windowText = widgets::clWindowText();
  std::vector<ControlRow> rows = {
      {"Panel1", Kind::Panel, kForm, {8, 8, 417, 337}, nullptr, 11, windowText, false},
      {"PaintBox1", Kind::PaintBox, "Panel1", {8, 8, 401, 321}, nullptr, 11, clBlack, false},
      {"Label5", Kind::Label, kForm, {432, 8, 74, 16}, "Amplitude:", 13, clBlue, true},
      {"Label3",
       Kind::Label,
       kForm,
       {8, 368, 142, 16},
       "Sélection des voies:",
       13,
       clFuchsia,
       true},
      {"CheckBox_E", Kind::CheckBox, kForm, {8, 386, 89, 17}, "Tension_E", 11, clAqua, false},
      {"CheckBox_RI", Kind::CheckBox, kForm, {112, 386, 89, 17}, "Tension_Ri", 11, clBlue, false},
      {"CheckBox_LI", Kind::CheckBox, kForm, {216, 386, 89, 17}, "Tension_Li'", 11, clGreen, false},
      {"CheckBox_Uc", Kind::CheckBox, kForm, {320, 386, 89, 17}, "Tension_uc", 11, clRed, false},
      {"CheckBox_I",
       Kind::CheckBox,
       kForm,
       {8, 406, 89, 17},
       "Courant_i",
       11,
       activeCaption,
       false},
      {"CheckBox_I0", Kind::CheckBox, kForm, {216, 406, 89, 17}, "Courant_I0", 11, clGreen, false},
      {"CheckBox_Uc0", Kind::CheckBox, kForm, {320, 406, 89, 17}, "Tension_Uc0", 11, clRed, false},
      {"Label1", Kind::Label, kForm, {8, 424, 109, 16}, "Base de temps:", 13, clTeal, true},
      {"GroupBox3",
       Kind::GroupBox,
       kForm,
       {175, 349, 257, 32},
       "Sonde de courant en Volt par Ampère:",
       11,
       clBlue,
       false},
      {"GroupBox1", Kind::GroupBox, kForm, {8, 440, 329, 97}, "Temps/Division:", 11, clTeal, false},
      {"GroupBox4", Kind::GroupBox, kForm, {337, 440, 95, 97}, "Beam Focus:", 11, clBlue, false},
      {"GroupBox2",
       Kind::GroupBox,
       kForm,
       {432, 32, 81, 505},
       "Volts/Division:",
       11,
       clBlue,
       false},
      {"GroupBox5",
       Kind::GroupBox,
       kForm,
       {8, 544, 505, 52},
       "Tracking : Suivre le signal sélectionné",
       11,
       clOlive,
       false},
      // Time base.
      {"ScrollBarVernierTemps",
       Kind::ScrollBar,
       "GroupBox1",
       {8, 19, 113, 17},
       nullptr,
       0,
       {},
       false},
      {"ButtonVernierTempsLock",
       Kind::Button,
       "GroupBox1",
       {88, 37, 33, 17},
       "Lock",
       11,
       clRed,
       false},
      {"Label4", Kind::Label, "GroupBox1", {8, 38, 36, 13}, "Vernier:", 11, clTeal, false},
      {"ScrollBar_PosiHori", Kind::ScrollBar, "GroupBox1", {8, 56, 113, 17}, nullptr, 0, {}, false},
      {"ButtonPosiHoriLock",
       Kind::Button,
       "GroupBox1",
       {88, 73, 33, 17},
       "Lock",
       11,
       clTeal,
       false},
      {"CheckBox_PosiHori", Kind::CheckBox, "GroupBox1", {68, 75, 17, 17}, "", 11, clTeal, false},
      {"Label7", Kind::Label, "GroupBox1", {8, 74, 40, 13}, "Position:", 11, clTeal, false},
      // Amplitude.
      {"Label6", Kind::Label, "GroupBox2", {6, 293, 36, 13}, "Vernier:", 11, clTeal, false},
      {"Label2", Kind::Label, "GroupBox2", {45, 293, 27, 13}, "Posi°:", 11, clTeal, false},
      {"ScrollBarVernierTension",
       Kind::ScrollBar,
       "GroupBox2",
       {16, 308, 17, 165},
       nullptr,
       0,
       {},
       false},
      {"ScrollBar_PosiVertic",
       Kind::ScrollBar,
       "GroupBox2",
       {48, 308, 17, 165},
       nullptr,
       0,
       {},
       false},
      {"ButtonVernierTensLock",
       Kind::Button,
       "GroupBox2",
       {7, 478, 33, 17},
       "Lock",
       11,
       clBlue,
       false},
      {"ButtonPosiVerticLock",
       Kind::Button,
       "GroupBox2",
       {40, 478, 33, 17},
       "Lock",
       11,
       clBlue,
       false},
      // Current probe.
      {"RadButSondeCour_x1", Kind::Radio, "GroupBox3", {8, 13, 33, 17}, "x1", 11, clBlack, false},
      {"RadButSondeCour_x10",
       Kind::Radio,
       "GroupBox3",
       {48, 13, 41, 17},
       "x10",
       11,
       clBlack,
       false},
      {"RadButSondeCour_x20",
       Kind::Radio,
       "GroupBox3",
       {88, 13, 41, 17},
       "x20",
       11,
       clBlack,
       false},
      {"RadButSondeCour_x30",
       Kind::Radio,
       "GroupBox3",
       {128, 13, 41, 17},
       "x30",
       11,
       clBlack,
       false},
      {"RadButSondeCour_x50",
       Kind::Radio,
       "GroupBox3",
       {168, 13, 41, 17},
       "x50",
       11,
       clBlack,
       false},
      {"RadButSondeCour_x100",
       Kind::Radio,
       "GroupBox3",
       {208, 13, 41, 17},
       "x100",
       11,
       clBlack,
       false},
      // Beam focus.
      {"TrackBar_Focus", Kind::TrackBar, "GroupBox4", {6, 36, 83, 33}, nullptr, 0, {}, false},
      // Tracking.
      {"ScrollBar_Tracking", Kind::ScrollBar, "GroupBox5", {2, 16, 423, 16}, nullptr, 0, {}, false},
      {"CheckBox_On", Kind::CheckBox, "GroupBox5", {440, 16, 55, 17}, "On/Off", 11, clOlive, false},
      {"RadioButton_RI",
       Kind::Radio,
       "GroupBox5",
       {96, 33, 81, 17},
       "Tension_RI",
       11,
       clBlue,
       false},
      {"RadioButton_LI",
       Kind::Radio,
       "GroupBox5",
       {176, 33, 73, 17},
       "Tension_Li'",
       11,
       clGreen,
       false},
      {"RadioButton_Uc",
       Kind::Radio,
       "GroupBox5",
       {256, 33, 81, 17},
       "Tension_uc",
       11,
       clRed,
       false},
      {"RadioButton_I",
       Kind::Radio,
       "GroupBox5",
       {336, 33, 73, 17},
       "Courant_i",
       11,
       clOlive,
       false},
  };
  // The time base buttons differ only in name, caption and place, so their rows are derived from
  // kTimeButtons. Left and top are relative to GroupBox1.
  for (const TimeButton& button : kTimeButtons)
    rows.push_back({button.name,
                    Kind::Button,
                    "GroupBox1",
                    {button.left, button.top, 33, 17},
                    button.caption,
                    11,
                    clTeal,
                    false});
  // The volts buttons form a single column with a pitch of 24 pixels and a height of 25, so
  // neighbours share one pixel row: button 0 covers y 24 to 48 and button 1 starts at 48. The
  // order of kVoltsButtons therefore fixes the expected places.
  for (std::size_t i = 0; i < kVoltsButtons.size(); ++i) {
    // 10 points at 96 dots per inch are 13.3 pixels, hence the 13 below against 11 for the others.
    // The special case goes by index, so "150V" must stay first in kVoltsButtons.
    const bool big = i == 0;  // "150V" has a 10 pt black font of its own
    rows.push_back({kVoltsButtons[i].name,
                    Kind::Button,
                    "GroupBox2",
                    {8, 24 + 24 * int(i), 65, 25},
                    kVoltsButtons[i].caption,
                    big ? 13 : 11,
                    big ? clBlack : clBlue,
                    false});
  }
  return rows;
}

// Each dynamic_cast gives null on a mismatch, which turns into false on return. A class derived
// from the expected one passes too. The switch has no default, so a compiler that checks enum
// switches can point out a Kind added without a case.
bool IsKind(QWidget* control, Kind kind) {
  switch (kind) {
    case Kind::Panel:
      return dynamic_cast<widgets::TPanel*>(control);
    case Kind::PaintBox:
      return dynamic_cast<widgets::TPaintBox*>(control);
    case Kind::Label:
      return dynamic_cast<widgets::TLabel*>(control);
    case Kind::CheckBox:
      return dynamic_cast<widgets::TCheckBox*>(control);
    case Kind::GroupBox:
      return dynamic_cast<widgets::TGroupBox*>(control);
    case Kind::ScrollBar:
      return dynamic_cast<widgets::TScrollBar*>(control);
    case Kind::Button:
      return dynamic_cast<widgets::TButton*>(control);
    case Kind::Radio:
      return dynamic_cast<widgets::TRadioButton*>(control);
    case Kind::TrackBar:
      return dynamic_cast<widgets::TTrackBar*>(control);
  }
  return false;
}

// QAbstractButton covers push buttons, check boxes and radio buttons in one cast. A control that
// is none of the three types tried gives an empty string, so a row for such a control needs
// nullptr or "" as its text.
QString TextOf(QWidget* control) {
  if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
  if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
  if (auto* group = qobject_cast<QGroupBox*>(control)) return group->title();
  return {};
}

// The palette role the style writes the control's text with, while the
// control is enabled: a disabled one shows the system's grey.
QColor TextColour(QWidget* control) {
  // The cast is to QPushButton and not QAbstractButton because check boxes and radio buttons write
  // their text with WindowText, like labels. Reading the Active group lets the radio buttons that
  // start disabled be compared with their own colours.
  const QPalette::ColorRole role =
      qobject_cast<QPushButton*>(control) ? QPalette::ButtonText : QPalette::WindowText;
  return control->palette().color(QPalette::Active, role);
}

class OscilloLayout : public OscilloTest {
 protected:
  QWidget* Control(const ControlRow& row) { return Find<QWidget>(row.name); }
};

TEST_F(OscilloLayout, FormIsBorderlessAtItsDesignSize) {
  EXPECT_EQ(form->objectName(), QString::fromLatin1(kForm));
  EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(form->size(), QSize(520, 605));
  EXPECT_EQ(form->palette().color(QPalette::Window), widgets::clBtnFace());
  // pixelSize() gives -1 for a font set in points, so this also requires the form's font to be set
  // in pixels.
  EXPECT_EQ(form->font().pixelSize(), 11);
  EXPECT_FALSE(form->font().bold());
}

TEST_F(OscilloLayout, EveryControlHasItsKindPlaceSizeTextAndFont) {
  for (const ControlRow& row : Controls()) {
    SCOPED_TRACE(row.name);
    QWidget* control = Control(row);
    // A failed assertion ends the whole test and not just this row, since the lines below use the
    // pointer. The EXPECT checks let the loop go on and report further rows.
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(IsKind(control, row.kind));
    ASSERT_NE(control->parentWidget(), nullptr);
    // The lookup goes by name alone, so a control placed in the wrong container would still be
    // found. This line is what catches it.
    EXPECT_EQ(control->parentWidget()->objectName(), QString::fromLatin1(row.parent));
    if (row.kind == Kind::Label) {
      // A label grows to its text when the face is wider than the layout's.
      const int textWidth = QFontMetrics(control->font()).horizontalAdvance(TextOf(control));
      EXPECT_EQ(control->pos(), row.geometry.topLeft());
      EXPECT_EQ(control->height(), row.geometry.height());
      // For a table width of 74, a text measuring 70 pixels requires exactly 74, while one
      // measuring 80 requires a width from 80 to 82. This keeps the test independent of the font
      // face installed.
      if (textWidth <= row.geometry.width()) {
        EXPECT_EQ(control->width(), row.geometry.width());
      } else {
        EXPECT_GE(control->width(), textWidth);
        EXPECT_LE(control->width(), textWidth + 2);
      }
    } else {
      EXPECT_EQ(control->geometry(), row.geometry);
    }
    // isVisible() is true only if the control's ancestors are shown too, so the check needs a form
    // that is already on show.
    EXPECT_TRUE(control->isVisible());
    if (row.text) {
      EXPECT_EQ(TextOf(control), QString::fromUtf8(row.text));
    }
    // Size, weight and colour hang on this one condition: a row with fontPx 0 has none of them
    // checked.
    if (row.fontPx) {
      EXPECT_EQ(control->font().pixelSize(), row.fontPx);
      EXPECT_EQ(control->font().bold(), row.bold);
      EXPECT_EQ(TextColour(control), row.fontColour);
    }
  }
}

TEST_F(OscilloLayout, LegendsUseTheMicroSign) {
  const QString caption = Find<QAbstractButton>("Button_500micro")->text();
  EXPECT_EQ(caption.size(), 5);
  // U+00B5 is the micro sign; the Greek letter mu, U+03BC, looks the same but would fail here. If
  // the UTF-8 bytes were read as Latin-1, the sign would take two characters and the size above
  // would be 6.
  EXPECT_EQ(caption.at(3), QChar(0x00B5));
}

// Overlap is checked only between controls placed directly on the window, which share one
// coordinate system. Controls inside the group boxes are left out, as the volts buttons there
// share a pixel row with their neighbours.
TEST_F(OscilloLayout, TopLevelControlsDoNotOverlapAndEveryControlLiesInItsContainer) {
  std::vector<QRect> topLevel;
  for (const ControlRow& row : Controls()) {
    SCOPED_TRACE(row.name);
    QWidget* control = Control(row);
    ASSERT_NE(control, nullptr);
    // Uses the live geometry, so a label that has grown to fit its text must still lie within its
    // parent. Touching the parent's edge is allowed.
    EXPECT_TRUE(control->parentWidget()->rect().contains(control->geometry()));
    if (QLatin1String(row.parent) == QLatin1String(kForm)) {
      // Each control is compared with those already collected, so every pair is tested once.
      // Rectangles that merely touch do not intersect: GroupBox1 ends at x 336 and GroupBox4
      // starts at 337.
      for (const QRect& other : topLevel) EXPECT_FALSE(other.intersects(control->geometry()));
      topLevel.push_back(control->geometry());
    }
  }
}

TEST_F(OscilloLayout, CaptionsFitTheirControls) {
  for (const ControlRow& row : Controls()) {
    // The null test has to come first, as the second one reads the string's first character.
    if (!row.text || !*row.text) continue;
    SCOPED_TRACE(row.name);
    QWidget* control = Control(row);
    const int textWidth = QFontMetrics(control->font()).horizontalAdvance(TextOf(control));
    QStyleOptionButton option;
    // Copies the control's rectangle, state and font metrics into the option. The style works out
    // the contents rectangle from these, so without this call the room would not match the
    // control.
    option.initFrom(control);
    // Labels keep this full rectangle. For check boxes, radio buttons and push buttons the style's
    // contents area replaces it, leaving out the space taken by the mark or the frame.
    QRect room = control->rect();
    if (row.kind == Kind::CheckBox)
      room = control->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, control);
    else if (row.kind == Kind::Radio)
      room = control->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, control);
    else if (row.kind == Kind::Button)
      room = control->style()->subElementRect(QStyle::SE_PushButtonContents, &option, control);
    if (row.kind == Kind::GroupBox) continue;  // the title may run over the frame's line
    EXPECT_LE(textWidth, room.width()) << TextOf(control).toStdString();
  }
}

TEST_F(OscilloLayout, CheckAndRadioStatesAtStart) {
  struct Expected {
    const char* name;
    bool checked;
  };
  // One radio button is on in each of the two groups: x30 for the probe, matching the start value
  // 30.0 of Gain_Sonde, and Uc for tracking.
  const Expected rows[] = {
      {"CheckBox_E", true},
      {"CheckBox_RI", false},
      {"CheckBox_LI", false},
      {"CheckBox_Uc", true},
      {"CheckBox_I", false},
      {"CheckBox_I0", false},
      {"CheckBox_Uc0", false},
      {"CheckBox_PosiHori", false},
      {"CheckBox_On", false},
      {"RadButSondeCour_x1", false},
      {"RadButSondeCour_x10", false},
      {"RadButSondeCour_x20", false},
      {"RadButSondeCour_x30", true},
      {"RadButSondeCour_x50", false},
      {"RadButSondeCour_x100", false},
      {"RadioButton_RI", false},
      {"RadioButton_LI", false},
      {"RadioButton_Uc", true},
      {"RadioButton_I", false},
  };
  for (const Expected& row : rows) {
    SCOPED_TRACE(row.name);
    // The typed search gives null when the name belongs to a radio button, which selects the other
    // branch. A name that fits neither type ends at the assertion there.
    if (auto* box = form->findChild<widgets::TCheckBox*>(row.name)) {
      EXPECT_EQ(box->Checked(), row.checked);
      EXPECT_EQ(box->isChecked(), row.checked) << "the mark shows the state";
    } else {
      auto* radio = Find<widgets::TRadioButton>(row.name);
      ASSERT_NE(radio, nullptr);
      EXPECT_EQ(radio->Checked(), row.checked);
      EXPECT_EQ(radio->isChecked(), row.checked);
    }
  }
}

TEST_F(OscilloLayout, OnlyTheHorizontalPositionAndTheTrackingControlsStartDisabled) {
  // RadioButton_Uc is in this set although it starts checked: its choice is already made while
  // tracking is off. CheckBox_On and CheckBox_PosiHori are not in it and must start enabled.
  const QSet<QString> disabled = {"ScrollBar_PosiHori", "ScrollBar_Tracking", "RadioButton_RI",
                                  "RadioButton_LI",     "RadioButton_Uc",     "RadioButton_I"};
  for (const ControlRow& row : Controls()) {
    SCOPED_TRACE(row.name);
    // The comparison works both ways, so a control disabled without being listed fails as well.
    // isEnabled() is also false under a disabled parent, so the group boxes themselves must be
    // enabled.
    EXPECT_EQ(Control(row)->isEnabled(), !disabled.contains(QString::fromLatin1(row.name)));
  }
}

TEST_F(OscilloLayout, BarsHaveTheirRangesPositionsAndSteps) {
  struct Bar {
    const char* name;
    Qt::Orientation orientation;
    int min, max, position;
  };
  // The tracking bar's range 0 to 400 gives one position for each of the 401 pixel columns of
  // PaintBox1. The vertical position starts in the middle of its range, 250 of 500, while both
  // verniers start at their maximum.
  const Bar bars[] = {
      {"ScrollBarVernierTemps", Qt::Horizontal, 10, 100, 100},
      {"ScrollBar_PosiHori", Qt::Horizontal, 0, 150, 0},
      {"ScrollBarVernierTension", Qt::Vertical, 40, 100, 100},
      {"ScrollBar_PosiVertic", Qt::Vertical, 0, 500, 250},
      {"ScrollBar_Tracking", Qt::Horizontal, 0, 400, 0},
  };
  for (const Bar& row : bars) {
    SCOPED_TRACE(row.name);
    auto* bar = Find<widgets::TScrollBar>(row.name);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->orientation(), row.orientation);
    EXPECT_EQ(bar->minimum(), row.min);
    EXPECT_EQ(bar->maximum(), row.max);
    // Position() and the Qt value are checked separately, so that the two cannot drift apart
    // unnoticed.
    EXPECT_EQ(bar->Position(), row.position);
    EXPECT_EQ(bar->value(), row.position) << "the thumb shows the position";
    EXPECT_EQ(bar->SmallChange(), 1);
    EXPECT_EQ(bar->LargeChange(), 1);
  }
  auto* focus = form->TrackBar_Focus;
  EXPECT_EQ(focus->orientation(), Qt::Horizontal);
  EXPECT_EQ(focus->minimum(), 1);
  EXPECT_EQ(focus->maximum(), 5);
  // Starting at 2 in a range of 1 to 5 leaves three steps up and one step down.
  EXPECT_EQ(focus->Position(), 2);
  EXPECT_EQ(focus->SmallChange(), 1);
  EXPECT_EQ(focus->LargeChange(), 1);
  EXPECT_EQ(focus->tickPosition(), QSlider::TicksBelow);
  EXPECT_EQ(focus->tickInterval(), 1);
}

TEST_F(OscilloLayout, OnlyTwoControlsShowHints) {
  const QString posiHori = QString::fromUtf8(
      "T. Marsk: \"Cocher cette case pour valider le changement de position horizontale.\"");
  const QString posiVertic = QString::fromUtf8(
      "T. Marsk: \"Cette variable permet de modifier le niveau de déclanchement de "
      "l'oscilloscope !\"");
  EXPECT_EQ(form->CheckBox_PosiHori->toolTip(), posiHori);
  EXPECT_EQ(form->ScrollBar_PosiVertic->toolTip(), posiVertic);
  // The search is recursive and covers widgets nested inside the group boxes. It does not return
  // the form itself, which is why the form has its own check after the loop.
  for (QWidget* control : form->findChildren<QWidget*>()) {
    if (control == form->CheckBox_PosiHori || control == form->ScrollBar_PosiVertic) continue;
    EXPECT_TRUE(control->toolTip().isEmpty()) << control->objectName().toStdString();
  }
  EXPECT_TRUE(form->toolTip().isEmpty());
}

TEST_F(OscilloLayout, TabKeyVisitsTheControlsInTheirOrder) {
  // The order does not follow the places on the window: CheckBox_E comes after the probe buttons,
  // and 100V comes before 150V although it sits below it.
  const std::vector<QString> expected = {
      "CheckBox_I", "CheckBox_RI", "CheckBox_Uc0", "CheckBox_LI", "CheckBox_I0", "CheckBox_Uc",
      // GroupBox1
      "ScrollBarVernierTemps", "ButtonVernierTempsLock", "Button_5s", "Button_2s", "Button_1s",
      "Button_05s", "Button_02s", "Button_01s", "Button_50ms", "Button_20ms", "Button_10ms",
      "ScrollBar_PosiHori", "ButtonPosiHoriLock", "CheckBox_PosiHori", "Button_5ms", "Button_2ms",
      "Button_1ms", "Button_500micro", "Button_200micro", "Button_100micro", "Button_50micro",
      "Button_20micro", "Button_10micro", "Button_5micro", "Button_2micro", "Button_1micro",
      "Button_05micro", "Button_02micro", "Button_01micro",
      // GroupBox2
      "Button_100V", "Button_150V", "Button_50V", "Button_20V", "Button_10V", "Button_5V",
      "Button_2V", "Button_1V", "Button_05V", "Button_02", "Button_01V", "ScrollBarVernierTension",
      "ButtonVernierTensLock", "ButtonPosiVerticLock", "ScrollBar_PosiVertic",
      // GroupBox3
      "RadButSondeCour_x1", "RadButSondeCour_x10", "RadButSondeCour_x20", "RadButSondeCour_x30",
      "RadButSondeCour_x50", "RadButSondeCour_x100",
      // then
      "CheckBox_E",
      // GroupBox4
      "TrackBar_Focus",
      // GroupBox5
      "ScrollBar_Tracking", "CheckBox_On", "RadioButton_RI", "RadioButton_LI", "RadioButton_Uc",
      "RadioButton_I"};
  // The focus chain also holds widgets that take no focus, such as labels, so only the names in
  // this set are recorded. Disabled controls are in the chain too and keep their place in the
  // expected order.
  const QSet<QString> wanted(expected.begin(), expected.end());
  QWidget* start = form->CheckBox_I;
  std::vector<QString> seen;
  QWidget* widget = start;
  // The chain is circular and the walk begins at the first expected control. The body has to run
  // once before the condition, or the comparison with start would end the walk at once.
  do {
    if (wanted.contains(widget->objectName())) seen.push_back(widget->objectName());
    widget = widget->nextInFocusChain();
  } while (widget && widget != start && seen.size() <= expected.size());
  EXPECT_EQ(seen, expected);
}

TEST_F(OscilloLayout, EveryControlHasAnAccessibleName) {
  for (const ControlRow& row : Controls()) {
    SCOPED_TRACE(row.name);
    QWidget* control = Control(row);
    if (row.kind == Kind::Panel) {
      // The screen's frame only holds the screen: screen readers pass over it.
      EXPECT_TRUE(control->accessibleName().isEmpty());
      continue;
    }
    // Trimming makes a name of spaces alone count as missing. Controls without a caption, such as
    // the bars, need a name as well.
    EXPECT_FALSE(control->accessibleName().trimmed().isEmpty());
    // Captions in English or abbreviated have plain French names, listed with
    // the accessible tree's.
    static const QSet<QString> renamed = {
        "GroupBox4",      "GroupBox5",      "Label2",         "Label7",        "CheckBox_On",
        "RadioButton_RI", "RadioButton_LI", "RadioButton_Uc", "RadioButton_I"};
    // Buttons are left out because a caption such as "Lock", shared by four of them, does not tell
    // them apart. CheckBox_PosiHori drops out through its empty caption, having no text to compare
    // a name with.
    if (row.text && *row.text && row.kind != Kind::Button &&
        !renamed.contains(QString::fromLatin1(row.name))) {
      // Its caption as spoken: the underscores that join words read as spaces.
      const QString spoken =
          QString::fromUtf8(row.text).replace(QLatin1Char('_'), QLatin1Char(' '));
      // "Tension_Li'" must be announced as "Tension Li'", while "Amplitude:" keeps its colon.
      EXPECT_EQ(control->accessibleName(), spoken.trimmed()) << "its caption";
    }
  }
  EXPECT_EQ(form->PaintBox1->accessibleName(), QString::fromUtf8("Écran de l'oscilloscope"));
  EXPECT_EQ(form->ScrollBarVernierTemps->accessibleName(),
            QString::fromUtf8("Vernier de la base de temps"));
  EXPECT_EQ(form->ScrollBar_PosiHori->accessibleName(), QString::fromUtf8("Position horizontale"));
  // The four "Lock" buttons say what they restore.
  const QSet<QString> locks = {
      form->ButtonVernierTempsLock->accessibleName(), form->ButtonPosiHoriLock->accessibleName(),
      form->ButtonVernierTensLock->accessibleName(), form->ButtonPosiVerticLock->accessibleName()};
  // The set drops duplicates, so a size of 4 means the four names all differ.
  EXPECT_EQ(locks.size(), 4);
}

TEST_F(OscilloLayout, StartValuesOfTheOscilloscopeState) {
  const scope::OscilloState& s = scope::Scope;
  // 20 V/div over eight divisions makes 160 V for the 321 pixel rows of the screen, and 321 / 160
  // = 2.00625 pixels per volt. EXPECT_DOUBLE_EQ allows for the last-digit rounding of such a
  // quotient.
  EXPECT_DOUBLE_EQ(s.Echelle_Verticale, 2.00625);
  EXPECT_DOUBLE_EQ(s.Echelle_Verticale_Calibre, 2.00625);
  // Ten divisions of 5 ms, in agreement with the "5ms/Div" text below.
  EXPECT_EQ(s.Duree_Ecran, 0.05);
  EXPECT_EQ(s.Duree_Ecran_Calibre, 0.05);
  EXPECT_EQ(s.Gain_Sonde, 30.0);
  EXPECT_EQ(s.Position_TexteVolts, QPoint(10, 291));
  EXPECT_EQ(s.Texte_VoltsDiv, QStringLiteral("20V/Div"));
  EXPECT_EQ(s.Texte_VoltsDiv_Calibre, QStringLiteral("20V/Div"));
  EXPECT_EQ(s.Position_TexteTemps, QPoint(10, 306));
  EXPECT_EQ(s.Texte_TempsDiv, QStringLiteral("5ms/Div"));
  EXPECT_EQ(s.Texte_TempsDiv_Calibre, QStringLiteral("5ms/Div"));
  EXPECT_EQ(s.Decalage_Vertical, 0);
  EXPECT_EQ(s.Decalage_Horizontal, 0);
  EXPECT_EQ(s.Tracking_Temps, 0.0);
  EXPECT_EQ(s.Tracking_Tension, 0.0);
  // The neutral factor, going with the voltage vernier bar's start position of 100.
  EXPECT_EQ(s.Vernier_Tension, 1.0);
}

TEST_F(OscilloLayout, CreationTabulatesTheStartCircuit) {
  // A fresh form over cleared tables: its creation fills them for the RC
  // circuit at 20 V/div, E = 50 V, uc0 = 0.
  model::Curves = model::CurveTables{};
  // A second form beside the fixture's one. The tables were cleared just before, so the rows
  // checked below can only come from this form's creation.
  const scope::TFormOscillo fresh;
  // Pixels per volt at 20 V/div, 160 V being the full height. With it, 50 V lies about 100 pixels
  // above the zero row.
  const double k = kH / 160.0;
  EXPECT_EQ(fresh.RepaintCount(), 0u) << "creation is no repaint cycle";
  EXPECT_EQ(model::Curves.Courbe_E[0], RowOf(50, k));
  // The capacitor starts without charge, so its curve begins on the zero row whatever the scale.
  EXPECT_EQ(model::Curves.Courbe_Uc[0], kZeroRow);
  // An index beyond kW shows that the table is filled past that point. E is constant, so the row
  // is the same as at index 0.
  EXPECT_EQ(model::Curves.Courbe_E[kW + 10], RowOf(50, k));
}

TEST_F(OscilloLayout, ClickOnTheBareSurfaceShowsTheAboutMessageWithoutRepaint) {
  // Panel1 ends at y 344, Label3 starts at y 368 and GroupBox3 starts at x 175, so this point has
  // no control on it.
  const QPoint bare(50, 355);  // between the screen and the channel label
  // Makes sure the point is still bare: after a layout change, a control lying there would make
  // the click below test something else.
  ASSERT_EQ(form->childAt(bare), nullptr);
  EXPECT_EQ(RepaintsOf([&] { QTest::mouseClick(form.get(), Qt::LeftButton, {}, bare); }), 0u);
  // Must be an assertion, because the lines below index the first message.
  ASSERT_EQ(recorder.messages.size(), 1u);
  EXPECT_EQ(recorder.messages[0].text, QString::fromStdString(model::AboutText()));
  EXPECT_EQ(recorder.messages[0].caption, QString::fromUtf8("à propos de..."));
}

TEST_F(OscilloLayout, ClicksOnLabelsGroupBoxesAndTheScreenShowNothing) {
  // Qt passes a mouse press that a child ignores on to its parent, so a click on a label could
  // reach the form and bring up the about message. These targets check that it does not.
  QWidget* targets[] = {form->Label3,    form->Label5, form->GroupBox1,
                        form->GroupBox5, form->Panel1, form->PaintBox1};
  for (QWidget* target : targets) {
    SCOPED_TRACE(target->objectName().toStdString());
    // The point is in the target's own coordinates. In Panel1, (2, 2) falls on the margin around
    // PaintBox1, which starts at (8, 8), and in the group boxes it lies above the controls they
    // hold.
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(2, 2));
  }
  EXPECT_TRUE(recorder.messages.empty());
}

}  // namespace
}  // namespace oscillo_test
