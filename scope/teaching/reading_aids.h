#pragma once

#include <QFontMetrics>
#include <QString>

#include "model/circuit_state.h"
#include "model/measure_text.h"
#include "model/step_response.h"
#include "scope/oscillo_state.h"
#include "scope/screen/screen_overlay.h"

namespace scope {

/// The reading aids of the course, each shown or not; all off at start.
struct ReadingAids {
  bool zeroAndFinal = false;  ///< the 0 V mark and the final-value line
  bool tangent = false;       ///< first order: the tangent at the origin and τ
  bool level63 = false;       ///< first order: the 63 % level and its crossing
  bool envelope = false;      ///< RLC, underdamped: the exponential envelope
  bool maxima = false;        ///< RLC: a mark at each maximum
  bool Any() const { return zeroAndFinal || tangent || level63 || envelope || maxima; }
};

/// Where the screen draws a time and a value of the measured channel: the
/// scales and offsets of the tabulation, the shift of the channel's trace.
struct AidFrame {
  double pixelsPerUnit;  ///< pixels per volt, or per ampere through the probe
  std::int64_t zeroRow;
  double secondsPerColumn;
  int shift;  ///< columns, when the channel's trace is shifted
  int width, height;
  model::MeasureUnit unit = model::MeasureUnit::Volt;  ///< of the channel's values
  double Column(double t) const { return t / secondsPerColumn + shift; }
  double Row(double value) const { return double(zeroRow) - pixelsPerUnit * value; }
};
AidFrame FrameOf(const OscilloState& state, int vernierTemps, bool shiftApplied, Channel channel,
                 int width, int height);

/// The aids that are on and apply to the circuit (the tangent and the 63 %
/// level to the first order, the envelope and the maxima to the RLC), for
/// the response of the measured channel, drawn from the analytic solution:
/// - the 0 V mark, an arrow at the left edge on the zero row with "0" beside
///   it (at the top or bottom edge, pointing out, when the row is off the
///   screen),
///   and the final value as a dashed line across;
/// - the tangent at the origin, dashed until it meets the final value at
///   t = τ, with a tick and its value ("τ = 10,00 ms") on the time axis;
/// - the 63 % level dashed across, its value ("63 % : 31,61 V") at its
///   right end and a cross where the curve meets it, at t = τ;
/// - the envelope final ± A·e^(alpha·t), dashed;
/// - a small arrow pointing down on each maximum shown, the first three on
///   the screen labelled with their instant and value ("3,289 ms ; 61,53 V").
/// The labels are the layer's texts, inside the screen, for the screen's
/// text placement to keep clear of the others.
void BuildAidLayer(OverlayLayer& layer, const ReadingAids& aids, model::CircuitKind kind,
                   const model::StepResponse& response, const AidFrame& frame,
                   const QFontMetrics& metrics);

/// Whether an aid applies to the circuit.
bool TangentApplies(model::CircuitKind kind);
bool EnvelopeApplies(model::CircuitKind kind);

/// The aids in words for the screen's description, empty when none is on:
/// "Aides à la lecture sur Tension_uc : repère 0 V ; valeur finale 50,00 V ;
/// tangente à l'origine, τ = 10,00 ms ; niveau à 63 % 31,61 V atteint à τ."
QString AidsDescription(const ReadingAids& aids, model::CircuitKind kind,
                        const model::StepResponse& response, const QString& channelName,
                        Channel channel, double screenSpan);

}  // namespace scope
