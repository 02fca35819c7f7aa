#pragma once

#include <QImage>
#include <QRect>
#include <QVarLengthArray>

#include "scope/screen_look.h"
#include "scope/screen_scene.h"

class QPainter;

namespace scope {

/// Draws the screen's picture with a painter as vector shapes, in the
/// screen's logical pixels, for SVG and paper: the graticule as rectangles,
/// each shown trace as one polyline, the cursor as rectangles, the legends
/// as text on their boxes. The geometry is that of the screen (see
/// screen_shapes.h); the drawing is clipped to the screen.
void PaintScreen(QPainter& painter, const ScreenScene& scene, const ScreenLook& look);

/// The legends on their boxes, in logical pixels: the boxes have the
/// screen's text metrics whatever the device's own are, the glyphs are
/// drawn in the device's text rendering. Returns the boxes drawn.
QVarLengthArray<QRect, 3> PaintLegends(QPainter& painter, const ScreenScene& scene,
                                       const ScreenLook& look);

/// The picture at a scale (2 and 4 for the saved images, or a screen's
/// pixel ratio): (W × scale) × (H × scale) pixels rounded up, drawn as the
/// screen shows it at that pixel ratio (ScreenRaster), with that device
/// pixel ratio and its resolution metadata scaled so that it prints at the
/// screen's size.
QImage RenderScreen(const ScreenScene& scene, qreal scale, const ScreenLook& look);

}  // namespace scope
