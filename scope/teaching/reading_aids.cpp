#include "scope/teaching/reading_aids.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <vector>

#include "model/measure_text.h"
#include "model/noise_floor.h"
#include "scope/screen/screen_geometry.h"
#include "scope/teaching/cursor_readout.h"

namespace scope {

namespace {

constexpr Ink kAid{Ink::Kind::Aid, Channel::E};
constexpr int kDash = 5;  // pixels drawn, then kGap left, along a dashed line
constexpr int kGap = 3;
constexpr int kMark = 3;  // half the size of a cross or a tick
// Rows and columns far off the screen are held this far out, where every
// drawing clips them.
constexpr double kFar = 4096;

int Pixel(double coordinate) {
  return static_cast<int>(std::nearbyint(std::clamp(coordinate, -kFar, kFar)));
}

// A point rounded to its pixel for the screen, kept as it is for the
// vector drawings.
void AddExactSegment(OverlayLayer& layer, double x0, double y0, double x1, double y1) {
  layer.AddSegment(QPoint(Pixel(x0), Pixel(y0)), QPoint(Pixel(x1), Pixel(y1)), kAid,
                   QPointF(std::clamp(x0, -kFar, kFar), std::clamp(y0, -kFar, kFar)),
                   QPointF(std::clamp(x1, -kFar, kFar), std::clamp(y1, -kFar, kFar)));
}

// Cuts the segment to the screen and a margin (Liang-Barsky); false when
// nothing of it is left.
bool Clip(double& x0, double& y0, double& x1, double& y1, int width, int height) {
  const double left = -2, right = width + 2, top = -2, bottom = height + 2;
  double from = 0, to = 1;
  const double dx = x1 - x0, dy = y1 - y0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 - left, right - x0, y0 - top, bottom - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0)
      from = std::max(from, r);
    else
      to = std::min(to, r);
  }
  if (from > to) return false;
  const double ax = x0 + from * dx, ay = y0 + from * dy;
  x1 = x0 + to * dx;
  y1 = y0 + to * dy;
  x0 = ax;
  y0 = ay;
  return true;
}

// A dashed line, dashes measured along its length.
void AddDashed(OverlayLayer& layer, double x0, double y0, double x1, double y1,
               const AidFrame& frame) {
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
  if (!Clip(x0, y0, x1, y1, frame.width, frame.height)) return;
  const double length = std::hypot(x1 - x0, y1 - y0);
  if (length < 1) {
    AddExactSegment(layer, x0, y0, x1, y1);
    return;
  }
  // A whole number of dashes, stretched a little, so that the line shows
  // both its ends.
  const int count = std::max(1, static_cast<int>(std::lround((length + kGap) / (kDash + kGap))));
  const double period = (length + kGap) / count;
  for (int i = 0; i < count; ++i) {
    const double a = i * period / length, b = std::min(1.0, (i * period + period - kGap) / length);
    AddExactSegment(layer, x0 + a * (x1 - x0), y0 + a * (y1 - y0), x0 + b * (x1 - x0),
                    y0 + b * (y1 - y0));
  }
}

void AddLevel(OverlayLayer& layer, double row, const AidFrame& frame) {
  if (!(row >= 0 && row < frame.height)) return;
  AddDashed(layer, 0, row, frame.width - 1, row, frame);
}

// A mark's segment, its pixels for the screen, moved to where the mark's
// anchor truly lies (offset from its pixel) for the vector drawings.
void AddMarkSegment(OverlayLayer& layer, QPoint from, QPoint to, QPointF offset) {
  layer.AddSegment(from, to, kAid, QPointF(from) + offset, QPointF(to) + offset);
}

QPointF Offset(QPoint at, double x, double y) {
  return QPointF(std::clamp(x, -kFar, kFar) - at.x(), std::clamp(y, -kFar, kFar) - at.y());
}

void AddCross(OverlayLayer& layer, double x, double y) {
  const QPoint at(Pixel(x), Pixel(y));
  const QPointF offset = Offset(at, x, y);
  AddMarkSegment(layer, at - QPoint(kMark, kMark), at + QPoint(kMark, kMark), offset);
  AddMarkSegment(layer, at + QPoint(-kMark, kMark), at + QPoint(kMark, -kMark), offset);
}

// A small arrow pointing down at the point, clear of a wide trace: its
// apex three rows above it.
void AddPeakMark(OverlayLayer& layer, double x, double y) {
  constexpr int kApex = 3;
  constexpr int kLength[kMark + 1] = {5, 4, 2, 0};  // by columns from the middle
  const QPoint at(Pixel(x), Pixel(y));
  const QPointF offset = Offset(at, x, y);
  const int top = at.y() - kApex - kLength[0];
  for (int i = -kMark; i <= kMark; ++i)
    AddMarkSegment(layer, QPoint(at.x() + i, top), QPoint(at.x() + i, top + kLength[std::abs(i)]),
                   offset);
}

// An arrow at the left edge pointing into the screen on the zero row, as a
// bench scope marks it, and "0" under it (over it near the bottom), clear
// of a curve that starts at 0 V and rises; held at the top or bottom edge,
// pointing out, when the row is off the screen.
void AddZeroMark(OverlayLayer& layer, const AidFrame& frame, const QFontMetrics& metrics) {
  static const QString kZero = QStringLiteral("0");
  constexpr int kArrow = 4;  // half its height, and its length less one
  const int h = frame.height;
  const std::int64_t z = frame.zeroRow;
  if (z >= 0 && z < h) {
    const int row = static_cast<int>(z);
    for (int i = 0; i <= kArrow; ++i)
      layer.AddSegment(QPoint(i, row - (kArrow - i)), QPoint(i, row + (kArrow - i)), kAid);
    const int below = row + kArrow + 2;
    const int top = below + metrics.height() <= h ? below : row - kArrow - 2 - metrics.height();
    layer.AddText(kZero, QPoint(1, std::max(0, top)), metrics, kAid);
    return;
  }
  const bool above = z < 0;
  const int edge = above ? 0 : h - 1;
  const int direction = above ? 1 : -1;  // rows into the screen
  for (int i = 0; i <= kArrow; ++i)
    layer.AddSegment(QPoint(kArrow - i, edge + direction * i),
                     QPoint(kArrow + i, edge + direction * i), kAid);
  layer.AddText(kZero, QPoint(2 * kArrow + 3, above ? 0 : h - metrics.height()), metrics, kAid);
}

QString Text(double value, model::MeasureUnit unit) {
  return QString::fromStdString(model::MeasureText(value, unit));
}

// A label centred on a column, held inside the screen.
void AddLabel(OverlayLayer& layer, const QString& label, int column, int top, const AidFrame& frame,
              const QFontMetrics& metrics) {
  const int width = metrics.horizontalAdvance(label);
  const int left = std::clamp(column - width / 2, 0, std::max(0, frame.width - width));
  const int row = std::clamp(top, 0, std::max(0, frame.height - metrics.height()));
  layer.AddText(label, QPoint(left, row), metrics, kAid);
}

void AddTangent(OverlayLayer& layer, const model::StepResponse& r, const AidFrame& frame,
                const QFontMetrics& metrics) {
  const double x0 = frame.Column(0), x1 = frame.Column(r.tau);
  AddDashed(layer, x0, frame.Row(r.initial), x1, frame.Row(r.final), frame);
  // The tick on the time axis, held on the screen.
  const int column = Pixel(x1);
  if (column < 0 || column >= frame.width) return;
  const int axis =
      static_cast<int>(std::clamp<std::int64_t>(frame.zeroRow, kMark, frame.height - 1 - kMark));
  layer.AddSegment(QPoint(column, axis - kMark), QPoint(column, axis + kMark), kAid);
  const QString label = QStringLiteral("τ = ") + Text(r.tau, model::MeasureUnit::Second);
  const int below = axis + kMark + 2;
  const int top =
      below + metrics.height() <= frame.height ? below : axis - kMark - 2 - metrics.height();
  AddLabel(layer, label, column, top, frame, metrics);
}

void AddLevel63(OverlayLayer& layer, const model::StepResponse& r, const AidFrame& frame,
                const QFontMetrics& metrics) {
  const double level = r.final + (r.initial - r.final) * std::exp(-1.0);
  const double row = frame.Row(level);
  AddLevel(layer, row, frame);
  if (!(row >= 0 && row < frame.height)) return;
  AddCross(layer, frame.Column(r.tau), frame.Row(r.Value(r.tau)));
  const QString label = QStringLiteral("63 % : ") +
                        Text(model::WithoutNoise(level, model::NoiseScale(r)), frame.unit);
  const int textWidth = metrics.horizontalAdvance(label);
  const int above = Pixel(row) - 2 - metrics.height();
  layer.AddText(label, QPoint(frame.width - 2 - textWidth, above >= 0 ? above : Pixel(row) + 3),
                metrics, kAid);
}

void AddEnvelope(OverlayLayer& layer, const model::StepResponse& r, const AidFrame& frame) {
  const double amplitude = std::hypot(r.a, r.b);
  for (int side : {1, -1}) {
    bool inDash = false;
    for (int x = 0; x < frame.width; ++x) {
      const double t = (x - frame.shift) * frame.secondsPerColumn;
      const bool on = t >= 0 && (x / (kDash - 1)) % 2 == 0;
      if (on && !inDash) layer.BeginLine(kAid);
      if (on) {
        const double row = frame.Row(r.final + side * amplitude * std::exp(r.p * t));
        layer.AddPoint(QPoint(x, Pixel(row)), QPointF(x, std::clamp(row, -kFar, kFar)));
      }
      inDash = on;
    }
  }
}

// The maxima of the response within the screen's span.
std::vector<double> MaximaShown(const model::StepResponse& r, double span) {
  constexpr int kMost = 64;
  std::vector<double> shown;
  for (double t : model::ExtremumTimes(r, kMost))
    if (t <= span && r.Value(t) > r.final) shown.push_back(t);
  return shown;
}

// An arrow over each maximum on the screen's span, the first three on the
// screen labelled over it with their instant and value, under it where the
// screen's top would cut the label.
void AddMaxima(OverlayLayer& layer, const model::StepResponse& r, const AidFrame& frame,
               const QFontMetrics& metrics) {
  constexpr int kLabelled = 3;
  constexpr int kArrowHeight = 8;  // from the maximum to the arrow's top
  const double span = (frame.width - frame.shift) * frame.secondsPerColumn;
  const double noise = model::NoiseScale(r);
  int labelled = 0;
  for (double t : MaximaShown(r, span)) {
    const double x = frame.Column(t), y = frame.Row(r.Value(t));
    const QPoint at(Pixel(x), Pixel(y));
    AddPeakMark(layer, x, y);
    if (labelled == kLabelled || at.y() < 0 || at.y() >= frame.height) continue;
    ++labelled;
    const QString label = Text(t, model::MeasureUnit::Second) + QStringLiteral(" ; ") +
                          Text(model::WithoutNoise(r.Value(t), noise), frame.unit);
    const int above = at.y() - kArrowHeight - 1 - metrics.height();
    AddLabel(layer, label, at.x(), above >= 0 ? above : at.y() + 3, frame, metrics);
  }
}

}  // namespace

AidFrame FrameOf(const OscilloState& state, int vernierTemps, bool shiftApplied, Channel channel,
                 int width, int height) {
  AidFrame frame;
  const double k = state.Echelle_Verticale * state.Vernier_Tension;
  frame.pixelsPerUnit = IsCurrent(channel) ? k * state.Gain_Sonde : k;
  frame.zeroRow = ZeroRow(height, state.Decalage_Vertical);
  frame.secondsPerColumn = state.Duree_Ecran * vernierTemps / (100.0 * std::max(width, 1));
  const bool fixed = channel == Channel::I0 || channel == Channel::Uc0;
  frame.shift = shiftApplied && !fixed ? state.Decalage_Horizontal : 0;
  frame.width = width;
  frame.height = height;
  frame.unit = IsCurrent(channel) ? model::MeasureUnit::Ampere : model::MeasureUnit::Volt;
  return frame;
}

bool TangentApplies(model::CircuitKind kind) { return kind != model::CircuitKind::RLC; }
bool EnvelopeApplies(model::CircuitKind kind) { return kind == model::CircuitKind::RLC; }

void BuildAidLayer(OverlayLayer& layer, const ReadingAids& aids, model::CircuitKind kind,
                   const model::StepResponse& response, const AidFrame& frame,
                   const QFontMetrics& metrics) {
  const bool changes = response.initial != response.final || response.a != 0 || response.b != 0;
  if (aids.zeroAndFinal) {
    AddZeroMark(layer, frame, metrics);
    AddLevel(layer, frame.Row(response.final), frame);
  }
  const bool firstOrder = TangentApplies(kind) && changes && response.tau > 0;
  if (aids.tangent && firstOrder) AddTangent(layer, response, frame, metrics);
  if (aids.level63 && firstOrder) AddLevel63(layer, response, frame, metrics);
  if (!EnvelopeApplies(kind)) return;
  if (aids.envelope && response.regime == model::StepResponse::Regime::Underdamped && changes)
    AddEnvelope(layer, response, frame);
  if (aids.maxima) AddMaxima(layer, response, frame, metrics);
}

QString AidsDescription(const ReadingAids& aids, model::CircuitKind kind,
                        const model::StepResponse& response, const QString& channelName,
                        Channel channel, double screenSpan) {
  const model::MeasureUnit unit =
      IsCurrent(channel) ? model::MeasureUnit::Ampere : model::MeasureUnit::Volt;
  const double noise = model::NoiseScale(response);
  const auto value = [unit, noise](double v) {
    return QString::fromStdString(model::MeasureText(model::WithoutNoise(v, noise), unit));
  };
  const auto time = [](double t) {
    return QString::fromStdString(model::MeasureText(t, model::MeasureUnit::Second));
  };
  const bool firstOrder =
      TangentApplies(kind) && response.tau > 0 && response.initial != response.final;
  QStringList parts;
  if (aids.zeroAndFinal)
    parts << QStringLiteral("repère 0 V, valeur finale ") + value(response.final);
  if (aids.tangent && firstOrder)
    parts << QStringLiteral("tangente à l'origine, τ = ") + time(response.tau);
  if (aids.level63 && firstOrder)
    parts << QStringLiteral("niveau à 63 % ") +
                 value(response.final + (response.initial - response.final) * std::exp(-1.0)) +
                 QStringLiteral(" atteint à τ");
  if (EnvelopeApplies(kind) && aids.envelope &&
      response.regime == model::StepResponse::Regime::Underdamped)
    parts << QStringLiteral("enveloppe exponentielle");
  if (EnvelopeApplies(kind) && aids.maxima) {
    const std::vector<double> maxima = MaximaShown(response, screenSpan);
    if (maxima.empty()) {
      parts << QStringLiteral("aucun maximum à l'écran");
    } else {
      QStringList marks;
      constexpr std::size_t kSpoken = 3;
      for (std::size_t n = 0; n < std::min(maxima.size(), kSpoken); ++n)
        marks << time(maxima[n]) + QStringLiteral(" (") + value(response.Value(maxima[n])) + ')';
      if (maxima.size() > kSpoken) marks << QStringLiteral("…");
      parts << QStringLiteral("maxima à ") + marks.join(QStringLiteral(", "));
    }
  }
  if (parts.isEmpty()) return {};
  return QStringLiteral("Aides à la lecture sur ") + channelName + QStringLiteral(" : ") +
         parts.join(QStringLiteral(" ; ")) + QLatin1Char('.');
}

}  // namespace scope
