/*
 * Builds the key of a screen picture: a colour sample and name for each shown trace, then the
 * scale texts, then the circuit's values. KeyEntries gathers the entries, LayOutKey breaks them
 * into lines and PaintKey draws them from that layout. KeyStripHeight and PaintKeyStrip both go
 * through LayOutStrip, so the room a caller reserves matches what is painted, provided the scene
 * is the same for both.
 */
#include "scope/screen/screen_key.h"

#include <QPainter>
#include <QRectF>
#include <cmath>

#include "model/circuit_values_text.h"
#include "model/number_text.h"
#include "scope/screen/screen_shapes.h"

namespace scope {

namespace {

// In advances of "M" of the key's font: the sample, the space after it,
// the space between entries, and the strip's margin.
constexpr qreal kSampleEms = 3;
constexpr qreal kAfterSampleEms = 0.4;
constexpr qreal kBetweenEntriesEms = 1.5;
constexpr qreal kStripMarginEms = 0.5;

qreal Em(const QFontMetricsF& metrics) { return metrics.horizontalAdvance(QLatin1Char('M')); }

}  // namespace

// Channel -1 marks an entry that is text alone; zero or more asks for a sample. kCaptureKeyEntry
// therefore has to be non-negative and differ from every trace's index.
QList<KeyEntry> KeyEntries(const ScreenScene& scene) {
  QList<KeyEntry> entries;
  for (const ChannelTrace& trace : kChannelTraces) {
    const int channel = static_cast<int>(trace.channel);
    if (scene.settings.checked[channel]) entries.append({channel, scene.names[channel]});
  }
  if (scene.teaching && scene.teaching->captureKey.textCount > 0)
    entries.append({kCaptureKeyEntry, scene.teaching->captureKey.texts[0].text});
  entries.append({-1, scene.state->Texte_TempsDiv});
  entries.append({-1, scene.state->Texte_VoltsDiv});
  // The probe's gain matters only to the current traces, so it is named only while one of them is
  // shown.
  if (scene.settings.checked[static_cast<int>(Channel::I)] ||
      scene.settings.checked[static_cast<int>(Channel::I0)])
    entries.append(
        {-1, QStringLiteral("Sonde de courant : %1 V/A")
                 .arg(QString::fromStdString(model::FloatToText(scene.state->Gain_Sonde)))});
  return entries;
}

KeyLayout LayOutKey(const QList<KeyEntry>& entries, const QFontMetricsF& metrics, qreal width) {
  KeyLayout key;
  const qreal em = Em(metrics);
  qreal left = 0;
  int line = 0;
  for (const KeyEntry& entry : entries) {
    const qreal sample = entry.channel >= 0 ? (kSampleEms + kAfterSampleEms) * em : 0;
    const qreal entryWidth = sample + metrics.horizontalAdvance(entry.text);
    // An entry wider than the whole line still gets placed, at the left of a line and running past
    // the width; without the test on left it would leave a blank line before it.
    if (left > 0 && left + entryWidth > width) {
      ++line;
      left = 0;
    }
    key.places.append({entry, QPointF(left, line * metrics.lineSpacing()), entryWidth});
    left += entryWidth + kBetweenEntriesEms * em;
  }
  key.lines = entries.isEmpty() ? 0 : line + 1;
  key.height = key.lines * metrics.lineSpacing();
  return key;
}

void PaintKey(QPainter& painter, const KeyLayout& key, const QFontMetricsF& metrics,
              const QPointF& origin, const ScreenLook& look) {
  const qreal em = Em(metrics);
  const qreal sample = kSampleEms * em, thickness = metrics.height() / 6;
  for (const KeyPlace& place : key.places) {
    const QPointF at = origin + place.at;
    qreal textLeft = at.x();
    if (place.entry.channel >= 0) {
      const int channel = place.entry.channel;
      // The sample is centred half an x-height above the baseline, level with the middle of the
      // small letters.
      const qreal middle = at.y() + metrics.ascent() - metrics.xHeight() / 2;
      const bool capture = channel == kCaptureKeyEntry;
      // The capture is tested first because its entry number is not an index into the look's
      // traces and dashed arrays.
      const QColor colour = capture ? look.capture : look.traces[channel];
      // Three dashes and two gaps make 3 × 6 + 2 × 4 = 26 units, so the last dash ends exactly
      // where a solid sample would.
      if (!capture && look.dashed[channel]) {
        // Three dashes in the traces' proportions: 6 on, 4 off.
        const qreal unit = sample / (3 * kDashOn + 2 * kDashOff);
        for (int dash = 0; dash < 3; ++dash)
          painter.fillRect(QRectF(at.x() + dash * (kDashOn + kDashOff) * unit,
                                  middle - thickness / 2, kDashOn * unit, thickness),
                           colour);
      } else {
        painter.fillRect(QRectF(at.x(), middle - thickness / 2, sample, thickness), colour);
      }
      textLeft += (kSampleEms + kAfterSampleEms) * em;
    }
    painter.setPen(look.legendText);
    painter.drawText(QPointF(textLeft, at.y() + metrics.ascent()), place.entry.text);
  }
}

QString CircuitLine(const ScreenScene& scene) {
  if (!scene.circuit) return {};
  return QString::fromStdString(model::CircuitValuesLine(*scene.circuit, scene.kind));
}

// Breaks only at ", ", so a single part too long for the width stays whole on its own line. With
// room for two parts, "a, b, c" becomes "a, b," and "c".
QStringList WrapAfterCommas(const QString& text, const QFontMetricsF& metrics, qreal width) {
  QStringList lines;
  const QString separator = QStringLiteral(", ");
  for (const QString& part : text.split(separator)) {
    const QString joined = lines.isEmpty() ? QString() : lines.constLast() + separator + part;
    if (!lines.isEmpty() && metrics.horizontalAdvance(joined) <= width)
      lines.last() = joined;
    else
      lines.append(part);
  }
  // Each line but the last keeps its comma.
  for (qsizetype k = 0; k + 1 < lines.size(); ++k) lines[k] += u',';
  return lines;
}

namespace {

struct KeyStrip {
  KeyLayout key;
  QStringList circuit;
  qreal margin = 0;
  qreal height = 0;
};

KeyStrip LayOutStrip(const ScreenScene& scene, const QFontMetricsF& metrics) {
  KeyStrip strip;
  strip.margin = kStripMarginEms * Em(metrics);
  const qreal width = scene.width - 2 * strip.margin;
  strip.key = LayOutKey(KeyEntries(scene), metrics, width);
  // The empty line is kept out because splitting it would yield one empty part, and the strip
  // would grow by a blank line.
  if (const QString line = CircuitLine(scene); !line.isEmpty())
    strip.circuit = WrapAfterCommas(line, metrics, width);
  // Rounded up to a whole pixel, so SvgBytes loses nothing when it casts the height to int: 45.6
  // of lines and two margins of 5 give 56.
  strip.height =
      std::ceil(strip.key.height + strip.circuit.size() * metrics.lineSpacing() + 2 * strip.margin);
  return strip;
}

}  // namespace

qreal KeyStripHeight(const ScreenScene& scene) {
  return LayOutStrip(scene, QFontMetricsF(scene.font)).height;
}

// Draws from the painter's origin, which the caller must first move to the strip's top left
// corner. The metrics come from the scene's font, not the painter's device, so lines break at the
// same places at every scale.
void PaintKeyStrip(QPainter& painter, const ScreenScene& scene, const ScreenLook& look) {
  const QFontMetricsF metrics(scene.font);
  const KeyStrip strip = LayOutStrip(scene, metrics);
  painter.save();
  painter.fillRect(QRectF(0, 0, scene.width, strip.height), look.background);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setFont(scene.font);
  PaintKey(painter, strip.key, metrics, QPointF(strip.margin, strip.margin), look);
  painter.setPen(look.legendText);
  qreal top = strip.margin + strip.key.height;
  for (const QString& line : strip.circuit) {
    painter.drawText(QPointF(strip.margin, top + metrics.ascent()), line);
    top += metrics.lineSpacing();
  }
  painter.restore();
}

}  // namespace scope
