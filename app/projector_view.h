#pragma once

#include <QRect>
#include <QSize>
#include <QStringList>
#include <QWidget>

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

/// "Vue projecteur": the oscilloscope screen alone, full screen on a
/// display, drawn at the display's resolution by the vector drawing of the
/// exports, with large white texts for the back of the room. It takes the
/// main window's actions, so its shortcuts keep working, and the screen's
/// menu; Escape closes it, and the keys it does not take go to the screen.
class ProjectorView : public QWidget {
  Q_OBJECT

 public:
  ProjectorView(scope::TFormOscillo& oscillo, const QList<QAction*>& actions);

  /// Draws the whole view into a painter of this size.
  void Paint(QPainter& painter, QSize size) const;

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

  scope::TFormOscillo& oscillo_;
};

}  // namespace app
