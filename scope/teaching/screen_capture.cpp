#include "scope/teaching/screen_capture.h"

#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "model/measure_text.h"
#include "model/number_text.h"

namespace scope {

bool IsCurrentChannel(const model::CaptureChannel& channel) { return channel.unit == "A"; }

ScreenCapture::ScreenCapture(QObject* parent) : QObject(parent) {}

void ScreenCapture::Show(model::Capture capture) {
  capture_ = std::move(capture);
  if (capture_.channel >= capture_.channels.size()) capture_.channel = 0;
  open_ = !capture_.channels.empty();
  fit_.reset();
  emit changed();
}

void ScreenCapture::Close() {
  if (!open_) return;
  open_ = false;
  // The samples go with it: a closed capture holds no memory.
  capture_ = model::Capture();
  fit_.reset();
  emit changed();
}

void ScreenCapture::ChooseChannel(std::size_t channel) {
  if (!open_ || channel >= capture_.channels.size() || channel == capture_.channel) return;
  capture_.channel = channel;
  capture_.shift = 0;  // the new channel's own step
  fit_.reset();
  emit changed();
}

void ScreenCapture::SetShift(double seconds) {
  if (!open_ || !std::isfinite(seconds) || seconds == capture_.shift) return;
  capture_.shift = seconds;
  fit_.reset();
  emit changed();
}

void ScreenCapture::ShowFit(bool on) {
  if (on == fitShown_) return;
  fitShown_ = on;
  emit changed();
}

const model::CaptureFit& ScreenCapture::Fit(model::CircuitKind kind) const {
  const model::FitModel wanted = FitModelOf(kind);
  if (!fit_ || fitModel_ != wanted) {
    fit_ = model::FitCapture(capture_, wanted);
    fitModel_ = wanted;
  }
  return *fit_;
}

QString ScreenCapture::KeyText() const {
  if (!open_) return {};
  return QStringLiteral("Capture : ") +
         QFileInfo(QString::fromStdString(capture_.fileName)).fileName() + QStringLiteral(", ") +
         QString::fromStdString(Channel().name);
}

namespace {

// Rows far off the screen are drawn from just beyond it: a line to them
// crosses the edge at a slope no one sees change.
int HeldRow(double row, int height) {
  if (std::isnan(row)) return 2 * height;
  return static_cast<int>(std::lround(std::clamp(row, -double(height), 2.0 * height)));
}

}  // namespace

void BuildCaptureLayer(OverlayLayer& layer, const model::CaptureChannel& channel,
                       double stepInstant, const CaptureFrame& frame) {
  const std::vector<model::CapturePoint>& points = channel.points;
  if (points.empty() || !(frame.secondsPerColumn > 0)) return;
  const double first = -1, last = frame.width + 1;  // columns kept
  const auto columnOf = [&](const model::CapturePoint& p) {
    return frame.Column(p.t - stepInstant);
  };
  // The samples on the kept columns, and one beyond each side, cut at the
  // kept column's edge so that the line enters the screen as it should.
  const auto begin = std::lower_bound(
      points.begin(), points.end(), first,
      [&](const model::CapturePoint& p, double column) { return columnOf(p) < column; });
  const auto end = std::upper_bound(
      begin, points.end(), last,
      [&](double column, const model::CapturePoint& p) { return column < columnOf(p); });
  layer.BeginLine(Ink{Ink::Kind::Capture});
  int column = 0, top = 0, bottom = 0, lastRow = 0;
  double low = 0, high = 0;  // the column's extreme values so far
  bool inColumn = false, any = false;
  const auto flush = [&] {
    if (!inColumn) return;
    // Into the column from the side nearer to where the line comes from.
    const bool downwards = !any || std::abs(lastRow - top) <= std::abs(lastRow - bottom);
    layer.AddPoint(QPoint(column, downwards ? top : bottom));
    if (top != bottom) layer.AddPoint(QPoint(column, downwards ? bottom : top));
    lastRow = downwards ? bottom : top;
    any = true;
    inColumn = false;
  };
  const auto add = [&](double x, double v) {
    // Strictly within half a column of the current one, x rounds to it.
    const bool same = inColumn && std::abs(x - column) < 0.5;
    const int c = same ? column : static_cast<int>(std::lround(x));
    if (inColumn && c != column) flush();
    if (!inColumn) {
      column = c;
      top = bottom = HeldRow(frame.Row(v), frame.height);
      low = high = v;
      inColumn = true;
      return;
    }
    // A row is a monotone function of the value: a value within the
    // column's extremes so far moves neither of its rows, and most of a
    // long record's samples are (a 32 768-point capture's repaint spends
    // its time here).
    if (v >= low && v <= high) return;
    low = std::min(low, v);
    high = std::max(high, v);
    const int row = HeldRow(frame.Row(v), frame.height);
    top = std::min(top, row);
    bottom = std::max(bottom, row);
  };
  const auto edge = [&](const model::CapturePoint& a, const model::CapturePoint& b, double x) {
    const double xa = columnOf(a), xb = columnOf(b);
    const double part = xb == xa ? 0 : (x - xa) / (xb - xa);
    add(x, a.v + (b.v - a.v) * part);
  };
  if (begin != points.begin() && begin != points.end()) edge(*(begin - 1), *begin, first);
  for (auto p = begin; p != end; ++p) add(columnOf(*p), p->v);
  if (end != points.end() && end != points.begin()) edge(*(end - 1), *end, last);
  flush();
}

void BuildFitLayer(OverlayLayer& layer, const model::CaptureFit& fit, const CaptureFrame& frame) {
  if (!fit.converged || !(frame.secondsPerColumn > 0)) return;
  const std::int64_t start = std::max<std::int64_t>(0, frame.shift);
  const Ink ink{Ink::Kind::Capture};
  for (std::int64_t x = start; x <= frame.width; ++x) {
    const bool on = (x - start) % (kFitDashOn + kFitDashOff) < kFitDashOn;
    if (!on) continue;
    if ((x - start) % (kFitDashOn + kFitDashOff) == 0) layer.BeginLine(ink);
    const double t = static_cast<double>(x - frame.shift) * frame.secondsPerColumn;
    layer.AddPoint(QPoint(static_cast<int>(x),
                          HeldRow(frame.Row(model::FittedValueAt(fit, t)), frame.height)));
  }
}

namespace {

constexpr int kCaptureSample = 24;  // columns of the sample line
constexpr int kCaptureGap = 4;

}  // namespace

QSize CaptureKeySize(const QString& text, const QFontMetrics& metrics) {
  return {kCaptureSample + kCaptureGap + metrics.horizontalAdvance(text), metrics.height()};
}

void BuildCaptureKey(OverlayLayer& layer, const QString& text, const QFontMetrics& metrics,
                     QPoint at) {
  const int row = at.y() + metrics.height() / 2;
  const Ink ink{Ink::Kind::Capture};
  layer.AddSegment(QPoint(at.x(), row), QPoint(at.x() + kCaptureSample - 1, row), ink);
  layer.AddText(text, QPoint(at.x() + kCaptureSample + kCaptureGap, at.y()), metrics, ink);
}

void CaptureRows(const model::CaptureChannel& channel, double stepInstant,
                 const CaptureFrame& frame, model::CurveTable& rows) {
  const std::vector<model::CapturePoint>& samples = channel.fitSamples;
  const auto before = [](const model::CapturePoint& p, double time) { return p.t < time; };
  // Two columns each side of the entry's: a student reads a noisy trace
  // through its noise, and the rules that read the screen take any wiggle
  // of the rows for a turn of the curve.
  const double widest = kCaptureReadingColumns * frame.secondsPerColumn / 2;
  for (int i = 0; i < model::kCurveEntries; ++i) {
    const double t = stepInstant + i * frame.secondsPerColumn;
    if (samples.empty() || t < samples.front().t || t > samples.back().t) {
      rows[i] = model::RowFromValue(NAN);
      continue;
    }
    // The mean of the samples about the entry's column, over a window that
    // narrows towards the step so that no sample before it counts (a jump
    // reads its value at the step); the nearest sample where none falls in.
    const double half = std::min(widest, i * frame.secondsPerColumn);
    auto first = std::lower_bound(samples.begin(), samples.end(), t - half, before);
    double sum = 0;
    int count = 0;
    for (auto p = first; p != samples.end() && p->t < t + half; ++p, ++count) sum += p->v;
    if (count > 0) {
      rows[i] = model::RowFromValue(frame.Row(sum / count));
      continue;
    }
    auto next = std::lower_bound(samples.begin(), samples.end(), t, before);
    if (next == samples.end()) --next;
    if (next != samples.begin() && t - (next - 1)->t < next->t - t && (next - 1)->t >= stepInstant)
      --next;
    rows[i] = model::RowFromValue(frame.Row(next->v));
  }
}

TimeUnit TimeBaseUnit(double screenDuration) {
  if (screenDuration < 0.005) return {1e-6, QStringLiteral("µs")};
  if (screenDuration <= 0.5) return {1e-3, QStringLiteral("ms")};
  return {1, QStringLiteral("s")};
}

QString StepInstantText(double seconds, double screenDuration) {
  const TimeUnit unit = TimeBaseUnit(screenDuration);
  return QStringLiteral("Instant de l'échelon : ") +
         QString::fromStdString(
             model::FloatToText(model::RoundToDecimals(seconds / unit.seconds, 4))) +
         QLatin1Char(' ') + unit.symbol;
}

QString FittedText(const model::FittedValue& value, model::MeasureUnit unit) {
  const auto text = [unit](double x) {
    return QString::fromStdString(model::MeasureText(x, unit));
  };
  if (std::isnan(value.value)) return QStringLiteral("—");
  if (std::isnan(value.uncertainty)) return text(value.value);
  return text(value.value) + QStringLiteral(" ± ") + text(value.uncertainty);
}

QString FitInWords(const model::CaptureFit& fit, bool current) {
  if (!fit.converged)
    return QStringLiteral("ajustement impossible : ") + QString::fromStdString(fit.failure);
  const model::MeasureUnit unit = current ? model::MeasureUnit::Ampere : model::MeasureUnit::Volt;
  QStringList parts;
  if (fit.model == model::FitModel::FirstOrder) {
    parts << QStringLiteral("τ = ") + FittedText(fit.tau, model::MeasureUnit::Second)
          << QStringLiteral("valeur initiale = ") + FittedText(fit.initial, unit);
  } else {
    parts << QStringLiteral("m = ") + FittedText(fit.m, model::MeasureUnit::None)
          << QStringLiteral("ω0 = ") + FittedText(fit.omega0, model::MeasureUnit::None) +
                 QStringLiteral(" rad/s");
  }
  parts << QStringLiteral("valeur finale = ") + FittedText(fit.final, unit)
        << QStringLiteral("écart quadratique moyen = ") +
               QString::fromStdString(model::MeasureText(fit.rms, unit));
  return parts.join(QStringLiteral(", "));
}

}  // namespace scope
