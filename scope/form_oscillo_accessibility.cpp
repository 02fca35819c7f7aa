// What the oscilloscope says to a screen reader: the screen in words (the
// legends and the read-out as drawn, the traces shown, the probe when a
// current is shown) and the value of each bar. The texts are written only
// when an assistive technology asks for them or listens, so the repaint
// costs nothing more while nobody does.
#include <QStringList>

#include "scope/cursor_layout.h"
#include "scope/form_oscillo.h"
#include "scope/oscillo_state.h"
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

}  // namespace

void TFormOscillo::DescribeScreenAndBars() {
  PaintBox1->Describe = [this] { return ScreenDescription(); };
  DescribeAs(ScrollBarVernierTemps, "Vernier", 0, " %");
  DescribeAs(ScrollBarVernierTension, "Vernier", 0, " %");
  // The bar's position less its middle is the offset of the zero-volt row.
  DescribeAs(ScrollBar_PosiVertic, "Décalage vertical", kVerticalCentre);
  DescribeAs(ScrollBar_PosiHori, "Position horizontale");
  DescribeAs(ScrollBar_Tracking, "Curseur colonne");
  DescribeAs(TrackBar_Focus, "Largeur du faisceau");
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
  if (overlay_.on) {
    text += QStringLiteral(" Curseurs de mesure, curseur actif ") + CursorLabel(overlay_.active) +
            QStringLiteral(" :");
    for (const QString& line : overlay_.lines) text += QLatin1Char(' ') + line + QLatin1Char(';');
    text.chop(1);
    text += QLatin1Char('.');
  }
  return text;
}

void TFormOscillo::AnnounceScreen() {
  if (!widgets::AccessibilityListening()) return;
  QString description = ScreenDescription();
  if (description == announcedScreen_) return;
  announcedScreen_ = std::move(description);
  widgets::AnnounceDescriptionChange(PaintBox1);
}

}  // namespace scope
