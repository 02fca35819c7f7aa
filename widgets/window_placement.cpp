/*
 * Caps the client size to the room the frame leaves, then centres the framed result.
 */
#include "widgets/window_placement.h"

#include <algorithm>

namespace widgets {

// The clamps matter even on an exact fit: 1000 wide at left 0 gives 499 - 500 = -1, raised to 0.
WindowPlacement FirstPlacement(QSize clientSize, QMargins frame, QRect available) {
  const QSize room = available.size().shrunkBy(frame).expandedTo(QSize(1, 1));
  const QSize client = clientSize.boundedTo(room);
  const QSize outer = client.grownBy(frame);
  QPoint position = available.center() - QPoint(outer.width() / 2, outer.height() / 2);
  position.setX(std::max(position.x(), available.left()));
  position.setY(std::max(position.y(), available.top()));
  return {position, client};
}

}  // namespace widgets
