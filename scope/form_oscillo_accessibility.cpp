// What the oscilloscope says to a screen reader: the screen in words (the
// legends and the read-out as drawn, the traces shown, the probe when a
// current is shown, the measuring cursors' read-out), the value of each bar, the tracking cursor's
// read-out in words, which calibrated setting is active, and names in plain French where the
// captions are English or abbreviated. The texts are written only when an assistive technology asks
// for them or listens, so the repaint costs nothing more while nobody does.
#include <QStringList>

#include "model/number_text.h"
#include "scope/form_oscillo.h"
#include "scope/oscillo_state.h"
#include "scope/screen/screen_geometry.h"
#include "scope/teaching/cursor_layout.h"
#include "scope/time_base_steps.h"
#include "scope/volts_steps.h"
#include "widgets/accessibility.h"

namespace scope {

namespace {

template <typename Bar>
void DescribeAs(Bar* bar, const char* what, int offset = 0, const char* unit = "") {
  bar->Describe = [bar, what, offset, unit] {
    return QString::fromUtf8(what) + QLatin1Char(' ') + QString::number(bar->Position() - offset) +
           QString::fromUtf8(unit);
  };
}

QString Number(double value) { return QString::fromStdString(model::FloatToText(value)); }

/// "Réglage actif : 5ms par division", said by the button of the active
/// calibrated setting; the others say nothing more than their names.
QString ActiveSetting(const char* caption, bool active) {
  if (!active) return {};
  return QStringLiteral("Réglage actif : ") + QString::fromUtf8(caption) +
         QStringLiteral(" par division");
}

}  // namespace

void TFormOscillo::DescribeScreenAndBars() {
  PaintBox1->Describe = [this] { return ScreenDescription(); };
  DescribeAs(ScrollBarVernierTemps, "Vernier de la base de temps :", 0, " %");
  DescribeAs(ScrollBarVernierTension, "Vernier d'amplitude :", 0, " %");
  // The bar's position less its middle is the offset of the zero-volt row.
  DescribeAs(ScrollBar_PosiVertic, "Décalage vertical", kVerticalCentre);
  DescribeAs(ScrollBar_PosiHori, "Position horizontale");
  ScrollBar_Tracking->Describe = [this] { return TrackingInWords(); };
  ScrollBar_Tracking->ValueInWords = true;
  DescribeAs(TrackBar_Focus, "Largeur du faisceau");
  NameForListeners();
}

void TFormOscillo::NameForListeners() {
  using widgets::TieCaption;
  widgets::SetListenerNames({
      {GroupBox4, "Focalisation du faisceau"},
      {TrackBar_Focus, "Largeur du faisceau"},
      {Label7, "Position horizontale"},
      {Label2, "Position verticale"},
      {ScrollBarVernierTension, "Vernier d'amplitude"},
      {ButtonVernierTempsLock, "Revenir à la base de temps calibrée"},
      {ButtonPosiHoriLock, "Remettre la position horizontale à zéro"},
      {ButtonVernierTensLock, "Revenir à l'amplitude calibrée"},
      {ButtonPosiVerticLock, "Recentrer la position verticale"},
      {GroupBox5, "Suivi de la courbe : suivre le signal sélectionné"},
      {CheckBox_On, "Suivi de la courbe"},
      {ScrollBar_Tracking, "Position du curseur de suivi"},
      {RadioButton_RI, "Suivre Tension Ri"},
      {RadioButton_LI, "Suivre Tension Li'"},
      {RadioButton_Uc, "Suivre Tension uc"},
      {RadioButton_I, "Suivre Courant i"},
  });
  // The loose captions are read with what they caption.
  for (widgets::TCheckBox* box : ChannelBoxes()) TieCaption(Label3, {box});
  TieCaption(Label1, {GroupBox1});
  TieCaption(Label5, {GroupBox2});
  TieCaption(Label4, {ScrollBarVernierTemps});
  TieCaption(Label7, {ScrollBar_PosiHori});
  TieCaption(Label6, {ScrollBarVernierTension});
  TieCaption(Label2, {ScrollBar_PosiVertic});
}

QString TFormOscillo::ScreenDescription() const {
  QStringList shown;
  for (const widgets::TCheckBox* box : ChannelBoxes())
    if (box->Checked()) shown << widgets::SpokenCaption(box->text());
  QString text = QStringLiteral("Temps/Division : ") + Scope.Texte_TempsDiv +
                 QStringLiteral(". Volts/Division : ") + Scope.Texte_VoltsDiv +
                 QStringLiteral(". Voies affichées : ") +
                 (shown.isEmpty() ? QStringLiteral("aucune") : shown.join(QStringLiteral(", "))) +
                 QLatin1Char('.');
  // The current traces are drawn through the probe.
  if (CheckBox_I->Checked() || CheckBox_I0->Checked()) {
    for (const widgets::TRadioButton* probe :
         {RadButSondeCour_x1, RadButSondeCour_x10, RadButSondeCour_x20, RadButSondeCour_x30,
          RadButSondeCour_x50, RadButSondeCour_x100})
      if (probe->Checked()) text += QStringLiteral(" Sonde de courant : ") + probe->text() + '.';
  }
  if (CheckBox_On->Checked()) text += QLatin1Char(' ') + Scope.Texte_Tracking;
  if (const std::optional<CursorReadout>& readout = Readings().cursors) {
    text += QStringLiteral(" Curseurs de mesure, curseur actif ") +
            CursorLabel(readout->cursors.active) + QStringLiteral(" :");
    for (const QString& line : readout->lines) text += QLatin1Char(' ') + line + QLatin1Char(';');
    text.chop(1);
    text += QLatin1Char('.');
  }
  text += TeachingDescription();
  text += CaptureDescription();
  return text;
}

QString TFormOscillo::TrackingInWords() const {
  if (!CheckBox_On->Checked()) return QStringLiteral("Suivi arrêté");
  // The read-out as drawn, its numbers rounded as the legend rounds them.
  const TimeReadout time = TrackingTime(ScrollBar_Tracking->Position(), Scope.Duree_Ecran);
  QString text = QStringLiteral("t = ") + Number(model::RoundToDecimals(time.value, 2)) +
                 QLatin1Char(' ') + time.unit.chopped(1).toString();
  for (const widgets::TRadioButton* followed :
       {RadioButton_Uc, RadioButton_RI, RadioButton_LI, RadioButton_I}) {
    if (followed->Checked() && followed->isEnabled()) {
      text += QStringLiteral(" ; ") + widgets::SpokenCaption(followed->text()) +
              QStringLiteral(" = ") + Number(model::RoundToDecimals(Scope.Tracking_Tension, 4)) +
              QStringLiteral(" V");
      break;
    }
  }
  return text;
}

void TFormOscillo::AnnounceScreen() {
  if (!widgets::AccessibilityListening()) return;
  AnnounceSettings();
  QString description = ScreenDescription();
  if (description == announcedScreen_) return;
  announcedScreen_ = std::move(description);
  widgets::AnnounceDescriptionChange(PaintBox1);
}

void TFormOscillo::AnnounceSettings() {
  // A button pressed from the keyboard keeps the focus: its new setting is
  // spoken ("1ms par division").
  auto tell = [](widgets::TButton* button, const char* caption, bool active) {
    const QString description = ActiveSetting(caption, active);
    if (button->accessibleDescription() == description) return;
    button->setAccessibleDescription(description);
    if (active && button->hasFocus())
      widgets::SpeakNotice(button, QString::fromUtf8(caption) + QStringLiteral(" par division"));
  };
  for (const TimeBaseStep& step : kTimeBaseSteps)
    tell(this->*step.field, step.caption,
         Scope.Texte_TempsDiv_Calibre == QString::fromUtf8(step.legend));
  for (const VoltsStep& step : kVoltsSteps)
    tell(this->*step.field, step.caption,
         Scope.Texte_VoltsDiv_Calibre == QString::fromUtf8(step.legend));
}

}  // namespace scope
