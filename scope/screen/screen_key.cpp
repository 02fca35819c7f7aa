#include "scope/screen/screen_key.h"

#include <QPainter>
#include <QRectF>
#include <cmath>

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

QList<KeyEntry> KeyEntries(const ScreenScene& scene) {
  QList<KeyEntry> entries;
  for (const ChannelTrace& trace : kChannelTraces) {
    const int channel = static_cast<int>(trace.channel);
    if (scene.settings.checked[channel]) entries.append({channel, scene.names[channel]});
  }
  entries.append({-1, scene.state->Texte_TempsDiv});
  entries.append({-1, scene.state->Texte_VoltsDiv});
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
      const qreal middle = at.y() + metrics.ascent() - metrics.xHeight() / 2;
      const QColor colour = look.traces[channel];
      if (look.dashed[channel]) {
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

qreal KeyStripHeight(const ScreenScene& scene) {
  const QFontMetricsF metrics(scene.font);
  const qreal margin = kStripMarginEms * Em(metrics);
  const KeyLayout key = LayOutKey(KeyEntries(scene), metrics, scene.width - 2 * margin);
  return std::ceil(key.height + 2 * margin);
}

void PaintKeyStrip(QPainter& painter, const ScreenScene& scene, const ScreenLook& look) {
  const QFontMetricsF metrics(scene.font);
  const qreal margin = kStripMarginEms * Em(metrics);
  const KeyLayout key = LayOutKey(KeyEntries(scene), metrics, scene.width - 2 * margin);
  painter.save();
  painter.fillRect(QRectF(0, 0, scene.width, KeyStripHeight(scene)), look.background);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setFont(scene.font);
  PaintKey(painter, key, metrics, QPointF(margin, margin), look);
  painter.restore();
}

}  // namespace scope
