#pragma once

#include <QPointF>
#include <vector>

#include "model/capture_fit.h"
#include "model/circuit_state.h"
#include "scope/screen/screen_scene.h"
#include "scope/teaching/screen_capture.h"

namespace scope {

/// The curves of the vector drawings (SVG, paper), from the analytic
/// solution rather than the screen's rows: in the screen's logical pixels,
/// with fractional coordinates, at least four samples a screen column and
/// more where the curve bends, until no chord between two points strays
/// from the curve by more than a tolerance (in screen pixels).

/// Where the curves are computed from: the circuit with its coefficients
/// in full precision, and how the screen maps time and values to pixels.
struct CurveFrame {
  model::CircuitState circuit;
  model::CircuitKind kind = model::CircuitKind::RC;
  double zeroRow = 0;           ///< the row of 0 V, as the tables have it
  double pixelsPerVolt = 0;     ///< rows per volt, the vernier included
  double probe = 0;             ///< volts per ampere of the current probe
  double secondsPerColumn = 0;  ///< one sample's time step
  int lastColumn = 0;           ///< the last sample drawn
  int height = 0;
  std::int64_t shift = 0;  ///< horizontal shift applied, pixels
  bool shiftApplied = false;
};

/// The live circuit's frame, or that of another circuit (a reference) at
/// the scene's settings.
CurveFrame FrameOf(const ScreenScene& scene);
CurveFrame FrameOf(const ScreenScene& scene, const model::CircuitState& circuit,
                   model::CircuitKind kind);

/// The fractional row of a channel at sample x (x columns after the switch,
/// a real number), unrounded: the row the tables round.
double RowAt(const CurveFrame& frame, Channel channel, double x);

/// The centre line of a live trace as PaintScreen strokes it, with the
/// screen's lead-in and step (TraceOutline), its samples every quarter
/// column or closer, through the pen's centre (penCentre: 0.5 for an odd
/// width).
void AnalyticTraceOutline(std::vector<QPointF>& points, const CurveFrame& frame,
                          const ChannelTrace& trace, qreal penCentre, qreal tolerance);

/// One run of samples from column from to column to (both included, in
/// samples after the switch), drawn at x + shift + 0.5, y + 0.5: the centre
/// of the one-pixel overlay lines.
void AnalyticRun(std::vector<QPointF>& points, const CurveFrame& frame, Channel channel,
                 double from, double to, double shift, qreal tolerance);

/// One run of a capture's fitted curve from screen column from to column
/// to (both included), drawn through the middle of the pixels as the
/// overlay lines are.
void AnalyticFitRun(std::vector<QPointF>& points, const model::CaptureFit& fit,
                    const CaptureFrame& frame, double from, double to, qreal tolerance);

/// The largest chord's distance from the curve, in screen pixels, for a
/// drawing whose device pixel is devicePixel screen pixels: a tenth of a
/// screen pixel, and no more than half a device pixel.
qreal CurveTolerance(qreal devicePixel);

}  // namespace scope
