#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QWidget>

#include "scope/screen/screen_raster.h"
#include "scope/screen/screen_scene.h"
#include "scope/screen/text_placement.h"

class QPainter;

namespace scope {
class TFormOscillo;
}

namespace app {

/// Where the projector view puts the screen and its large texts on a
/// display: the screen as large as the display allows beside the band of
/// texts below it, centred, with the screen's proportions.
struct ProjectorLayout {
  QRect screen;        ///< device-independent pixels of the widget
  QRect band;          ///< the texts' band under the screen
  int textPixels = 0;  ///< the large texts' pixel size
};
ProjectorLayout LayOutProjector(QSize display, QSize screen);

/// The key figures of the circuit for the projector's band: "Circuit RC :
/// τ = RC = 10,00 ms", "Circuit RLC : m = 1,581 ; ω0 = 316,228 rad/s ;
/// régime apériodique".
QString KeyFiguresText(const scope::TFormOscillo& oscillo);

/// The lines of large texts: the time and volts per division with the
/// tracking or cursors' read-out, then the circuit's key figures.
QStringList ProjectorTexts(const scope::TFormOscillo& oscillo);

/// One line of the band fitted to its slot: the font's pixel size and the
/// rows it is written in (one, or two cut at a separator of the read-out),
/// the largest size up to the band's own at which the rows fit the width
/// and the slot's height.
struct FittedLine {
  int pixels = 0;
  QStringList rows;
};
FittedLine FitBandLine(const QString& text, QSize slot, int textPixels);

/// "Vue projecteur": the oscilloscope screen alone, full screen on a
/// display, drawn at the display's resolution as the window's screen draws
/// itself at a pixel ratio (runs of device pixels, scope::ScreenRaster),
/// with large white texts for the back of the room, each line scaled to fit
/// the display and laid out once per change of its text. It takes the
/// main window's actions, so its shortcuts keep working, and the screen's
/// menu; Escape closes it, and the keys it does not take go to the screen.
class ProjectorView : public QWidget {
  Q_OBJECT

 public:
  ProjectorView(scope::TFormOscillo& oscillo, const QList<QAction*>& actions);

  /// Draws the whole view into a painter of this size.
  void Paint(QPainter& painter, QSize size);

  /// The screen's scene as the view draws it on a display of this size:
  /// without the legends (the band writes them), and with the texts over
  /// the screen (the aids' labels, the cursors' labels and read-out, the
  /// references' key and the capture's key) in the screen's font at the
  /// band's size, placed by the screen's rules; where they do not all fit
  /// at that size, at the largest size at which they do, down to the
  /// window's own.
  scope::ScreenScene Scene(QSize size);

 signals:
  /// Escape was pressed.
  void escapePressed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  /// A right click, the Menu key or Shift+F10 opens the screen's menu here.
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  void Describe();
  /// The band's texts on black at the device's resolution, drawn again only
  /// when a text, the band's size or the pixel ratio changes.
  const QImage& Band(const ProjectorLayout& layout, qreal ratio);

  /// The scene of Scene(QSize) for a layout already made.
  scope::ScreenScene Scene(const ProjectorLayout& layout);

  /// Lays the texts over the screen out for a scene at that pixel size, or
  /// at the largest smaller one at which they all stand apart.
  void LayOutTexts(const scope::ScreenScene& scene, int pixels);

  scope::TFormOscillo& oscillo_;
  scope::ScreenRaster raster_;
  scope::TeachingOverlay teaching_;
  scope::CursorsOverlay cursors_;
  scope::TextPlacement placement_{0, 0, 0, 0, {}};
  QFont textFont_;
  QImage band_;
  QStringList bandLines_;
  QSize bandSize_;
};

}  // namespace app
