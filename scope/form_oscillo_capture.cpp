// An opened capture on the screen: its trace and fitted curve under the
// live traces, its key over the legends, its shift by the keys of the
// focused screen, and its words in the screen's description. With no
// capture open, each step is one test and draws nothing.
#include <QFontMetrics>
#include <QKeyEvent>

#include "scope/form_oscillo.h"
#include "scope/oscillo_state.h"
#include "scope/screen/screen_geometry.h"
#include "scope/screen/screen_look.h"
#include "scope/screen_readings.h"
#include "scope/teaching/screen_capture.h"
#include "scope/teaching/screen_tools.h"
#include "widgets/announcements.h"
#include "widgets/application.h"

namespace scope {

// The form is the Qt parent of the capture and so deletes it. CurrentCaptureFrame and
// ReadingInputsNow dereference Capture without a null test, so this must run before anything asks
// for the readings.
void TFormOscillo::SetUpCapture() {
  Capture = new ScreenCapture(this);
  // A change of the capture runs the full OnPaint cycle, curve tables included, where a cursor
  // move is content with Redraw.
  connect(Capture, &ScreenCapture::changed, this,
          [this] { widgets::Application().Guard([this] { OnPaint(this); }); });
}

CaptureFrame TFormOscillo::CurrentCaptureFrame() const {
  const model::CsvTiming timing = ColumnTiming();
  const double voltsToRows = Scope.Echelle_Verticale * Scope.Vernier_Tension;
  // IsOpen is tested first, so the channel is asked for only while a capture is open.
  const bool current = Capture->IsOpen() && IsCurrentChannel(Capture->Channel());
  // Subtracting the times of two neighbouring columns cancels any constant offset and leaves the
  // width of one column in seconds. A current is also scaled by the probe: with a gain of 10 and 4
  // rows per volt, one ampere spans 40 rows.
  return CaptureFrame{
      .secondsPerColumn = model::ColumnTime(timing, 1) - model::ColumnTime(timing, 0),
      .shift = timing.shift,
      .zeroRow = ZeroRow(PaintBox1->height(), Scope.Decalage_Vertical),
      .rowsPerUnit = current ? Scope.Gain_Sonde * voltsToRows : voltsToRows,
      .width = PaintBox1->width(),
      .height = PaintBox1->height(),
  };
}

void TFormOscillo::DrawCapture() {
  // Layers still filled after the capture closes let one more pass through, which empties them;
  // later repaints stop here.
  if (!Capture->IsOpen() && teaching_.capture.Empty() && teaching_.fit.Empty()) return;
  teaching_.capture.Clear();
  teaching_.fit.Clear();
  if (!Capture->IsOpen()) return;
  const CaptureFrame frame = CurrentCaptureFrame();
  BuildCaptureLayer(teaching_.capture, Capture->Channel(), Capture->StepInstant(), frame);
  if (Capture->FitShown()) BuildFitLayer(teaching_.fit, Capture->Fit(SelectedCircuit()), frame);
  widgets::TCanvas& canvas = PaintBox1->Canvas();
  DrawOverlayLayer(canvas, teaching_.capture, ScreenColours());
  DrawOverlayLayer(canvas, teaching_.fit, ScreenColours());
}

void TFormOscillo::DrawCaptureKey() {
  // Takes the readings as last computed, without refreshing them, and dereferences placement_:
  // both must be up to date before this step of the repaint.
  const std::optional<CaptureReading>& reading = readings_.capture;
  if (!reading && teaching_.captureKey.Empty()) return;
  teaching_.captureKey.Clear();
  if (!reading) return;
  PlaceCaptureKey(teaching_.captureKey, *placement_, QFontMetrics(PaintBox1->CanvasFont()));
  DrawOverlayLayer(PaintBox1->Canvas(), teaching_.captureKey, ScreenColours());
}

void TFormOscillo::PlaceCaptureKey(OverlayLayer& layer, TextPlacement& placement,
                                   const QFontMetrics& metrics) const {
  const std::optional<CaptureReading>& reading = readings_.capture;
  if (!reading) return;
  // The box is measured with the same metrics that build the key, so the text fits the place
  // reserved for it.
  const QRect box = placement.InCorner(
      CaptureKeySize(reading->key, metrics),
      {Corner::TopLeft, Corner::TopRight, Corner::BottomLeft, Corner::BottomRight});
  BuildCaptureKey(layer, reading->key, metrics, box.topLeft());
}

// False hands the key back to ScreenKey, which then tries it on the measuring cursors.
bool TFormOscillo::CaptureKey(const QKeyEvent& key) {
  if (!Capture->IsOpen()) return false;
  const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
  if (modifiers != Qt::AltModifier && modifiers != (Qt::AltModifier | Qt::ShiftModifier))
    return false;
  const double column = CurrentCaptureFrame().secondsPerColumn;
  // The division is in whole columns: on a screen 505 wide, Shift moves by 50 columns.
  const double step = modifiers & Qt::ShiftModifier ? column * (PaintBox1->width() / 10) : column;
  // The sample drawn a column to the right comes from a column's time
  // earlier in the capture: the step moves with the arrow.
  switch (key.key()) {
    case Qt::Key_Left:
      Capture->SetShift(Capture->Shift() + step);
      break;
    case Qt::Key_Right:
      Capture->SetShift(Capture->Shift() - step);
      break;
    case Qt::Key_Home:
      Capture->SetShift(0);
      break;
    default:
      return false;
  }
  // Read after SetShift, so the instant spoken is the new one.
  widgets::SpeakNotice(PaintBox1, StepInstantText(Capture->StepInstant(), Scope.Duree_Ecran));
  return true;
}

QString TFormOscillo::CaptureDescription() const {
  // Readings computes afresh here, so the words do not depend on a repaint having run.
  const std::optional<CaptureReading>& reading = Readings().capture;
  if (!reading) return {};
  return QLatin1Char(' ') + reading->key + QStringLiteral(", ") + reading->points +
         QStringLiteral(" ; ajustement : ") + reading->fitWords + QLatin1Char('.');
}

}  // namespace scope
