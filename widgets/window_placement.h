#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace widgets {

/// Where a window first opens: the top-left corner of its frame and the size
/// of its client area.
struct WindowPlacement {
  QPoint framePosition;
  QSize clientSize;

  friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

/// The first placement of a window whose client area is `clientSize`, framed
/// by `frame` (title bar and borders), on a screen's available area: centred
/// at its own size where it fits; where it does not, no larger than the area
/// and with its frame's top-left corner inside it, so that the title bar is
/// on the screen and the window scrolls its content.
WindowPlacement FirstPlacement(QSize clientSize, QMargins frame, QRect available);

}  // namespace widgets
