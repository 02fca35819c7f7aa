#pragma once

#include <QFont>
#include <QString>
#include <array>

#include "model/curve_tables.h"
#include "scope/oscillo_state.h"
#include "scope/screen/screen_overlay.h"
#include "scope/screen/screen_painter.h"
#include "scope/teaching/cursor_readout.h"
#include "scope/teaching/screen_capture.h"

namespace scope {

class ReferenceCurves;
class TFormOscillo;

/// Everything the oscilloscope picture is drawn from, read after a repaint
/// cycle: the screen's logical size, the tabulated curves, what the trace
/// layer reads of the controls, and the legends of the state. The drawings
/// at other scales, on white, as SVG and on paper all start from it, so they
/// show the very picture of the screen.
struct ScreenScene {
  int width = 0;   ///< W, logical pixels
  int height = 0;  ///< H, logical pixels
  const model::CurveTables* tables = nullptr;
  const OscilloState* state = nullptr;
  TraceSettings settings;
  QFont font;  ///< the screen's legend font
  /// The channels' names, the captions of their boxes, indexed by Channel.
  std::array<QString, kChannelCount> names;
  /// The circuit drawn and its kind, for the key's circuit line and the
  /// curves the vector drawings compute themselves; none when null.
  const model::CircuitState* circuit = nullptr;
  model::CircuitKind kind = model::CircuitKind::RC;
  int vernierTemps = 100;  ///< the time vernier's position, 10 to 100
  /// The kept circuits the references are drawn from; none when null.
  const ReferenceCurves* references = nullptr;
  /// The capture's fitted curve while it is shown, and how the capture
  /// lands on the screen; none when null.
  const model::CaptureFit* fit = nullptr;
  CaptureFrame captureFrame;
  /// The vector drawings of files and paper (SVG, printed page) draw the
  /// traces and the references from the analytic solution at their own
  /// resolution, not through the screen's rows (screen_vector_curves.h).
  bool analyticCurves = false;
  /// The measuring cursors as drawn, or nullptr while they are off.
  const CursorsOverlay* cursors = nullptr;
  /// The references, reading aids and key as the screen drew them; none
  /// when null.
  const TeachingOverlay* teaching = nullptr;
  /// The time, volts and tracking legends at the screen's own size; a
  /// drawing that writes them larger on its own leaves them out.
  bool withLegends = true;
};

/// The scene of the oscilloscope as its last repaint cycle left it.
ScreenScene SceneOf(const TFormOscillo& form);

}  // namespace scope
