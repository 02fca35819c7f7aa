#include "scope/screen/screen_vector_curves.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "model/channel_values.h"
#include "scope/screen/screen_geometry.h"
#include "scope/teaching/reference_curves.h"

namespace scope {

namespace {

// Four samples a column at least; a chord is halved at most this many
// times more (1/1024 of a column), where a trace rings faster than the
// screen can show.
constexpr int kBaseSamplesPerColumn = 4;
constexpr int kMostHalvings = 8;

// Rows held this far beyond the screen compare equal for the chords: a
// trace far off the screen needs no more points there.
constexpr double kHeldBeyond = 64;

struct Sampler {
  std::function<double(double)> row;  // the fractional row at a real column
  int height;
  double shift;  // added to the sample's column
  double centre;
  qreal tolerance;
  std::vector<QPointF>& points;

  double Row(double x) const { return row(x); }
  double Held(double r) const { return std::clamp(r, -kHeldBeyond, height + kHeldBeyond); }
  void Add(double x, double r) const { points.emplace_back(x + shift + centre, r + centre); }
  // The points after a up to b, halving [a, b] while its chord strays.
  void Chord(double a, double rowA, double b, double rowB, int halvings) const {
    const double middle = (a + b) / 2;
    const double rowMiddle = Row(middle);
    const double stray = std::abs(Held(rowMiddle) - (Held(rowA) + Held(rowB)) / 2);
    if (halvings < kMostHalvings && stray > tolerance) {
      Chord(a, rowA, middle, rowMiddle, halvings + 1);
      Chord(middle, rowMiddle, b, rowB, halvings + 1);
      return;
    }
    Add(b, rowB);
  }
  void Run(double from, double to) const {
    double rowFrom = Row(from);
    Add(from, rowFrom);
    const int steps = std::max(1, static_cast<int>(std::ceil((to - from) * kBaseSamplesPerColumn)));
    for (int k = 1; k <= steps; ++k) {
      const double x = k == steps ? to : from + (to - from) * k / steps;
      const double r = Row(x);
      Chord(x - (to - from) / steps, rowFrom, x, r, 0);
      rowFrom = r;
    }
  }
};

Sampler ChannelSampler(const CurveFrame& frame, Channel channel, double shift, double centre,
                       qreal tolerance, std::vector<QPointF>& points) {
  return {[&frame, channel](double x) { return RowAt(frame, channel, x); },
          frame.height,
          shift,
          centre,
          tolerance,
          points};
}

}  // namespace

CurveFrame FrameOf(const ScreenScene& scene, const model::CircuitState& circuit,
                   model::CircuitKind kind) {
  CurveFrame frame;
  frame.circuit = model::WithExactCoefficients(circuit);
  frame.kind = kind;
  const OscilloState& state = *scene.state;
  frame.zeroRow = static_cast<double>(ZeroRow(scene.height, state.Decalage_Vertical));
  frame.pixelsPerVolt = state.Echelle_Verticale * state.Vernier_Tension;
  frame.probe = state.Gain_Sonde;
  frame.secondsPerColumn = static_cast<double>(scene.vernierTemps) * state.Duree_Ecran /
                           (100.0 * std::max(1, scene.width));
  frame.lastColumn = std::clamp(scene.width, 1, model::kCurveEntries - 1);
  frame.height = scene.height;
  frame.shiftApplied = scene.settings.shiftApplied;
  frame.shift = scene.settings.shiftApplied ? std::int64_t{state.Decalage_Horizontal} : 0;
  return frame;
}

CurveFrame FrameOf(const ScreenScene& scene) {
  return scene.circuit ? FrameOf(scene, *scene.circuit, scene.kind)
                       : FrameOf(scene, model::CircuitState{}, scene.kind);
}

double RowAt(const CurveFrame& frame, Channel channel, double x) {
  const model::ChannelValues values =
      model::ValuesAt(frame.circuit, frame.kind, x * frame.secondsPerColumn);
  const double perUnit =
      model::IsCurrent(channel) ? frame.pixelsPerVolt * frame.probe : frame.pixelsPerVolt;
  return frame.zeroRow - perUnit * model::ChannelValue(values, channel);
}

void AnalyticRun(std::vector<QPointF>& points, const CurveFrame& frame, Channel channel,
                 double from, double to, double shift, qreal tolerance) {
  ChannelSampler(frame, channel, shift, 0.5, tolerance, points).Run(from, to);
}

void AnalyticTraceOutline(std::vector<QPointF>& points, const CurveFrame& frame,
                          const ChannelTrace& trace, qreal penCentre, qreal tolerance) {
  const bool shifted = frame.shiftApplied && trace.start != TraceStart::Fixed;
  const double s = shifted ? static_cast<double>(frame.shift) : 0;
  const Sampler sampler = ChannelSampler(frame, trace.channel, s, penCentre, tolerance, points);
  points.clear();
  // The screen's start: the lead along the zero row before the switch, or
  // the step from it, or, unshifted, the first column's second sample.
  if (shifted && trace.start == TraceStart::LeadIn) {
    points.emplace_back(penCentre, frame.zeroRow + penCentre);
    points.emplace_back(s + penCentre, frame.zeroRow + penCentre);
  } else if (shifted) {
    points.emplace_back(s + penCentre, frame.zeroRow + penCentre);
  } else {
    points.emplace_back(penCentre, RowAt(frame, trace.channel, 1) + penCentre);
  }
  sampler.Run(0, frame.lastColumn);
}

void AnalyticFitRun(std::vector<QPointF>& points, const model::CaptureFit& fit,
                    const CaptureFrame& frame, double from, double to, qreal tolerance) {
  const auto row = [&fit, &frame](double x) {
    const double t = (x - static_cast<double>(frame.shift)) * frame.secondsPerColumn;
    return frame.Row(model::FittedValueAt(fit, t));
  };
  const Sampler sampler{row, frame.height, 0, 0.5, tolerance, points};
  sampler.Run(from, to);
}

qreal CurveTolerance(qreal devicePixel) { return std::min<qreal>(0.1, devicePixel / 2); }

}  // namespace scope
