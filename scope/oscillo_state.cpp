/*
 * Holds the one oscilloscope state and gives it its start settings, with each calibrated copy
 * equal to its live field.
 */
#include "scope/oscillo_state.h"

namespace scope {

OscilloState Scope;

void SetStartValues(OscilloState& state, int height) {
  // The height spans 160 V, eight divisions of 20 V: 400 rows give 2.5 pixels per volt.
  state.Echelle_Verticale = height / 160.0;
  state.Echelle_Verticale_Calibre = height / 160.0;
  state.Duree_Ecran = 0.05;
  state.Duree_Ecran_Calibre = 0.05;
  state.Gain_Sonde = 30.0;
  state.Position_TexteVolts = QPoint(10, height - 30);
  state.Texte_VoltsDiv = QStringLiteral("20V/Div");
  state.Texte_VoltsDiv_Calibre = QStringLiteral("20V/Div");
  state.Position_TexteTemps = QPoint(10, height - 15);
  state.Texte_TempsDiv = QStringLiteral("5ms/Div");
  state.Texte_TempsDiv_Calibre = QStringLiteral("5ms/Div");
  state.Decalage_Vertical = 0;
  state.Decalage_Horizontal = 0;
  state.Tracking_Temps = 0.0;
  state.Tracking_Tension = 0.0;
  state.Vernier_Tension = 1.0;
}

}  // namespace scope
