#pragma once

#include <QPoint>
#include <QString>
#include <cstdint>

namespace scope {

/// The oscilloscope's process-wide state: scales, span, probe, offsets,
/// vernier, legends and the tracking read-out, with the calibrated copies
/// the verniers' locks restore. The start values are set by OnCreate.
struct OscilloState {
  double Echelle_Verticale = 0;          ///< pixels per volt
  double Echelle_Verticale_Calibre = 0;  ///< scale of the last volts/division button
  double Duree_Ecran = 0;                ///< seconds across the screen
  double Duree_Ecran_Calibre = 0;        ///< span of the last time/division button
  double Gain_Sonde = 0;                 ///< current probe, volts per ampere
  double Vernier_Tension = 0;            ///< vertical vernier factor, 0.4 to 1
  std::int32_t Decalage_Vertical = 0;    ///< zero-row offset from the middle row, pixels
  std::int32_t Decalage_Horizontal = 0;  ///< shift of the traces, pixels
  QString Texte_TempsDiv;
  QString Texte_TempsDiv_Calibre;
  QString Texte_VoltsDiv;
  QString Texte_VoltsDiv_Calibre;
  QPoint Position_TexteTemps;
  QPoint Position_TexteVolts;
  QString Texte_Tracking;
  double Tracking_Temps = 0;    ///< µs, ms or s, as the span decides
  double Tracking_Tension = 0;  ///< volts
};

/// The position of ScrollBar_PosiVertic that puts the zero-volt row on the
/// middle row: Decalage_Vertical is the position less this.
inline constexpr int kVerticalCentre = 250;

/// The one oscilloscope state of the process.
extern OscilloState Scope;

/// Stores the start values, in order, for a screen of the given height:
/// 20 V and 5 ms per division, probe x30, verniers calibrated, positions
/// centred. The tracking text is left as it is.
void SetStartValues(OscilloState& state, int height);

}  // namespace scope
