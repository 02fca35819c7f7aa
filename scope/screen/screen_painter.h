#pragma once

#include <QColor>
#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>

#include "model/channel.h"
#include "model/curve_tables.h"
#include "scope/oscillo_state.h"
#include "widgets/canvas.h"

namespace scope {

/// The screen draws the model's seven channels.
using model::Channel;
using model::kChannelCount;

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

/// How a trace begins while the horizontal shift is applied; unshifted, every
/// trace starts at column 0 on entry 1.
enum class TraceStart {
  LeadIn,  ///< along the zero row from column 0 to the shift, then the step
  Step,    ///< on the zero row at the shift, then the step to entry 0
  Fixed,   ///< never shifted
};

/// One channel as the trace layer draws it.
struct ChannelTrace {
  Channel channel;
  QColor (*colour)();
  TraceStart start;
};

/// The seven channels in drawing order, with their pen colours and starts.
extern const std::array<ChannelTrace, kChannelCount> kChannelTraces;

/// The table the tracking cursor follows, or nullptr when none is selected.
const model::CurveTable* FollowedTable(const model::CurveTables& tables, Followed followed);

/// Writes "Tracking :(" time unit volts "V)" into text, the time rounded to
/// 2 decimals and the volts to 4, reusing the text's buffer.
void BuildTrackingText(QString& text, double time, QStringView unit, double volts);

/// Blanks the screen and draws the graticule: steps 1 to 7 of InitPaintBox1
/// (black rectangle, silver division lines, minor ticks on both centre axes).
void DrawScreenAndGraticule(widgets::TCanvas& canvas, int width, int height);

/// The legends (IncrustEcran): time and volts legends, and the tracking text
/// when tracking is on, in the active-caption colour over black boxes.
void DrawLegends(widgets::TCanvas& canvas, const OscilloState& state, bool trackingOn);

/// With tracking on, the tracking cursor's reading written into the state
/// from the followed curve's table, before anything is drawn: Tracking_Temps
/// and Texte_Tracking, and Tracking_Tension when a curve is followed (it
/// keeps its value otherwise).
void ReadTracking(const model::CurveTables& tables, const TraceSettings& settings, int width,
                  int height, OscilloState& state);

/// The checked traces, then, with tracking on, the cursor and the line of
/// the followed curve's row.
void DrawTraces(widgets::TCanvas& canvas, const model::CurveTables& tables,
                const OscilloState& state, const TraceSettings& settings);

/// ReadTracking, DrawTraces, then DrawLegends: TracerLesCourbes with no
/// measuring tool on.
void DrawTracesAndCursor(widgets::TCanvas& canvas, const model::CurveTables& tables,
                         OscilloState& state, const TraceSettings& settings);

}  // namespace scope
