#pragma once

#include <QFontMetricsF>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include "scope/screen/screen_look.h"
#include "scope/screen/screen_scene.h"

class QPainter;

namespace scope {

/// One entry of the key of a picture: a channel's sample line before its
/// name, or a setting as text alone.
struct KeyEntry {
  int channel = -1;  ///< the Channel whose sample leads the entry, or -1
  QString text;
};

/// The entry of an opened capture: its sample in the capture's colour.
inline constexpr int kCaptureKeyEntry = kChannelCount;

/// The key of a scene: each shown channel in drawing order, an opened
/// capture as its key on the screen names it, then the time
/// and volts per division as the legends say them ("Free_s/Div" under a
/// vernier), then the current probe while a current is shown.
QList<KeyEntry> KeyEntries(const ScreenScene& scene);

/// An entry placed on its line: the left of its sample (or text) and the
/// top of its line, from the key's top-left corner, and its width.
struct KeyPlace {
  KeyEntry entry;
  QPointF at;
  qreal width = 0;
};

/// Entries laid out left to right in lines no wider than width, a line
/// breaking before an entry that would pass it (an entry wider than the
/// whole width stands alone on its line).
struct KeyLayout {
  QList<KeyPlace> places;
  int lines = 0;
  qreal height = 0;  ///< lines × the font's line spacing
};
KeyLayout LayOutKey(const QList<KeyEntry>& entries, const QFontMetricsF& metrics, qreal width);

/// Draws a laid-out key with its top-left corner at origin: each sample a
/// bar of the channel's colour a sixth of the font's height thick (in three
/// dashes for a channel the look dashes), each text in the look's legend
/// colour, in the painter's font (that of metrics).
void PaintKey(QPainter& painter, const KeyLayout& key, const QFontMetricsF& metrics,
              const QPointF& origin, const ScreenLook& look);

/// The circuit and its values in one line, for a saved picture's key
/// (model::CircuitValuesLine), or an empty text when the scene has none.
QString CircuitLine(const ScreenScene& scene);

/// A text cut into lines no wider than width after its ", " (a part wider
/// than the whole width stands alone on its line).
QStringList WrapAfterCommas(const QString& text, const QFontMetricsF& metrics, qreal width);

/// The strip a saved picture holds under the screen: the scene's key in the
/// screen's legend font, then the circuit's line on lines of its own, on
/// the look's background, as wide as the screen, in logical pixels.
qreal KeyStripHeight(const ScreenScene& scene);
void PaintKeyStrip(QPainter& painter, const ScreenScene& scene, const ScreenLook& look);

}  // namespace scope
