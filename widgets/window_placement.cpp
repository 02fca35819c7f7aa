#include "widgets/window_placement.h"

#include <algorithm>
#include <tuple>
#include <vector>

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

namespace {

// The space left between a tool window and what it stands beside.
constexpr int kGap = 8;

// The frame at x, y moved inside the area, its top-left corner first.
QRect Inside(QRect frame, QRect area) {
  frame.moveLeft(std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width())));
  frame.moveTop(std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height())));
  return frame;
}

long long Area(QRect rect) { return rect.isEmpty() ? 0 : 1LL * rect.width() * rect.height(); }

}  // namespace

QPoint ToolWindowPosition(QSize frameSize, QRect mainFrame, QRect available,
                          std::span<const QRect> avoid, QRect preferred) {
  const int w = frameSize.width(), h = frameSize.height();
  // Beside the main window, at its top, where the desktop has room.
  for (const int x : {mainFrame.right() + 1 + kGap, mainFrame.left() - kGap - w}) {
    const QRect beside = Inside(QRect(QPoint(x, mainFrame.top()), frameSize), available);
    if (beside.left() == x && !beside.intersects(mainFrame)) return beside.topLeft();
  }
  // Over the main window: the candidates stand along the edges of the
  // preferred area, of the rectangles to avoid and of the available area.
  std::vector<int> xs = {preferred.left(), preferred.right() + 1 - w, available.left(),
                         available.right() + 1 - w};
  std::vector<int> ys = {preferred.top(), preferred.bottom() + 1 - h, available.top(),
                         available.bottom() + 1 - h, mainFrame.top()};
  for (const QRect& r : avoid) {
    // A gap where there is room for it, edge to edge where there is not.
    for (const int gap : {kGap, 0}) {
      xs.insert(xs.end(), {r.right() + 1 + gap, r.left() - gap - w});
      ys.insert(ys.end(), {r.bottom() + 1 + gap, r.top() - gap - h});
    }
  }
  // The least covered of the controls with the gap around them, then of
  // the controls themselves, then the most of the preferred area.
  QRect best;
  std::tuple<long long, long long, long long> bestScore;
  bool first = true;
  for (const int x : xs) {
    for (const int y : ys) {
      const QRect frame = Inside(QRect(QPoint(x, y), frameSize), available);
      long long near = 0, covered = 0;
      for (const QRect& r : avoid) {
        near += Area(frame.intersected(r.adjusted(-kGap, -kGap, kGap, kGap)));
        covered += Area(frame.intersected(r));
      }
      const auto score = std::make_tuple(near, covered, -Area(frame.intersected(preferred)));
      if (first || score < bestScore) {
        best = frame;
        bestScore = score;
        first = false;
      }
    }
  }
  return best.topLeft();
}

}  // namespace widgets
