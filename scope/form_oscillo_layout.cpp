// The layout of the oscilloscope window: every control with its place, size,
// text, font, start state, handler and keyboard order, one table a group.
// Places are left, top in the container's coordinates; sizes are width,
// height.
#include <QPalette>
#include <algorithm>
#include <utility>
#include <vector>

#include "scope/compact_indicator_style.h"
#include "scope/form_oscillo.h"
#include "scope/probe_steps.h"
#include "scope/screen/screen_export.h"
#include "scope/time_base_steps.h"
#include "scope/volts_steps.h"
#include "widgets/accessibility.h"
#include "widgets/classic_style.h"
#include "widgets/colors.h"
#include "widgets/fonts.h"
#include "widgets/layout.h"

namespace scope {

namespace {

using namespace widgets;
using namespace widgets::colors;

// Font heights in pixels.
constexpr int k8pt = kDefaultFontHeight;
constexpr int k10pt = 13;
constexpr bool kBold = true;

// The groups at the right and bottom edges end at 513 (432 + 81) and 596 (544 + 52), so this size
// leaves margins of 7 and 9 pixels around the fixed places below.
constexpr QSize kDesignClientSize{520, 605};

/// A bar's start position and range; both steps are 1.
struct Range {
  // The position comes first, before the limits: {250, 0, 500} starts a bar at 250, halfway
  // between 0 and 500.
  int position, min, max;
};

// Keyboard order of the form's own controls and of the group boxes; a
// group's children come after it, in their own order.
constexpr int kTabCheckBox_I = 1;
constexpr int kTabCheckBox_RI = 2;
constexpr int kTabCheckBox_Uc0 = 3;
constexpr int kTabCheckBox_LI = 4;
constexpr int kTabCheckBox_I0 = 5;
constexpr int kTabCheckBox_Uc = 6;
constexpr int kTabGroupBox1 = 7;
constexpr int kTabGroupBox2 = 8;
constexpr int kTabGroupBox3 = 9;
// This check box comes between two groups: its key is 1000, after the children of GroupBox3 (901
// and up) and before those of GroupBox4 (1101 and up).
constexpr int kTabCheckBox_E = 10;
constexpr int kTabGroupBox4 = 11;
constexpr int kTabGroupBox5 = 12;

/// A place in the keyboard order: the form's own tab, or a child's inside
/// its group's.
struct Stop {
  int tab;
  int inGroup = -1;  ///< none: a control of the form itself
  // Form controls get the round hundreds and children the numbers just above: {6} gives 600, {7,
  // 0} gives 701 and {7, 13} gives 714. The 1 added keeps child 0 apart from a form control with
  // the same tab. An inGroup above 98 would run into the next tab's hundred.
  int Key() const { return tab * 100 + (inGroup < 0 ? 0 : 1 + inGroup); }
};

using Handler = void (TFormOscillo::*)(QObject*);

/// Makes the controls, one call each, and gathers those that take the focus
/// for the keyboard order.
class Builder {
 public:
  Builder(TFormOscillo& form, QStyle* indicators) : form_(form), indicators_(indicators) {}

  /// The form's handler as a control's event; none for a null one.
  TNotifyEvent Run(Handler method) const {
    if (!method) return {};
    // The capture binds to the form itself, not to the builder's member, so the event still works
    // after the builder, a local of BuildLayout, is gone. The form has to outlive the control that
    // holds the event.
    return [&form = form_, method](QObject* sender) { (form.*method)(sender); };
  }

  /// Labels size themselves to their text: the interface face may be a
  /// little wider than the one the layout was drawn with.
  TLabel* Label(QWidget* parent, const char* name, Box box, const char* caption, Font font) {
    const QString text = Utf8(caption);
    auto* label = Placed(new TLabel(text, parent), name, box, font);
    SetAccessibleName(label, SpokenCaption(text));
    // Growing comes after Placed has set the font, since the room a text needs depends on its
    // height and weight.
    label->GrowToFitText();
    return label;
  }

  TGroupBox* Group(const char* name, Box box, const char* caption, const QColor& font) {
    const QString text = Utf8(caption);
    // Groups are made on the form's client area and are not registered as stops. Their tab numbers
    // count only through the keys of their children.
    auto* group = Placed(new TGroupBox(text, form_.Client()), name, box, {k8pt, font});
    SetAccessibleName(group, SpokenCaption(text));
    return group;
  }

  TScrollBar* Bar(QWidget* parent, const char* name, Qt::Orientation orientation, Box box,
                  Range range, const char* accessible, Handler change, Stop stop) {
    auto* bar = Placed(new TScrollBar(orientation, parent), name, box);
    // Position and limits are set while OnChange is still empty, so setting them cannot run a form
    // handler. Handlers such as OnPaint read controls from several groups, which may not exist yet
    // at this point.
    bar->SetParams(range.position, range.min, range.max);
    bar->SetSteps(1, 1);
    SetAccessibleName(bar, Utf8(accessible));
    bar->OnChange = Run(change);
    Focusable(bar, stop);
    return bar;
  }

  TButton* Button(QWidget* parent, const char* name, Box box, const char* caption,
                  const char* accessible, Handler click, Stop stop) {
    // The click handler may be null, as it is for the time base and volts buttons. Run then gives
    // an empty event, and the caller assigns its own OnClick afterwards.
    return Clicked(Placed(new TButton(Utf8(caption), parent), name, box), accessible, click, stop);
  }

  /// A check box drawn with the compact indicators, unchecked.
  TCheckBox* CheckBox(QWidget* parent, const char* name, Box box, const char* caption,
                      const char* accessible, Handler click, Stop stop) {
    auto* check = Indicated(new TCheckBox(Utf8(caption), parent), name, box);
    // The start state is given before Clicked attaches the handler, so the form's click code is
    // not yet connected when the box is set.
    check->SetInitialChecked(false);
    return Clicked(check, accessible, click, stop);
  }

  /// A radio button drawn with the compact indicators; its handler is set
  /// by the caller.
  TRadioButton* Radio(QWidget* parent, const char* name, Box box, const QString& caption,
                      const QString& accessible, Stop stop) {
    auto* radio = Indicated(new TRadioButton(caption, parent), name, box);
    SetAccessibleName(radio, accessible);
    // The stop is recorded even for radio buttons that the caller disables later, so they have
    // their place in the order once they are enabled.
    Focusable(radio, stop);
    return radio;
  }

  template <typename Control>
  Control* Clicked(Control* control, const char* accessible, Handler click, Stop stop) {
    SetAccessibleName(control, Utf8(accessible));
    control->OnClick = Run(click);
    Focusable(control, stop);
    return control;
  }

  /// The indicator style first: the font and colours given after it stay.
  template <typename Control>
  Control* Indicated(Control* control, const char* name, Box box) {
    // One style object serves all the check boxes and radio buttons. setStyle does not take
    // ownership in Qt, which is why BuildLayout gives the style a parent.
    Placed(control, name, box)->setStyle(indicators_);
    return control;
  }

  // Controls may be registered in any sequence, because the key decides the order. The vector
  // holds plain pointers, so the controls must still exist when ApplyTabOrder runs.
  void Focusable(QWidget* control, Stop stop) { stops_.emplace_back(stop.Key(), control); }

  /// The keyboard order, from the stops gathered.
  void ApplyTabOrder() {
    // Only the keys are compared. The stable sort leaves controls with equal keys in the order
    // they were made, so a repeated tab number still gives a repeatable result.
    std::stable_sort(stops_.begin(), stops_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<QWidget*> order;
    for (const auto& stop : stops_) order.push_back(stop.second);
    SetTabOrder(order);
  }

 private:
  static QString Utf8(const char* text) { return QString::fromUtf8(text); }

  template <typename Control>
  static Control* Placed(Control* control, const char* name, Box box) {
    return Place(control, name, box.left, box.top, box.width, box.height);
  }

  template <typename Control>
  static Control* Placed(Control* control, const char* name, Box box, const Font& font) {
    // The font is set on a control that already has its name and place. The control itself is
    // returned, with its own type, so that calls can be chained.
    SetFont(Placed(control, name, box), font.height, font.colour, font.bold);
    return control;
  }

  TFormOscillo& form_;
  QStyle* indicators_;
  std::vector<std::pair<int, QWidget*>> stops_;
};

void BuildForm(TFormOscillo& f) {
  f.setObjectName(QStringLiteral("FormOscillo"));
  f.setWindowFlag(Qt::FramelessWindowHint);
  f.resize(kDesignClientSize);
  SetFont(&f, k8pt, clWindowText());
  SetBackground(&f, clBtnFace());
  // The event is stored in the form it refers to, so the reference cannot outlive its target.
  f.OnClick = [&f](QObject* sender) { f.proposde1Click(sender); };
}

void BuildScreen(TFormOscillo& f, Builder& b) {
  f.Panel1 = Place(new TPanel(TPanel::Bevel::Raised, f.Client()), "Panel1", 8, 8, 417, 337);
  SetBackground(f.Panel1, clBlack);
  // The size is given twice, to the constructor and to Place, and both must agree: the repaint
  // code takes its dimensions from the widget in some steps and from the canvas in others. With 8
  // pixels on each side, 401 by 321 fills the panel of 417 by 337.
  f.PaintBox1 = Place(new TPaintBox(401, 321, f.Panel1), "PaintBox1", 8, 8, 401, 321);
  f.PaintBox1->SetColor(clBlack);
  SetFont(f.PaintBox1, k8pt, clBlack);
  f.PaintBox1->SetCanvasFont(InterfaceFont(k8pt));
  f.PaintBox1->Canvas().SetFontColor(clBlack);
  SetAccessibleName(f.PaintBox1, QStringLiteral("Écran de l'oscilloscope"));
  // OnPaint tabulates the curves again and then redraws the whole picture. The focus and tracking
  // bars use the same handler, so moving either one also recomputes the curves.
  f.PaintBox1->OnPaint = b.Run(&TFormOscillo::OnPaint);
  f.PaintBox1->SetScaledPaint(ScaledScreenPaint(f));
}

/// The channel check boxes, each caption in its trace's colour, between the
/// headings of the form.
void BuildChannels(TFormOscillo& f, Builder& b) {
  QWidget* const c = f.Client();
  // clang-format off
  f.Label5 = b.Label(c, "Label5", {432, 8, 74, 16}, "Amplitude:", {k10pt, clBlue, kBold});
  f.Label3 = b.Label(c, "Label3", {8, 368, 142, 16}, "Sélection des voies:", {k10pt, clFuchsia, kBold});
  // clang-format on

  struct ChannelRow {
    // A pointer to member lets the loop store each new box in the form's own field. ChannelBoxes
    // and BuildTracking read those fields later.
    TCheckBox* TFormOscillo::*field;
    const char* name;
    int left, top;
    const char* caption;
    QColor background, font;
    bool checked;
    int tab;
  };
  // clang-format off
  const ChannelRow channels[] = {
      {&TFormOscillo::CheckBox_E,   "CheckBox_E",   8,   386, "Tension_E",   clSilver, clAqua,            true,  kTabCheckBox_E},
      {&TFormOscillo::CheckBox_RI,  "CheckBox_RI",  112, 386, "Tension_Ri",  clSilver, clBlue,            false, kTabCheckBox_RI},
      {&TFormOscillo::CheckBox_LI,  "CheckBox_LI",  216, 386, "Tension_Li'", clSilver, clGreen,           false, kTabCheckBox_LI},
      {&TFormOscillo::CheckBox_Uc,  "CheckBox_Uc",  320, 386, "Tension_uc",  clSilver, clRed,             true,  kTabCheckBox_Uc},
      {&TFormOscillo::CheckBox_I,   "CheckBox_I",   8,   406, "Courant_i",   clSilver, clActiveCaption(), false, kTabCheckBox_I},
      {&TFormOscillo::CheckBox_I0,  "CheckBox_I0",  216, 406, "Courant_I0",  clCream,  clGreen,           false, kTabCheckBox_I0},
      {&TFormOscillo::CheckBox_Uc0, "CheckBox_Uc0", 320, 406, "Tension_Uc0", clSilver, clRed,             false, kTabCheckBox_Uc0},
  };
  // clang-format on
  for (const ChannelRow& row : channels) {
    const QString caption = QString::fromUtf8(row.caption);
    // Made through Indicated rather than CheckBox, because these boxes take their start state from
    // the row and their spoken name from SpokenCaption.
    TCheckBox* box = b.Indicated(new TCheckBox(caption, c), row.name, {row.left, row.top, 89, 17});
    SetBackground(box, row.background);
    SetFont(box, k8pt, row.font);
    box->SetInitialChecked(row.checked);
    SetAccessibleName(box, SpokenCaption(caption));
    box->OnClick = b.Run(&TFormOscillo::ChannelBoxClick);
    // With no inGroup the key is the tab times 100. The keyboard order therefore follows the tab
    // column and not the rows: CheckBox_I, fifth in the table, has key 100 and comes first.
    b.Focusable(box, {row.tab});
    f.*row.field = box;
  }

  f.Label1 = b.Label(c, "Label1", {8, 424, 109, 16}, "Base de temps:", {k10pt, clTeal, kBold});
}

void BuildGroups(TFormOscillo& f, Builder& b) {
  // clang-format off
  f.GroupBox3 = b.Group("GroupBox3", {175, 349, 257, 32}, "Sonde de courant en Volt par Ampère:", clBlue);
  // The groups touch without overlapping: this one ends at 8 + 329 = 337, where GroupBox4 starts,
  // and GroupBox4 ends at 337 + 95 = 432, where GroupBox2 starts. All three end at 537 downwards,
  // so a change to one width or height has to be carried over to its neighbours.
  f.GroupBox1 = b.Group("GroupBox1", {8, 440, 329, 97}, "Temps/Division:", clTeal);
  f.GroupBox4 = b.Group("GroupBox4", {337, 440, 95, 97}, "Beam Focus:", clBlue);
  f.GroupBox2 = b.Group("GroupBox2", {432, 32, 81, 505}, "Volts/Division:", clBlue);
  f.GroupBox5 = b.Group("GroupBox5", {8, 544, 505, 52}, "Tracking : Suivre le signal sélectionné", clOlive);
  // clang-format on
}

void BuildTimeBase(TFormOscillo& f, Builder& b) {
  // The group is the parent of every control made here, so places count from its corner and
  // BuildGroups must have run first.
  QWidget* const g = f.GroupBox1;
  constexpr int t = kTabGroupBox1;
  using F = TFormOscillo;
  // clang-format off
  f.ScrollBarVernierTemps  = b.Bar(g, "ScrollBarVernierTemps", Qt::Horizontal, {8, 19, 113, 17}, {100, 10, 100}, "Vernier de la base de temps", &F::ScrollBarVernierTempsChange, {t, 0});
  f.ButtonVernierTempsLock = b.Button(g, "ButtonVernierTempsLock", {88, 37, 33, 17}, "Lock", "Lock du vernier de la base de temps", &F::ButtonVernierTempsLockClick, {t, 1});
  f.Label4                 = b.Label(g, "Label4", {8, 38, 36, 13}, "Vernier:", {k8pt, clTeal});
  f.ScrollBar_PosiHori     = b.Bar(g, "ScrollBar_PosiHori", Qt::Horizontal, {8, 56, 113, 17}, {0, 0, 150}, "Position horizontale", &F::ScrollBar_PosiHoriChange, {t, 11});
  f.ButtonPosiHoriLock     = b.Button(g, "ButtonPosiHoriLock", {88, 73, 33, 17}, "Lock", "Lock de la position horizontale", &F::ButtonPosiHoriLockClick, {t, 12});
  f.CheckBox_PosiHori      = b.CheckBox(g, "CheckBox_PosiHori", {68, 75, 17, 17}, "", "Valider la position horizontale", &F::CheckBox_PosiHoriClick, {t, 13});
  f.Label7                 = b.Label(g, "Label7", {8, 74, 40, 13}, "Position:", {k8pt, clTeal});
  // clang-format on
  SetFont(f.ButtonVernierTempsLock, k8pt, clRed);
  // Disabled to match CheckBox_PosiHori, which starts unchecked. CurrentTraceSettings reads that
  // box as shiftApplied, so no horizontal shift is applied at the start.
  f.ScrollBar_PosiHori->setEnabled(false);
  SetHint(f.CheckBox_PosiHori,
          QStringLiteral("T. Marsk: \"Cocher cette case pour valider le changement de position "
                         "horizontale.\""));
  // The controls above take the in-group numbers 0, 1, 11, 12 and 13. A step whose tab repeated
  // one of these would get an equal key and come after the control made earlier.
  for (const TimeBaseStep& step : kTimeBaseSteps) {
    TButton* button = b.Button(g, step.name, {step.left, step.top, 33, 17}, step.caption,
                               step.caption, nullptr, {t, step.tab});
    // The event refers to the table's entry and does not copy it, so the table has to live as long
    // as the buttons. A table local to this function would leave the reference dangling.
    button->OnClick = [&f, &step](QObject* sender) { f.TimeBaseButtonClick(step, sender); };
    f.*step.field = button;
  }
}

void BuildAmplitude(TFormOscillo& f, Builder& b) {
  QWidget* const g = f.GroupBox2;
  constexpr int t = kTabGroupBox2;
  using F = TFormOscillo;
  // The buttons stand one under the other from the top of the group.
  int top = 24;
  for (const VoltsStep& step : kVoltsSteps) {
    // Each button is 25 high but the next starts 24 lower, so neighbours share one pixel row: 24
    // to 49, then 48 to 73. Eleven buttons end at 24 + 10 * 24 + 25 = 289, just above the labels
    // at 293; a twelfth would reach 313 and cover them.
    TButton* button =
        b.Button(g, step.name, {8, top, 65, 25}, step.caption, step.caption, nullptr, {t, step.tab});
    button->OnClick = [&f, &step](QObject* sender) { f.VoltsButtonClick(step, sender); };
    f.*step.field = button;
    top += 24;
  }
  // This has to follow the loop, which fills the button fields through step.field.
  SetFont(f.Button_150V, k10pt, clBlack);
  // clang-format off
  f.Label6                  = b.Label(g, "Label6", {6, 293, 36, 13}, "Vernier:", {k8pt, clTeal});
  f.Label2                  = b.Label(g, "Label2", {45, 293, 27, 13}, "Posi°:", {k8pt, clTeal});
  f.ScrollBarVernierTension = b.Bar(g, "ScrollBarVernierTension", Qt::Vertical, {16, 308, 17, 165}, {100, 40, 100}, "Vernier de l'amplitude", &F::ScrollBarVernierTensionChange, {t, 11});
  // The bar starts in the middle of its range, leaving 250 steps either way. Its tab of 14 puts it
  // after both Lock buttons, although it stands above them.
  f.ScrollBar_PosiVertic    = b.Bar(g, "ScrollBar_PosiVertic", Qt::Vertical, {48, 308, 17, 165}, {250, 0, 500}, "Position verticale", &F::ScrollBar_PosiVerticChange, {t, 14});
  f.ButtonVernierTensLock   = b.Button(g, "ButtonVernierTensLock", {7, 478, 33, 17}, "Lock", "Lock du vernier de l'amplitude", &F::ButtonVernierTensLockClick, {t, 12});
  f.ButtonPosiVerticLock    = b.Button(g, "ButtonPosiVerticLock", {40, 478, 33, 17}, "Lock", "Lock de la position verticale", &F::ButtonPosiVerticLockClick, {t, 13});
  // clang-format on
  SetHint(f.ScrollBar_PosiVertic,
          QStringLiteral("T. Marsk: \"Cette variable permet de modifier le niveau de "
                         "déclanchement de l'oscilloscope !\""));
}

void BuildProbe(TFormOscillo& f, Builder& b) {
  for (const ProbeStep& step : kProbeSteps) {
    const QString caption = QString::fromUtf8(step.caption);
    TRadioButton* radio = b.Radio(f.GroupBox3, step.name, {step.left, 13, step.width, 17}, caption,
                                  caption, {kTabGroupBox3, step.tab});
    SetFont(radio, k8pt, clBlack);
    // As with the time base buttons, the event keeps a reference to the table's entry, which must
    // outlive the radio button.
    radio->OnClick = [&f, &step](QObject* sender) { f.ProbeButtonClick(step, sender); };
    f.*step.field = radio;
  }
  // The field is filled by the loop above, so the start choice can only be made here.
  f.RadButSondeCour_x30->SetInitialChecked(true);
}

/// The beam focus: the position is the pen width of the traces.
void BuildFocus(TFormOscillo& f, Builder& b) {
  f.TrackBar_Focus = Place(new TTrackBar(f.GroupBox4), "TrackBar_Focus", 6, 36, 83, 33);
  // The order is position, minimum, maximum: the traces start with a pen width of 2 in a range of
  // 1 to 5. CurrentTraceSettings passes the position on unchanged as penWidth.
  f.TrackBar_Focus->SetParams(2, 1, 5);
  SetAccessibleName(f.TrackBar_Focus, QStringLiteral("Largeur du faisceau"));
  f.TrackBar_Focus->OnChange = b.Run(&TFormOscillo::OnPaint);
  b.Focusable(f.TrackBar_Focus, {kTabGroupBox4, 0});
}

void BuildTracking(TFormOscillo& f, Builder& b) {
  // The bar made below runs from 0 to 400, one position for each of the 401 pixel columns of
  // PaintBox1, and its position is used directly as the tracking column. A change to the screen's
  // width needs the same change to this range.
  QWidget* const g = f.GroupBox5;
  constexpr int t = kTabGroupBox5;
  // clang-format off
  f.ScrollBar_Tracking = b.Bar(g, "ScrollBar_Tracking", Qt::Horizontal, {2, 16, 423, 16}, {0, 0, 400}, "Position du curseur de tracking", &TFormOscillo::OnPaint, {t, 0});
  f.CheckBox_On        = b.CheckBox(g, "CheckBox_On", {440, 16, 55, 17}, "On/Off", "On/Off", &TFormOscillo::CheckBox_OnClick, {t, 1});
  // clang-format on
  f.ScrollBar_Tracking->setEnabled(false);
  SetFont(f.CheckBox_On, k8pt, clOlive);

  struct TrackingRow {
    TRadioButton* TFormOscillo::*field;
    const char* name;
    Box box;
    const char* caption;
    const QColor* font;  // none: the group's
    // Copied from the form's field when the table is built, so BuildChannels must have run before;
    // otherwise the click event would hold a pointer that was not yet set.
    TCheckBox* channel;
    int tab;
  };
  // clang-format off
  const TrackingRow tracking[] = {
      {&TFormOscillo::RadioButton_RI, "RadioButton_RI", {96, 33, 81, 17},  "Tension_RI",  &clBlue,  f.CheckBox_RI, 2},
      {&TFormOscillo::RadioButton_LI, "RadioButton_LI", {176, 33, 73, 17}, "Tension_Li'", &clGreen, f.CheckBox_LI, 3},
      {&TFormOscillo::RadioButton_Uc, "RadioButton_Uc", {256, 33, 81, 17}, "Tension_uc",  &clRed,   f.CheckBox_Uc, 4},
      {&TFormOscillo::RadioButton_I,  "RadioButton_I",  {336, 33, 73, 17}, "Courant_i",   nullptr,  f.CheckBox_I,  5},
  };
  // clang-format on
  for (const TrackingRow& row : tracking) {
    const QString caption = QString::fromUtf8(row.caption);
    TRadioButton* radio = b.Radio(g, row.name, row.box, caption, SpokenCaption(caption), {t, row.tab});
    // A row without a colour, such as RadioButton_I, skips the call and keeps the font it has from
    // its group.
    if (row.font) SetFont(radio, k8pt, *row.font);
    // The choices start disabled, like the tracking bar, because CheckBox_On starts unchecked.
    radio->setEnabled(false);
    // The table is local to this function, so the event takes a copy of the pointer. Capturing the
    // row by reference, as the step loops do with their tables, would leave it dangling on return.
    TCheckBox* const channel = row.channel;
    radio->OnClick = [&f, channel](QObject* sender) { f.TrackedCurveClick(channel, sender); };
    f.*row.field = radio;
  }
  // FollowedCurve thus returns Uc from the start instead of None, and the channel it follows is
  // one of the two that start checked.
  f.RadioButton_Uc->SetInitialChecked(true);
}

}  // namespace

void TFormOscillo::BuildLayout() {
  BuildForm(*this);
  // Owned by the form; the controls fall back on the application style
  // should it go first.
  auto* indicators = new CompactIndicatorStyle(new ClassicStyle);
  indicators->setParent(this);
  // The builder is needed only during this call. What lasts is in the form: the controls, their
  // events and the style.
  Builder builder(*this, indicators);
  BuildScreen(*this, builder);
  BuildChannels(*this, builder);
  // The groups must exist before the five calls that follow, which use them as parents.
  // BuildTracking also needs the channel check boxes from BuildChannels.
  BuildGroups(*this, builder);
  BuildTimeBase(*this, builder);
  BuildAmplitude(*this, builder);
  BuildProbe(*this, builder);
  BuildFocus(*this, builder);
  BuildTracking(*this, builder);
  // Last, because only the stops gathered so far are ordered; a control registered after this call
  // would be left out of the keyboard order.
  builder.ApplyTabOrder();
}

}  // namespace scope
