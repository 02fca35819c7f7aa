#include "scope/form_oscillo.h"

#include <QPaintEvent>
#include <QRegion>

#include "scope/oscillo_state.h"
#include "widgets/application.h"

namespace scope {

TFormOscillo::TFormOscillo(QWidget* parent) : widgets::TForm(parent) {
  BuildLayout();
  OnCreate(this);
}

void TFormOscillo::OnCreate(QObject* Sender) {
  const int H = PaintBox1->height();
  Scope.Echelle_Verticale = H / 160.0;
  Scope.Echelle_Verticale_Calibre = H / 160.0;
  Scope.Duree_Ecran = 0.05;
  Scope.Duree_Ecran_Calibre = 0.05;
  Scope.Gain_Sonde = 30.0;
  Scope.Position_TexteVolts = QPoint(10, H - 30);
  Scope.Texte_VoltsDiv = QStringLiteral("20V/Div");
  Scope.Texte_VoltsDiv_Calibre = QStringLiteral("20V/Div");
  Scope.Position_TexteTemps = QPoint(10, H - 15);
  Scope.Texte_TempsDiv = QStringLiteral("5ms/Div");
  Scope.Texte_TempsDiv_Calibre = QStringLiteral("5ms/Div");
  Scope.Decalage_Vertical = 0;
  Scope.Decalage_Horizontal = 0;
  Scope.Tracking_Temps = 0.0;
  Scope.Tracking_Tension = 0.0;
  Scope.Vernier_Tension = 1.0;
  InitPaintBox1(Sender);
  TableauCourbes(Sender);
}

void TFormOscillo::SetCircuitButtons(widgets::TRadioButton* rl, widgets::TRadioButton* rc,
                                     widgets::TRadioButton* rlc) {
  circuitRL_ = rl;
  circuitRC_ = rc;
  circuitRLC_ = rlc;
}

void TFormOscillo::paintEvent(QPaintEvent* event) {
  // Qt also paints the form under its non-opaque controls when only they
  // change (a pressed button, a hover); the form's own paint event is a
  // request for its bare surface.
  QRegion bare = event->region();
  for (const QWidget* control : Client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (control->isVisible()) bare -= control->geometry();
  if (!bare.isEmpty()) widgets::Application().Guard([&] { OnPaint(this); });
  widgets::TForm::paintEvent(event);
}

}  // namespace scope
