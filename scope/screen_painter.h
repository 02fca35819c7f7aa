#pragma once

#include <QColor>
#include <array>
#include <cstdint>

#include "model/curve_tables.h"
#include "scope/oscillo_state.h"
#include "widgets/canvas.h"

namespace scope {

/// The seven channels, in drawing order.
enum class Channel { E, I, RI, LI, I0, Uc, Uc0 };
constexpr int kChannelCount = 7;

/// The curve a tracking cursor follows (the first selected radio button,
/// tested in the order uc, Ri, Li', i), or none.
enum class Followed { None, Uc, RI, LI, I };

/// What the trace layer reads of the controls at one repaint.
struct TraceSettings {
  std::array<bool, kChannelCount> checked{};  ///< indexed by Channel
  bool shiftApplied = false;                  ///< CheckBox_PosiHori.Checked
  int penWidth = 1;                           ///< TrackBar_Focus.Position
  bool trackingOn = false;                    ///< CheckBox_On.Checked
  int trackingColumn = 0;                     ///< ScrollBar_Tracking.Position
  Followed followed = Followed::Uc;
};

/// Blanks the screen and draws the graticule: steps 1 to 7 of InitPaintBox1
/// (black rectangle, silver division lines, minor ticks on both centre axes).
void DrawScreenAndGraticule(widgets::TCanvas& canvas, int width, int height);

/// The legends (IncrustEcran): time and volts legends, and the tracking text
/// when tracking is on, in the active-caption colour over black boxes.
void DrawLegends(widgets::TCanvas& canvas, const OscilloState& state, bool trackingOn);

/// The checked traces, then, with tracking on, the cursor and its read-out
/// written into the state (Tracking_Tension, Tracking_Temps, Texte_Tracking);
/// ends with DrawLegends. This is TracerLesCourbes.
void DrawTracesAndCursor(widgets::TCanvas& canvas, const model::CurveTables& tables,
                         OscilloState& state, const TraceSettings& settings);

}  // namespace scope
