// The layout of the oscilloscope window: every control with its place, size,
// text, font, start state and handler. Places are left, top in the
// container's coordinates; sizes are width, height.
#include <QPalette>
#include <algorithm>
#include <utility>
#include <vector>

#include "scope/compact_indicator_style.h"
#include "scope/form_oscillo.h"
#include "scope/probe_steps.h"
#include "scope/screen_export.h"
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

struct Box {
  int left, top, width, height;
};

// Form.
constexpr QSize kDesignClientSize{520, 605};

// Screen.
constexpr Box kPanel1{8, 8, 417, 337};
constexpr Box kPaintBox1{8, 8, 401, 321};

// Top-level labels and group boxes.
constexpr Box kLabel5{432, 8, 74, 16};
constexpr Box kLabel3{8, 368, 142, 16};
constexpr Box kLabel1{8, 424, 109, 16};
constexpr Box kGroupBox3{175, 349, 257, 32};
constexpr Box kGroupBox1{8, 440, 329, 97};
constexpr Box kGroupBox4{337, 440, 95, 97};
constexpr Box kGroupBox2{432, 32, 81, 505};
constexpr Box kGroupBox5{8, 544, 505, 52};

// Channel check boxes.
constexpr int kChannelBoxWidth = 89;
constexpr int kChannelBoxHeight = 17;

// GroupBox1, time base.
constexpr Box kScrollBarVernierTemps{8, 19, 113, 17};
constexpr Box kButtonVernierTempsLock{88, 37, 33, 17};
constexpr Box kLabel4{8, 38, 36, 13};
constexpr Box kScrollBar_PosiHori{8, 56, 113, 17};
constexpr Box kButtonPosiHoriLock{88, 73, 33, 17};
constexpr Box kCheckBox_PosiHori{68, 75, 17, 17};
constexpr Box kLabel7{8, 74, 40, 13};
constexpr int kTimeBaseButtonWidth = 33;
constexpr int kTimeBaseButtonHeight = 17;

// GroupBox2, amplitude.
constexpr int kVoltsButtonLeft = 8;
constexpr int kVoltsButtonFirstTop = 24;
constexpr int kVoltsButtonPitch = 24;
constexpr int kVoltsButtonWidth = 65;
constexpr int kVoltsButtonHeight = 25;
constexpr Box kLabel6{6, 293, 36, 13};
constexpr Box kLabel2{45, 293, 27, 13};
constexpr Box kScrollBarVernierTension{16, 308, 17, 165};
constexpr Box kScrollBar_PosiVertic{48, 308, 17, 165};
constexpr Box kButtonVernierTensLock{7, 478, 33, 17};
constexpr Box kButtonPosiVerticLock{40, 478, 33, 17};

// GroupBox3, current probe.
constexpr int kProbeButtonTop = 13;
constexpr int kProbeButtonHeight = 17;

// GroupBox4, beam focus.
constexpr Box kTrackBar_Focus{6, 36, 83, 33};

// GroupBox5, tracking.
constexpr Box kScrollBar_Tracking{2, 16, 423, 16};
constexpr Box kCheckBox_On{440, 16, 55, 17};
constexpr Box kRadioButton_RI{96, 33, 81, 17};
constexpr Box kRadioButton_LI{176, 33, 73, 17};
constexpr Box kRadioButton_Uc{256, 33, 81, 17};
constexpr Box kRadioButton_I{336, 33, 73, 17};

// Tab order of the form's own controls and of the group boxes.
constexpr int kTabCheckBox_I = 1;
constexpr int kTabCheckBox_RI = 2;
constexpr int kTabCheckBox_Uc0 = 3;
constexpr int kTabCheckBox_LI = 4;
constexpr int kTabCheckBox_I0 = 5;
constexpr int kTabCheckBox_Uc = 6;
constexpr int kTabGroupBox1 = 7;
constexpr int kTabGroupBox2 = 8;
constexpr int kTabGroupBox3 = 9;
constexpr int kTabCheckBox_E = 10;
constexpr int kTabGroupBox4 = 11;
constexpr int kTabGroupBox5 = 12;

const QString kHintPosiHori = QStringLiteral(
    "T. Marsk: \"Cocher cette case pour valider le changement de position horizontale.\"");
const QString kHintPosiVertic = QStringLiteral(
    "T. Marsk: \"Cette variable permet de modifier le niveau de déclanchement de "
    "l'oscilloscope !\"");

template <typename Control>
Control* PlaceBox(Control* control, const char* name, const Box& box) {
  return Place(control, name, box.left, box.top, box.width, box.height);
}

/// Gathers the controls that take the focus, each with its place in the
/// keyboard order: a container's tab decides where its children come.
class TabOrder {
 public:
  void Add(QWidget* control, int tab) { stops_.emplace_back(tab * kSpan, control); }
  void AddInGroup(QWidget* control, int groupTab, int tab) {
    stops_.emplace_back(groupTab * kSpan + 1 + tab, control);
  }
  void Apply() {
    std::stable_sort(stops_.begin(), stops_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<QWidget*> order;
    for (const auto& stop : stops_) order.push_back(stop.second);
    SetTabOrder(order);
  }

 private:
  static constexpr int kSpan = 100;
  std::vector<std::pair<int, QWidget*>> stops_;
};

}  // namespace

void TFormOscillo::BuildLayout() {
  setObjectName(QStringLiteral("FormOscillo"));
  setWindowFlag(Qt::FramelessWindowHint);
  SetAccessibleName(this, QStringLiteral("Face avant de l'oscilloscope"));
  resize(kDesignClientSize);
  SetFont(this, k8pt, clWindowText());
  SetBackground(this, clBtnFace());
  OnClick = [this](QObject* sender) { proposde1Click(sender); };

  auto handler = [this](void (TFormOscillo::*method)(QObject*)) {
    return [this, method](QObject* sender) { (this->*method)(sender); };
  };
  QWidget* const client = Client();
  TabOrder tabs;
  // Owned by the form; the controls fall back on the application style
  // should it go first.
  auto* indicators = new CompactIndicatorStyle(new ClassicStyle);
  indicators->setParent(this);

  // Screen.
  Panel1 = PlaceBox(new TPanel(TPanel::Bevel::Raised, client), "Panel1", kPanel1);
  SetBackground(Panel1, clBlack);
  SetAccessibleName(Panel1, QStringLiteral("Cadre de l'écran"));
  PaintBox1 =
      PlaceBox(new TPaintBox(kPaintBox1.width, kPaintBox1.height, Panel1), "PaintBox1", kPaintBox1);
  PaintBox1->SetColor(clBlack);
  SetFont(PaintBox1, k8pt, clBlack);
  PaintBox1->SetCanvasFont(InterfaceFont(k8pt));
  PaintBox1->Canvas().SetFontColor(clBlack);
  SetAccessibleName(PaintBox1, QStringLiteral("Écran de l'oscilloscope"));
  PaintBox1->OnPaint = handler(&TFormOscillo::OnPaint);
  PaintBox1->SetScaledPaint(ScaledScreenPaint(*this));

  auto label = [](const QString& caption, QWidget* parent, const char* name, const Box& box) {
    auto* control = PlaceBox(new TLabel(caption, parent), name, box);
    SetAccessibleName(control, SpokenCaption(caption));
    return control;
  };
  // Labels size themselves to their text: the interface face may be a little
  // wider than the one the layout was drawn with.
  auto fitWidth = [](TLabel* control) { control->GrowToFitText(); };
  Label5 = label(QStringLiteral("Amplitude:"), client, "Label5", kLabel5);
  SetFont(Label5, k10pt, clBlue, true);
  fitWidth(Label5);
  Label3 = label(QStringLiteral("Sélection des voies:"), client, "Label3", kLabel3);
  SetFont(Label3, k10pt, clFuchsia, true);
  fitWidth(Label3);

  // Channel check boxes, each caption in its trace's colour.
  struct ChannelRow {
    TCheckBox* TFormOscillo::*field;
    const char* name;
    int left, top;
    QString caption;
    QColor background, font;
    bool checked;
    int tab;
  };
  const ChannelRow channels[] = {
      {&TFormOscillo::CheckBox_E, "CheckBox_E", 8, 386, QStringLiteral("Tension_E"), clSilver,
       clAqua, true, kTabCheckBox_E},
      {&TFormOscillo::CheckBox_RI, "CheckBox_RI", 112, 386, QStringLiteral("Tension_Ri"), clSilver,
       clBlue, false, kTabCheckBox_RI},
      {&TFormOscillo::CheckBox_LI, "CheckBox_LI", 216, 386, QStringLiteral("Tension_Li'"), clSilver,
       clGreen, false, kTabCheckBox_LI},
      {&TFormOscillo::CheckBox_Uc, "CheckBox_Uc", 320, 386, QStringLiteral("Tension_uc"), clSilver,
       clRed, true, kTabCheckBox_Uc},
      {&TFormOscillo::CheckBox_I, "CheckBox_I", 8, 406, QStringLiteral("Courant_i"), clSilver,
       clActiveCaption(), false, kTabCheckBox_I},
      {&TFormOscillo::CheckBox_I0, "CheckBox_I0", 216, 406, QStringLiteral("Courant_I0"), clCream,
       clGreen, false, kTabCheckBox_I0},
      {&TFormOscillo::CheckBox_Uc0, "CheckBox_Uc0", 320, 406, QStringLiteral("Tension_Uc0"),
       clSilver, clRed, false, kTabCheckBox_Uc0},
  };
  for (const ChannelRow& row : channels) {
    auto* box = Place(new TCheckBox(row.caption, client), row.name, row.left, row.top,
                      kChannelBoxWidth, kChannelBoxHeight);
    box->setStyle(indicators);
    SetBackground(box, row.background);
    SetFont(box, k8pt, row.font);
    box->SetInitialChecked(row.checked);
    SetAccessibleName(box, SpokenCaption(row.caption));
    box->OnClick = handler(&TFormOscillo::ChannelBoxClick);
    tabs.Add(box, row.tab);
    this->*row.field = box;
  }

  Label1 = label(QStringLiteral("Base de temps:"), client, "Label1", kLabel1);
  SetFont(Label1, k10pt, clTeal, true);
  fitWidth(Label1);

  auto group = [](const QString& caption, QWidget* parent, const char* name, const Box& box,
                  const QColor& font) {
    auto* control = PlaceBox(new TGroupBox(caption, parent), name, box);
    SetFont(control, k8pt, font);
    SetAccessibleName(control, SpokenCaption(caption));
    return control;
  };
  GroupBox3 = group(QStringLiteral("Sonde de courant en Volt par Ampère:"), client, "GroupBox3",
                    kGroupBox3, clBlue);
  GroupBox1 = group(QStringLiteral("Temps/Division:"), client, "GroupBox1", kGroupBox1, clTeal);
  GroupBox4 = group(QStringLiteral("Beam Focus:"), client, "GroupBox4", kGroupBox4, clBlue);
  GroupBox2 = group(QStringLiteral("Volts/Division:"), client, "GroupBox2", kGroupBox2, clBlue);
  GroupBox5 = group(QStringLiteral("Tracking : Suivre le signal sélectionné"), client, "GroupBox5",
                    kGroupBox5, clOlive);

  auto scrollBar = [](Qt::Orientation orientation, QWidget* parent, const char* name,
                      const Box& box, int position, int min, int max, const QString& accessible) {
    auto* bar = PlaceBox(new TScrollBar(orientation, parent), name, box);
    bar->SetParams(position, min, max);
    bar->SetSteps(1, 1);
    SetAccessibleName(bar, accessible);
    return bar;
  };
  auto button = [](const QString& caption, QWidget* parent, const char* name, const Box& box,
                   const QString& accessible) {
    auto* control = PlaceBox(new TButton(caption, parent), name, box);
    SetAccessibleName(control, accessible);
    return control;
  };
  const QString lock = QStringLiteral("Lock");

  // GroupBox1, time base.
  ScrollBarVernierTemps =
      scrollBar(Qt::Horizontal, GroupBox1, "ScrollBarVernierTemps", kScrollBarVernierTemps, 100, 10,
                100, QStringLiteral("Vernier de la base de temps"));
  ScrollBarVernierTemps->OnChange = handler(&TFormOscillo::ScrollBarVernierTempsChange);
  tabs.AddInGroup(ScrollBarVernierTemps, kTabGroupBox1, 0);
  ButtonVernierTempsLock =
      button(lock, GroupBox1, "ButtonVernierTempsLock", kButtonVernierTempsLock,
             QStringLiteral("Lock du vernier de la base de temps"));
  SetFont(ButtonVernierTempsLock, k8pt, clRed);
  ButtonVernierTempsLock->OnClick = handler(&TFormOscillo::ButtonVernierTempsLockClick);
  tabs.AddInGroup(ButtonVernierTempsLock, kTabGroupBox1, 1);
  Label4 = label(QStringLiteral("Vernier:"), GroupBox1, "Label4", kLabel4);
  SetFont(Label4, k8pt, clTeal);
  fitWidth(Label4);
  ScrollBar_PosiHori =
      scrollBar(Qt::Horizontal, GroupBox1, "ScrollBar_PosiHori", kScrollBar_PosiHori, 0, 0, 150,
                QStringLiteral("Position horizontale"));
  ScrollBar_PosiHori->setEnabled(false);
  ScrollBar_PosiHori->OnChange = handler(&TFormOscillo::ScrollBar_PosiHoriChange);
  tabs.AddInGroup(ScrollBar_PosiHori, kTabGroupBox1, 11);
  ButtonPosiHoriLock = button(lock, GroupBox1, "ButtonPosiHoriLock", kButtonPosiHoriLock,
                              QStringLiteral("Lock de la position horizontale"));
  ButtonPosiHoriLock->OnClick = handler(&TFormOscillo::ButtonPosiHoriLockClick);
  tabs.AddInGroup(ButtonPosiHoriLock, kTabGroupBox1, 12);
  CheckBox_PosiHori =
      PlaceBox(new TCheckBox(QString(), GroupBox1), "CheckBox_PosiHori", kCheckBox_PosiHori);
  CheckBox_PosiHori->setStyle(indicators);
  CheckBox_PosiHori->SetInitialChecked(false);
  SetHint(CheckBox_PosiHori, kHintPosiHori);
  SetAccessibleName(CheckBox_PosiHori, QStringLiteral("Valider la position horizontale"));
  CheckBox_PosiHori->OnClick = handler(&TFormOscillo::CheckBox_PosiHoriClick);
  tabs.AddInGroup(CheckBox_PosiHori, kTabGroupBox1, 13);
  Label7 = label(QStringLiteral("Position:"), GroupBox1, "Label7", kLabel7);
  SetFont(Label7, k8pt, clTeal);
  fitWidth(Label7);
  for (const TimeBaseStep& step : kTimeBaseSteps) {
    const QString caption = QString::fromUtf8(step.caption);
    auto* control = Place(new TButton(caption, GroupBox1), step.name, step.left, step.top,
                          kTimeBaseButtonWidth, kTimeBaseButtonHeight);
    SetAccessibleName(control, caption);
    control->OnClick = [this, &step](QObject* sender) { TimeBaseButtonClick(step, sender); };
    tabs.AddInGroup(control, kTabGroupBox1, step.tab);
    this->*step.field = control;
  }

  // GroupBox2, amplitude.
  int voltsTop = kVoltsButtonFirstTop;
  for (const VoltsStep& step : kVoltsSteps) {
    const QString caption = QString::fromUtf8(step.caption);
    auto* control = Place(new TButton(caption, GroupBox2), step.name, kVoltsButtonLeft, voltsTop,
                          kVoltsButtonWidth, kVoltsButtonHeight);
    SetAccessibleName(control, caption);
    control->OnClick = [this, &step](QObject* sender) { VoltsButtonClick(step, sender); };
    tabs.AddInGroup(control, kTabGroupBox2, step.tab);
    this->*step.field = control;
    voltsTop += kVoltsButtonPitch;
  }
  SetFont(Button_150V, k10pt, clBlack);
  Label6 = label(QStringLiteral("Vernier:"), GroupBox2, "Label6", kLabel6);
  SetFont(Label6, k8pt, clTeal);
  fitWidth(Label6);
  Label2 = label(QStringLiteral("Posi°:"), GroupBox2, "Label2", kLabel2);
  SetFont(Label2, k8pt, clTeal);
  fitWidth(Label2);
  ScrollBarVernierTension =
      scrollBar(Qt::Vertical, GroupBox2, "ScrollBarVernierTension", kScrollBarVernierTension, 100,
                40, 100, QStringLiteral("Vernier de l'amplitude"));
  ScrollBarVernierTension->OnChange = handler(&TFormOscillo::ScrollBarVernierTensionChange);
  tabs.AddInGroup(ScrollBarVernierTension, kTabGroupBox2, 11);
  ScrollBar_PosiVertic =
      scrollBar(Qt::Vertical, GroupBox2, "ScrollBar_PosiVertic", kScrollBar_PosiVertic, 250, 0, 500,
                QStringLiteral("Position verticale"));
  SetHint(ScrollBar_PosiVertic, kHintPosiVertic);
  ScrollBar_PosiVertic->OnChange = handler(&TFormOscillo::ScrollBar_PosiVerticChange);
  tabs.AddInGroup(ScrollBar_PosiVertic, kTabGroupBox2, 14);
  ButtonVernierTensLock = button(lock, GroupBox2, "ButtonVernierTensLock", kButtonVernierTensLock,
                                 QStringLiteral("Lock du vernier de l'amplitude"));
  ButtonVernierTensLock->OnClick = handler(&TFormOscillo::ButtonVernierTensLockClick);
  tabs.AddInGroup(ButtonVernierTensLock, kTabGroupBox2, 12);
  ButtonPosiVerticLock = button(lock, GroupBox2, "ButtonPosiVerticLock", kButtonPosiVerticLock,
                                QStringLiteral("Lock de la position verticale"));
  ButtonPosiVerticLock->OnClick = handler(&TFormOscillo::ButtonPosiVerticLockClick);
  tabs.AddInGroup(ButtonPosiVerticLock, kTabGroupBox2, 13);

  // GroupBox3, current probe.
  for (const ProbeStep& step : kProbeSteps) {
    const QString caption = QString::fromUtf8(step.caption);
    auto* control = Place(new TRadioButton(caption, GroupBox3), step.name, step.left,
                          kProbeButtonTop, step.width, kProbeButtonHeight);
    control->setStyle(indicators);
    SetFont(control, k8pt, clBlack);
    SetAccessibleName(control, caption);
    control->OnClick = [this, &step](QObject* sender) { ProbeButtonClick(step, sender); };
    tabs.AddInGroup(control, kTabGroupBox3, step.tab);
    this->*step.field = control;
  }
  RadButSondeCour_x30->SetInitialChecked(true);

  // GroupBox4, beam focus: the position is the pen width of the traces.
  TrackBar_Focus = PlaceBox(new TTrackBar(GroupBox4), "TrackBar_Focus", kTrackBar_Focus);
  TrackBar_Focus->SetParams(2, 1, 5);
  SetAccessibleName(TrackBar_Focus, QStringLiteral("Largeur du faisceau"));
  TrackBar_Focus->OnChange = handler(&TFormOscillo::OnPaint);
  tabs.AddInGroup(TrackBar_Focus, kTabGroupBox4, 0);

  // GroupBox5, tracking.
  ScrollBar_Tracking =
      scrollBar(Qt::Horizontal, GroupBox5, "ScrollBar_Tracking", kScrollBar_Tracking, 0, 0, 400,
                QStringLiteral("Position du curseur de tracking"));
  ScrollBar_Tracking->setEnabled(false);
  ScrollBar_Tracking->OnChange = handler(&TFormOscillo::OnPaint);
  tabs.AddInGroup(ScrollBar_Tracking, kTabGroupBox5, 0);
  CheckBox_On =
      PlaceBox(new TCheckBox(QStringLiteral("On/Off"), GroupBox5), "CheckBox_On", kCheckBox_On);
  CheckBox_On->setStyle(indicators);
  SetFont(CheckBox_On, k8pt, clOlive);
  CheckBox_On->SetInitialChecked(false);
  SetAccessibleName(CheckBox_On, QStringLiteral("On/Off"));
  CheckBox_On->OnClick = handler(&TFormOscillo::CheckBox_OnClick);
  tabs.AddInGroup(CheckBox_On, kTabGroupBox5, 1);

  struct TrackingRow {
    TRadioButton* TFormOscillo::*field;
    const char* name;
    Box box;
    QString caption;
    const QColor* font;  // none: the group's
    TCheckBox* channel;
    int tab;
  };
  const TrackingRow tracking[] = {
      {&TFormOscillo::RadioButton_RI, "RadioButton_RI", kRadioButton_RI,
       QStringLiteral("Tension_RI"), &clBlue, CheckBox_RI, 2},
      {&TFormOscillo::RadioButton_LI, "RadioButton_LI", kRadioButton_LI,
       QStringLiteral("Tension_Li'"), &clGreen, CheckBox_LI, 3},
      {&TFormOscillo::RadioButton_Uc, "RadioButton_Uc", kRadioButton_Uc,
       QStringLiteral("Tension_uc"), &clRed, CheckBox_Uc, 4},
      {&TFormOscillo::RadioButton_I, "RadioButton_I", kRadioButton_I, QStringLiteral("Courant_i"),
       nullptr, CheckBox_I, 5},
  };
  for (const TrackingRow& row : tracking) {
    auto* control = PlaceBox(new TRadioButton(row.caption, GroupBox5), row.name, row.box);
    control->setStyle(indicators);
    if (row.font) SetFont(control, k8pt, *row.font);
    control->setEnabled(false);
    SetAccessibleName(control, SpokenCaption(row.caption));
    TCheckBox* const channel = row.channel;
    control->OnClick = [this, channel](QObject* sender) { TrackedCurveClick(channel, sender); };
    tabs.AddInGroup(control, kTabGroupBox5, row.tab);
    this->*row.field = control;
  }
  RadioButton_Uc->SetInitialChecked(true);

  tabs.Apply();
}

}  // namespace scope
