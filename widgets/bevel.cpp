/*
 * Draws three-dimensional edges, arrows and focus marks out of filled rectangles. Buttons and
 * sunken edges are built from nested calls to Frame(), each one pixel further in, while the etched
 * frame sends its sides through ClippedFill(). Nothing is kept between calls: colours come in as
 * arguments, usually gathered by Shades::Of().
 */
#include "widgets/bevel.h"

#include <QBrush>
#include <QPainter>
#include <QPalette>
#include <algorithm>

namespace widgets::bevel {

Shades Shades::Of(const QPalette& palette) {
  // The values follow the order of the fields in Shades. The glyph colour is taken from the Active
  // group whatever the palette's current group, so arrows do not change colour with it; the other
  // four follow the current group.
  return {palette.color(QPalette::Button), palette.color(QPalette::Light),
          palette.color(QPalette::Dark), palette.color(QPalette::Shadow),
          palette.color(QPalette::Active, QPalette::ButtonText)};
}

void Frame(QPainter* painter, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
  if (r.width() <= 0 || r.height() <= 0) return;
  // One pixel short, leaving the top-right corner to the right side.
  painter->fillRect(r.left(), r.top(), r.width() - 1, 1, topLeft);
  // Starts below the top row and stops above the bottom one, so no corner is painted twice.
  painter->fillRect(r.left(), r.top() + 1, 1, r.height() - 2, topLeft);
  painter->fillRect(r.left(), r.bottom(), r.width(), 1, bottomRight);
  painter->fillRect(r.right(), r.top(), 1, r.height() - 1, bottomRight);
}

void RaisedButton(QPainter* painter, const QRect& rect, const Shades& shades) {
  Frame(painter, rect, shades.face, shades.darkShadow);
  // The second ring lies one pixel in and the face two pixels in: a 16 by 16 button keeps a 12 by
  // 12 face.
  Frame(painter, rect.adjusted(1, 1, -1, -1), shades.highlight, shades.shadow);
  painter->fillRect(rect.adjusted(2, 2, -2, -2), shades.face);
}

void PressedButton(QPainter* painter, const QRect& rect, const Shades& shades) {
  Frame(painter, rect, shades.shadow, shades.shadow);
  painter->fillRect(rect.adjusted(1, 1, -1, -1), shades.face);
}

void SunkenEdge(QPainter* painter, const QRect& rect, const Shades& shades) {
  Frame(painter, rect, shades.shadow, shades.highlight);
  Frame(painter, rect.adjusted(1, 1, -1, -1), shades.darkShadow, shades.face);
}

void ClippedFill(QPainter* painter, const QRect& rect, const QColor& color) {
  painter->save();
  // Intersecting keeps the caller's clip in force, and the save and restore around it stop the
  // narrower clip from reaching later drawing.
  painter->setClipRect(rect, Qt::IntersectClip);
  painter->fillRect(rect, color);
  painter->restore();
}

// The shaded rectangle is drawn first, the lit one over it. Each side is
// a long strip under the clip of a container that has opaque children.
void EtchedFrame(QPainter* painter, const QRect& rect, const QColor& shade, const QColor& light) {
  // Each rectangle is one pixel smaller than the whole: in a width of 10, the shaded one spans
  // columns 0 to 8 and the lit one 1 to 9.
  const QRect shaded = rect.adjusted(0, 0, -1, -1);
  const QRect lit = rect.adjusted(1, 1, 0, 0);
  for (const auto& [r, color] : {std::pair{shaded, shade}, std::pair{lit, light}}) {
    ClippedFill(painter, QRect(r.left(), r.top(), r.width(), 1), color);
    ClippedFill(painter, QRect(r.left(), r.bottom(), r.width(), 1), color);
    ClippedFill(painter, QRect(r.left(), r.top(), 1, r.height()), color);
    ClippedFill(painter, QRect(r.right(), r.top(), 1, r.height()), color);
  }
}

// Rows of 1, 3, 5... pixels from the tip, as many as a quarter of the
// button's short side allows (four on the usual 14 to 16 pixel buttons).
void Arrow(QPainter* painter, const QRect& rect, Qt::ArrowType direction, const QColor& color) {
  const bool vertical = direction == Qt::UpArrow || direction == Qt::DownArrow;
  const int side = std::min(rect.width(), rect.height());
  // A short side of 16 gives (16 - 2) / 3 = 4 rows and a breadth of 7. Tiny buttons still get 2
  // rows, enough to show a direction.
  const int rows = std::max(2, (side - 2) / 3);
  const int breadth = 2 * rows - 1;  // across the arrow
  const QPoint c = rect.center();
  // Puts the tip on the centre pixel: with the centre at 7 and 4 rows, the base covers 4 to 10.
  const int across = (vertical ? c.x() : c.y()) - rows + 1;
  const int along = (vertical ? c.y() : c.x()) - rows / 2;
  const bool tipFirst = direction == Qt::UpArrow || direction == Qt::LeftArrow;
  for (int i = 0; i < rows; ++i) {
    // Rows are drawn from top to bottom or left to right, so a tip at the far end needs widths
    // that shrink: 7, 5, 3, 1 instead of 1, 3, 5, 7.
    const int width = tipFirst ? 2 * i + 1 : breadth - 2 * i;
    const int start = across + (breadth - width) / 2;
    if (vertical)
      painter->fillRect(start, along + i, width, 1, color);
    else
      painter->fillRect(along + i, start, 1, width, color);
  }
}

// A checkered brush over one-pixel sides leaves every other pixel.
void DottedFrame(QPainter* painter, const QRect& r, const QColor& color) {
  if (r.width() <= 0 || r.height() <= 0) return;
  // The pattern is anchored to the painter's brush origin, not to each strip, so the four sides
  // share one checkerboard and the dots keep their rhythm around the corners.
  const QBrush dots(color, Qt::Dense4Pattern);
  painter->fillRect(r.left(), r.top(), r.width(), 1, dots);
  painter->fillRect(r.left(), r.bottom(), r.width(), 1, dots);
  // The corners already belong to the top and bottom strips.
  painter->fillRect(r.left(), r.top() + 1, 1, r.height() - 2, dots);
  painter->fillRect(r.right(), r.top() + 1, 1, r.height() - 2, dots);
}

}  // namespace widgets::bevel
