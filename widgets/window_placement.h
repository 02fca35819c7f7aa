#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <span>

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

/// Where a tool window's frame of `frameSize` first opens beside a main
/// window whose frame is `mainFrame`, all in global coordinates: right of
/// it, else left of it, when the available area has room; otherwise over the
/// main window, on the part of `preferred` (the pictures one may hide) it
/// covers most, covering none of `avoid` (the controls one works with while
/// the tool window is open); where nothing avoids them all, where it covers
/// the least of them. Always inside `available` where it fits there.
QPoint ToolWindowPosition(QSize frameSize, QRect mainFrame, QRect available,
                          std::span<const QRect> avoid, QRect preferred);

}  // namespace widgets
