#pragma once

#include <QColor>
#include <array>

#include "scope/screen/screen_painter.h"

namespace scope {

/// The colours a drawing of the screen uses: the screen's own, or a white
/// sheet whose grey graticule and darker traces read on paper.
struct ScreenLook {
  QColor background;
  QColor graticule;
  std::array<QColor, kChannelCount> traces;  ///< indexed by Channel
  /// The channels drawn dashed (DashPieces), indexed by Channel.
  std::array<bool, kChannelCount> dashed{};
  QColor cursor;
  QColor measure;  ///< the measuring cursors, their labels and read-out
  QColor legendText;
  QColor legendBox;
  /// Reference curves: a dimmed form of each channel's colour.
  std::array<QColor, kChannelCount> references;  ///< indexed by Channel
  /// Their width in the screen's pixels.
  int referenceWidth = 1;
  /// Reading aids: a colour no trace, cursor or legend uses.
  QColor aid;
  /// The references' key.
  QColor keyText;
  /// An opened capture, its fitted curve and its key: a colour no trace,
  /// reference, cursor or aid uses.
  QColor capture;
};

/// The screen as it is shown: black field, silver graticule, the channels'
/// pen colours, white cursor, yellow measuring cursors, legends in the
/// active-caption colour on black.
ScreenLook ScreenColours();

/// The same picture for printing: white field, grey graticule, each trace in
/// a darker shade of its hue, black cursor, dark gold measuring cursors,
/// legends on white. The constant lines I0 and Uc0 are dashed: on paper
/// they share the hues of Li' and uc.
ScreenLook PaperColours();

/// The screen on a projector: its own colours, but the references drawn
/// two screen pixels wide, in a light form of each channel's colour that
/// reads at the back of a room, dashed as everywhere, under the live traces
/// in their full colours.
ScreenLook ProjectorColours();

}  // namespace scope
