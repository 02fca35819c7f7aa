#pragma once

#include <QFont>
#include <QString>
#include <array>

#include "model/curve_tables.h"
#include "scope/oscillo_state.h"
#include "scope/screen/screen_overlay.h"
#include "scope/screen/screen_painter.h"
#include "scope/teaching/cursor_readout.h"

namespace scope {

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
  /// The circuit and its values, for a saved picture's key:
  /// "RC : R = 1 kΩ, C = 10 µF, E = 50 V, uc0 = 0 V".
  QString circuitLine;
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
