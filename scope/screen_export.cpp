/*
 * Produces the oscilloscope screen as images, as a paint callback and as PNG or SVG bytes. The
 * pictures and the callback read the scene from the form when they run, while SvgBytes draws the
 * scene it is handed.
 */
#include "scope/screen_export.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>
#include <memory>

#include "scope/form_oscillo.h"
#include "scope/screen_raster.h"
#include "scope/screen_render_scaled.h"

namespace scope {

QImage ShownPicture(const TFormOscillo& form, qreal devicePixelRatio) {
  // A copy, so that the next repaint draws into the canvas's own pixels.
  if (devicePixelRatio <= 1) return form.PaintBox1->Canvas().Image().copy();
  return RenderScreen(SceneOf(form), devicePixelRatio, ScreenColours());
}

widgets::TPaintBox::ScaledPaint ScaledScreenPaint(const TFormOscillo& form) {
  // The form is captured by reference and must outlive the callback. The raster is made at the
  // first paint and kept, so later paints reuse its graticule while size, scale and colours stay
  // the same.
  return [&form, raster = std::shared_ptr<ScreenRaster>()](QPainter& painter) mutable {
    if (!raster) raster = std::make_shared<ScreenRaster>();
    const qreal ratio = painter.device()->devicePixelRatioF();
    painter.drawImage(0, 0, raster->Draw(SceneOf(form), ratio, ScreenColours()));
  };
}

QImage SavedPicture(const TFormOscillo& form, int scale, bool paper) {
  // Paper colours are rendered even at scale 1, as the canvas copy cannot change its colours.
  if (scale <= 1 && !paper) return ShownPicture(form, 1);
  return RenderScreen(SceneOf(form), scale, paper ? PaperColours() : ScreenColours());
}

std::optional<QByteArray> PngBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return std::nullopt;
  return bytes;
}

QByteArray SvgBytes(const ScreenScene& scene, const ScreenLook& look) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(QSize(scene.width, scene.height));
  // One SVG unit is one logical screen pixel.
  generator.setViewBox(QRect(0, 0, scene.width, scene.height));
  generator.setTitle(QStringLiteral("Écran de l'oscilloscope"));
  generator.setDescription(QStringLiteral("Graticule, courbes et légendes de l'écran"));
  QPainter painter(&generator);
  PaintScreen(painter, scene, look);
  // The generator finishes the document when painting ends, so this must come before bytes is
  // returned.
  painter.end();
  return bytes;
}

}  // namespace scope
