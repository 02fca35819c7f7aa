#pragma once

#include <QFont>
#include <QImage>
#include <QRgb>
#include <QSize>
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "scope/screen/screen_look.h"
#include "scope/screen/screen_scene.h"
#include "scope/screen/screen_shapes.h"

namespace scope {

/// The screen's picture at a device's resolution, drawn into an image of
/// its own: what a screen of pixel ratio above 1 shows at every repaint, and
/// the saved pictures at scale 2 and 4. The geometry is the screen's (see
/// screen_shapes.h): a device pixel is painted when its centre lies in a
/// shape. The graticule is drawn once per scale and look with QPainter and
/// copied under each picture; the legends are QPainter text at the device's
/// resolution, laid out once per text. The traces are filled here, one
/// vertical run per device column, since Qt's stroker takes longer for one
/// trace than a whole repaint cycle; for the same reason the next picture
/// puts back the graticule only under what the last one drew, instead of
/// copying all of it. Images are made on the first picture.
class ScreenRaster {
 public:
  /// Draws the scene at the scale and returns the picture, (W × scale) ×
  /// (H × scale) pixels rounded up, with that device pixel ratio. The
  /// picture is kept, and overwritten by the next call.
  const QImage& Draw(const ScreenScene& scene, qreal scale, const ScreenLook& look);

 private:
  void PrepareGraticule(const ScreenScene& scene, qreal scale, const ScreenLook& look);
  void FillTrace(const TracePoints& points, int penWidth, QRgb colour);
  void FillRect(const QRectF& shape, QRgb colour);
  /// Puts the graticule back under everything drawn since the last call.
  void Restore();

  /// Device pixels drawn over the graticule: rows from..to-1 of the columns
  /// left..right-1.
  struct Drawn {
    int left, right, from, to;
  };
  /// Fills a run of a trace's columns that cover the same rows.
  void FillRun(const Drawn& run, QRgb colour);
  void DrawLegend(const Legend& legend, const QFont& font, QRgb textColour, QRgb boxColour);
  void DrawMeasureCursors(const ScreenScene& scene, const ScreenLook& look);
  void FillOverlay(const OverlayLayer& layer, const QFont& font, const ScreenLook& look,
                   int lineWidth = 1);

  /// A legend laid out on its box at a scale.
  struct LegendImage {
    QString text;
    QRgb textColour = 0;
    QRgb boxColour = 0;
    QFont font;
    qreal scale = 0;
    QSize size;
    QImage image;
  };

  QImage graticule_;  ///< background and graticule at scale_
  QImage frame_;
  qreal scale_ = 0;
  QRgb background_ = 0;
  QRgb graticuleColour_ = 0;
  QSize logicalSize_;
  std::vector<Drawn> drawn_;  ///< the cursor's lines and the legends' boxes
  /// Per device row, the blocks of 2^blockShift_ columns a trace drew in.
  std::vector<std::uint64_t> rowBlocks_;
  int blockShift_ = 5;
  bool whole_ = true;                    ///< the frame holds no graticule yet
  std::array<LegendImage, 16> legends_;  ///< the legends and the cursors' texts
  std::size_t nextLegend_ = 0;
};

/// The picture at a scale (2 and 4 for the saved images, or a screen's
/// pixel ratio): (W × scale) × (H × scale) pixels rounded up, drawn as the
/// screen shows it at that pixel ratio (ScreenRaster), with that device
/// pixel ratio and its resolution metadata scaled so that it prints at the
/// screen's size.
QImage RenderScreen(const ScreenScene& scene, qreal scale, const ScreenLook& look);

}  // namespace scope
