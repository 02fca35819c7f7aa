#include "scope/screen/screen_export.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cmath>
#include <memory>
#include <vector>

#include "scope/form_oscillo.h"
#include "scope/screen/screen_key.h"
#include "scope/screen/screen_raster.h"
#include "scope/screen/screen_render_scaled.h"

namespace scope {

QImage ShownPicture(const TFormOscillo& form, qreal devicePixelRatio) {
  // A copy, so that the next repaint draws into the canvas's own pixels.
  if (devicePixelRatio <= 1) return form.PaintBox1->Canvas().Image().copy();
  return RenderScreen(SceneOf(form), devicePixelRatio, ScreenColours());
}

widgets::TPaintBox::ScaledPaint ScaledScreenPaint(const TFormOscillo& form) {
  return [&form, raster = std::shared_ptr<ScreenRaster>()](QPainter& painter) mutable {
    if (!raster) raster = std::make_shared<ScreenRaster>();
    const qreal ratio = painter.device()->devicePixelRatioF();
    painter.drawImage(0, 0, raster->Draw(SceneOf(form), ratio, ScreenColours()));
  };
}

QImage SavedPicture(const TFormOscillo& form, int scale, bool paper, bool key) {
  const ScreenLook look = paper ? PaperColours() : ScreenColours();
  const ScreenScene scene = SceneOf(form);
  QImage picture = scale <= 1 && !paper ? ShownPicture(form, 1) : RenderScreen(scene, scale, look);
  return key ? WithKeyStrip(picture, scene, look) : picture;
}

QImage WithKeyStrip(const QImage& picture, const ScreenScene& scene, const ScreenLook& look) {
  const qreal scale = picture.devicePixelRatio();
  const int strip = static_cast<int>(std::ceil(KeyStripHeight(scene) * scale));
  QImage whole(picture.width(), picture.height() + strip, picture.format());
  whole.setDevicePixelRatio(scale);
  whole.setDotsPerMeterX(picture.dotsPerMeterX());
  whole.setDotsPerMeterY(picture.dotsPerMeterY());
  whole.fill(look.background);
  QPainter painter(&whole);
  painter.drawImage(QPointF(0, 0), picture);
  painter.translate(0, picture.height() / scale);
  PaintKeyStrip(painter, scene, look);
  return whole;
}

std::optional<QByteArray> PngBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return std::nullopt;
  return bytes;
}

namespace {

// Names every font the system has or its nearest: Liberation Sans on
// Debian, Arial (the same widths) on Windows, else the viewer's sans face.
constexpr char kSvgFontFamilies[] = "'Liberation Sans', 'Arial', sans-serif";

// The id of a channel's polyline, from its name: letters, digits and "_".
QString TraceId(const QString& name) {
  QString id = QStringLiteral("trace_");
  for (QChar c : name) id += c.isLetterOrNumber() && c.unicode() < 128 ? c : QChar('_');
  return id;
}

// The id and <title> of each polyline PaintScreen draws, in its order: the
// capture's trace and each dash of its fitted curve, then one for each
// shown channel in drawing order (the references are paths). Later ones
// (the aids) have none.
struct PolylineName {
  QString id;
  QString title;
};
std::vector<PolylineName> PolylineNames(const ScreenScene& scene) {
  std::vector<PolylineName> names;
  const auto drawn = [](const OverlayLayer::Line& line) { return line.count >= 2; };
  if (const TeachingOverlay* teaching = scene.teaching) {
    const QString capture = teaching->captureKey.textCount > 0 ? teaching->captureKey.texts[0].text
                                                               : QStringLiteral("Capture");
    for (const OverlayLayer::Line& line : teaching->capture.lines)
      if (drawn(line)) names.push_back({QStringLiteral("capture"), capture});
    int dash = 0;
    for (const OverlayLayer::Line& line : teaching->fit.lines)
      if (drawn(line))
        names.push_back(
            {QStringLiteral("ajustement_%1").arg(++dash), QStringLiteral("Ajustement")});
  }
  for (const ChannelTrace& trace : kChannelTraces)
    if (scene.settings.checked[static_cast<int>(trace.channel)]) {
      const QString& name = scene.names[static_cast<int>(trace.channel)];
      names.push_back({TraceId(name), name});
    }
  return names;
}

// QSvgGenerator writes the one family of a font and no names for shapes:
// the document is copied element by element, with the font list in place
// of the family and, for each polyline, its id and a <title>
// (PolylineNames).
QByteArray NameTracesAndFonts(const QByteArray& svg, const ScreenScene& scene) {
  const std::vector<PolylineName> names = PolylineNames(scene);
  QByteArray out;
  QXmlStreamReader reader(svg);
  reader.setNamespaceProcessing(false);
  QXmlStreamWriter writer(&out);
  std::size_t polyline = 0;
  while (!reader.atEnd()) {
    switch (reader.readNext()) {
      case QXmlStreamReader::StartDocument:
        writer.writeStartDocument();
        break;
      case QXmlStreamReader::StartElement: {
        writer.writeStartElement(reader.qualifiedName().toString());
        for (const QXmlStreamAttribute& attribute : reader.attributes()) {
          if (attribute.qualifiedName() == QLatin1String("font-family"))
            writer.writeAttribute(attribute.qualifiedName().toString(),
                                  QString::fromLatin1(kSvgFontFamilies));
          else
            writer.writeAttribute(attribute);
        }
        if (reader.qualifiedName() == QLatin1String("polyline") && polyline < names.size()) {
          const PolylineName& name = names[polyline++];
          if (!name.id.isEmpty()) {
            writer.writeAttribute(QStringLiteral("id"), name.id);
            writer.writeTextElement(QStringLiteral("title"), name.title);
          }
        }
        break;
      }
      case QXmlStreamReader::EndElement:
        writer.writeEndElement();
        break;
      case QXmlStreamReader::Characters:
        if (!reader.isWhitespace()) writer.writeCharacters(reader.text().toString());
        break;
      case QXmlStreamReader::EndDocument:
        writer.writeEndDocument();
        break;
      default:
        break;
    }
  }
  return reader.hasError() ? QByteArray() : out;
}

}  // namespace

QByteArray SvgBytes(const ScreenScene& scene, const ScreenLook& look, bool key) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  const int height = scene.height + (key ? static_cast<int>(KeyStripHeight(scene)) : 0);
  generator.setSize(QSize(scene.width, height));
  generator.setViewBox(QRect(0, 0, scene.width, height));
  generator.setTitle(QStringLiteral("Écran de l'oscilloscope"));
  generator.setDescription(QStringLiteral("Graticule, courbes et légendes de l'écran"));
  QPainter painter(&generator);
  ScreenScene vector = scene;
  vector.analyticCurves = true;
  PaintScreen(painter, vector, look);
  if (key) {
    painter.translate(0, scene.height);
    PaintKeyStrip(painter, scene, look);
  }
  painter.end();
  return NameTracesAndFonts(bytes, scene);
}

}  // namespace scope
