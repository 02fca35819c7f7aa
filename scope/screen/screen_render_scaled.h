#pragma once

#include <QImage>

#include "scope/screen/screen_look.h"
#include "scope/screen/screen_scene.h"

class QPainter;

namespace scope {

/// Draws the screen's picture with a painter as vector shapes, in the
/// screen's logical pixels, for SVG and paper: the graticule as rectangles,
/// each shown trace as one polyline, the cursor as rectangles, the legends
/// as text on their boxes. The geometry is that of the screen (see
/// screen_shapes.h); the drawing is clipped to the screen.
void PaintScreen(QPainter& painter, const ScreenScene& scene, const ScreenLook& look);

/// The legends on their boxes (Legends), in logical pixels, the glyphs in
/// the device's text rendering.
void PaintLegends(QPainter& painter, const ScreenScene& scene, const ScreenLook& look);

}  // namespace scope
