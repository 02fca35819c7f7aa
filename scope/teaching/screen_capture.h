#pragma once

#include <QFontMetrics>
#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>

#include "model/capture.h"
#include "model/capture_fit.h"
#include "model/circuit_state.h"
#include "model/curve_tables.h"
#include "model/measure_text.h"
#include "model/screen_reading.h"
#include "scope/screen/screen_overlay.h"

namespace scope {

/// The fit's model for a circuit: first order in RL and RC, second in RLC.
constexpr model::FitModel FitModelOf(model::CircuitKind kind) {
  return kind == model::CircuitKind::RLC ? model::FitModel::SecondOrder
                                         : model::FitModel::FirstOrder;
}

/// Whether a capture's channel is a current (its unit is the ampere): it is
/// drawn through the current probe, as the current traces are.
bool IsCurrentChannel(const model::CaptureChannel& channel);

/// The capture laid on the screen: none at start, one at most. It holds the
/// channel shown and fitted and the user's shift of the step (both kept in
/// the capture itself), whether the fitted curve is drawn, and the fit of
/// the shown channel, made again after each change. It tells its listeners
/// of every change; the screen repaints on each.
class ScreenCapture : public QObject {
  Q_OBJECT

 public:
  explicit ScreenCapture(QObject* parent);

  bool IsOpen() const { return open_; }
  /// The capture shown; meaningful only while one is open.
  const model::Capture& Data() const { return capture_; }
  const model::CaptureChannel& Channel() const { return capture_.channels[capture_.channel]; }

  /// Shows this capture in place of any other, its step at t = 0.
  void Show(model::Capture capture);
  /// Removes the capture from the screen.
  void Close();

  /// Chooses the channel shown and fitted (an index of the capture's).
  void ChooseChannel(std::size_t channel);
  /// The user's shift of the step from the detected instant, in seconds.
  void SetShift(double seconds);
  double Shift() const { return capture_.shift; }
  /// The instant of the capture put at t = 0 of the screen.
  double StepInstant() const { return model::StepInstant(capture_); }

  /// "Afficher l'ajustement": the fitted curve drawn on the screen.
  void ShowFit(bool on);
  bool FitShown() const { return fitShown_; }
  /// The fit of the shown channel from its step instant with the model of
  /// the circuit, made on first use after a change.
  const model::CaptureFit& Fit(model::CircuitKind kind) const;

  /// "Capture : capture.csv, CH1": the key's text.
  QString KeyText() const;

 signals:
  /// Shown, closed, or its channel, shift or fitted curve changed.
  void changed();

 private:
  bool open_ = false;
  bool fitShown_ = false;
  model::Capture capture_;
  mutable std::optional<model::CaptureFit> fit_;
  mutable model::FitModel fitModel_ = model::FitModel::FirstOrder;
};

/// How the capture's times and values land on the screen's columns and
/// rows, from the same settings as the live traces: a sample at t seconds
/// after the step stands at column shift + t / secondsPerColumn, a value v
/// at row zeroRow - rowsPerUnit × v (rowsPerUnit through the probe for a
/// current).
struct CaptureFrame {
  double secondsPerColumn = 0;
  std::int64_t shift = 0;  ///< the horizontal shift while applied, else 0
  std::int64_t zeroRow = 0;
  double rowsPerUnit = 1;
  int width = 0;
  int height = 0;

  double Column(double t) const { return static_cast<double>(shift) + t / secondsPerColumn; }
  double Row(double v) const { return static_cast<double>(zeroRow) - rowsPerUnit * v; }
};

/// The capture's colour and mark: a thin line through its samples in a
/// colour no trace, reference, cursor or aid uses; its fitted curve in the
/// same colour, dashed so many columns on and off.
inline constexpr int kFitDashOn = 5;
inline constexpr int kFitDashOff = 3;

/// The capture's trace: a one-pixel line through the samples of the shown
/// channel, the lowest and highest of each screen column when several fall
/// in one, from the column left of the screen to the one right of it (a
/// sample before the step lies left of the shift, off the screen when the
/// shift is not applied).
void BuildCaptureLayer(OverlayLayer& layer, const model::CaptureChannel& channel,
                       double stepInstant, const CaptureFrame& frame);

/// The fitted curve from the step on, dashed; nothing without a fit.
void BuildFitLayer(OverlayLayer& layer, const model::CaptureFit& fit, const CaptureFrame& frame);

/// The capture's key's box: a solid sample and its text on one line.
QSize CaptureKeySize(const QString& text, const QFontMetrics& metrics);

/// The capture's key in its box (placed by the screen's text placement, at
/// the top left when it is free).
void BuildCaptureKey(OverlayLayer& layer, const QString& text, const QFontMetrics& metrics,
                     QPoint at);

/// The columns over which the capture's samples are averaged for a reading.
inline constexpr int kCaptureReadingColumns = 5;

/// The rows the capture's shown channel gives for the screen's measuring
/// rules: entry i the mean of the samples within kCaptureReadingColumns
/// columns centred on i × secondsPerColumn after the step (the nearest
/// sample when none is),
/// as model::ScreenTrace reads a live trace; entries with no sample near
/// (before the file's first or after its last time) are held off the screen.
void CaptureRows(const model::CaptureChannel& channel, double stepInstant,
                 const CaptureFrame& frame, model::CurveTable& rows);

/// The fit in words: "τ = 1,000 ms ± 12,00 µs, valeur initiale = …, écart
/// quadratique moyen = …", or the reason it failed.
QString FitInWords(const model::CaptureFit& fit, bool current);

/// The unit of the time base's legends for a screen span: µs below 5 ms,
/// ms up to 0.5 s, s above, as the tracking read-out writes its times.
struct TimeUnit {
  double seconds;  ///< one unit in seconds
  QString symbol;
};
TimeUnit TimeBaseUnit(double screenDuration);

/// "Instant de l'échelon : 2,125 ms": the capture's instant put at t = 0,
/// in the unit of the time base, as the arrows that shift it say it.
QString StepInstantText(double seconds, double screenDuration);

/// A fitted value with its uncertainty: "1,000 ms ± 12,00 µs".
QString FittedText(const model::FittedValue& value, model::MeasureUnit unit);

}  // namespace scope
