#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QString>
#include <vector>

#include "scope/screen/screen_painter.h"
#include "widgets/canvas.h"

namespace scope {

struct ScreenLook;

/// What an overlay line or text is drawn in: a reference of a channel (a
/// dimmed form of the channel's colour), a reading aid (a colour no trace
/// uses), the references' key, or an opened capture, its fitted curve and
/// its key (a colour of its own).
struct Ink {
  enum class Kind { Reference, Aid, Key, Capture };
  Kind kind = Kind::Aid;
  Channel channel = Channel::E;  ///< for a reference
};

/// One layer of lines and texts drawn over the screen in its logical
/// pixels, one pixel wide, the same in every drawing of the screen.
/// A line covers the pixels of the one-pixel segments through its points,
/// its first and last points included; its points never go back to the
/// left, so the drawings at other resolutions fill it column by column.
/// A text is written with its top-left corner at its place on an opaque box
/// of the screen's background.
struct OverlayLayer {
  struct Line {
    int first = 0;  ///< index of its first point in points
    int count = 0;
    Ink ink;
  };
  struct Text {
    QString text;
    QRect box;  ///< in the screen font's metrics
    int ascent = 0;
    Ink ink;
  };
  std::vector<QPoint> points;
  /// Where each point truly lies, in fractional pixels, for the vector
  /// drawings (SVG, paper); a point given whole lies on its pixel.
  std::vector<QPointF> exact;
  std::vector<Line> lines;
  std::vector<Text> texts;
  int textCount = 0;  ///< texts in use; the others keep their buffers

  /// Empties the layer, keeping its storage.
  void Clear();
  bool Empty() const { return lines.empty() && textCount == 0; }
  /// Starts a line; AddPoint appends to it.
  void BeginLine(Ink ink);
  void AddPoint(QPoint point);
  /// A point rounded to its pixel, and where it truly lies.
  void AddPoint(QPoint point, QPointF exact);
  /// A straight line between two points, left to right.
  void AddSegment(QPoint from, QPoint to, Ink ink);
  void AddSegment(QPoint from, QPoint to, Ink ink, QPointF exactFrom, QPointF exactTo);
  /// A text at a place, its box from the metrics of the font.
  void AddText(const QString& text, QPoint at, const QFontMetrics& metrics, Ink ink);
};

/// The layers the teaching tools add to the screen: the references under
/// the traces, then an opened capture with its fitted curve, the reading
/// aids after the traces and before the legends, the references' key and
/// the capture's after the legends.
struct TeachingOverlay {
  OverlayLayer references;
  OverlayLayer capture;  ///< the capture's trace
  OverlayLayer fit;      ///< its fitted curve
  OverlayLayer aids;
  OverlayLayer key;
  OverlayLayer captureKey;
  bool Empty() const {
    return references.Empty() && capture.Empty() && fit.Empty() && aids.Empty() && key.Empty() &&
           captureKey.Empty();
  }
};

/// The colour of an ink in a look.
QColor InkColour(const Ink& ink, const ScreenLook& look);

/// Draws a layer on the screen image at ratio 1.
void DrawOverlayLayer(widgets::TCanvas& canvas, const OverlayLayer& layer, const ScreenLook& look);

}  // namespace scope
