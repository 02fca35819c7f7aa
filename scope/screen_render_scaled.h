#pragma once

#include <QImage>

#include "scope/screen_look.h"
#include "scope/screen_scene.h"

class QPainter;

namespace scope {

/// Draws the screen's picture with a painter, in the screen's logical
/// pixels: the painter's scale or device gives the resolution, so the same
/// drawing serves screens of any pixel ratio, the scaled images, SVG and
/// paper. The geometry is that of the screen: a pixel (x, y) covers the
/// logical square from (x, y) to (x + 1, y + 1), graticule lines and ticks
/// are those squares, traces and cursor are centred on the pixels the
/// screen's pen stamps, legends sit on boxes of the screen's text metrics.
/// The drawing is clipped to the screen.
void PaintScreen(QPainter& painter, const ScreenScene& scene, const ScreenLook& look);

/// The picture at a scale (2 and 4 for the saved images, or a screen's
/// pixel ratio): (W × scale) × (H × scale) pixels rounded up, drawn by
/// PaintScreen at that resolution, with that device pixel ratio and its
/// resolution metadata scaled so that it prints at the screen's size.
QImage RenderScreen(const ScreenScene& scene, qreal scale, const ScreenLook& look);

}  // namespace scope
