#pragma once

#include <QColor>
#include <QRect>

class QPainter;
class QPalette;

namespace widgets::bevel {

// The desktop's three-dimensional edges, drawn with solid rectangle fills
// only: Qt's raster engine fills a solid rectangle straight into memory,
// while a line or a gradient goes through its span functions, which hand
// anything taller than about a hundred rows to its thread pool. For
// controls of a few hundred pixels that hand-over costs more than the
// drawing itself.

/// The colours of an edge, from a palette's button face and its shades.
struct Shades {
  QColor face;        // button face
  QColor highlight;   // lit edge
  QColor shadow;      // shaded edge
  QColor darkShadow;  // outer shaded edge
  QColor glyph;       // arrows and dotted focus marks

  /// The shades of a palette's colour group.
  static Shades Of(const QPalette& palette);
};

/// One pixel wide frame just inside `rect`: `topLeft` on its top and left
/// sides, `bottomRight` on its bottom and right sides (corners as the
/// desktop draws them: the bottom-left and top-right pixels belong to the
/// bottom and right sides).
void Frame(QPainter* painter, const QRect& rect, const QColor& topLeft, const QColor& bottomRight);

/// A raised button: two-pixel edge, face filled.
void RaisedButton(QPainter* painter, const QRect& rect, const Shades& shades);
/// A pressed scroll arrow: a flat face with a one-pixel shaded border.
void PressedButton(QPainter* painter, const QRect& rect, const Shades& shades);
/// A sunken field edge two pixels wide, as around an edit.
void SunkenEdge(QPainter* painter, const QRect& rect, const Shades& shades);
/// Fills a rectangle as QPainter::fillRect does, clipped to it first.
/// Under a clip of many rectangles (a container's area less its opaque
/// children) Qt's raster engine lays out the whole clip, rows times
/// rectangles, before the first fill: half a megabyte for a tall group box,
/// for a one-pixel line. Clipped to the rectangle, it lays out only the
/// rectangle's part of the clip.
void ClippedFill(QPainter* painter, const QRect& rect, const QColor& color);
/// The etched frame of a group box: a shaded rectangle with a lit one a
/// pixel down and right, `rect` covering both.
void EtchedFrame(QPainter* painter, const QRect& rect, const QColor& shade, const QColor& light);

/// A solid triangle arrow centred in `rect`, pointing as `direction` says.
void Arrow(QPainter* painter, const QRect& rect, Qt::ArrowType direction, const QColor& color);

/// A dotted rectangle (every other pixel) just inside `rect`.
void DottedFrame(QPainter* painter, const QRect& rect, const QColor& color);

}  // namespace widgets::bevel
