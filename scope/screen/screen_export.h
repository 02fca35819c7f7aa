#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>

#include "scope/screen/screen_look.h"
#include "scope/screen/screen_scene.h"
#include "widgets/paint_box.h"

namespace scope {

class TFormOscillo;

/// The screen's picture as it is shown at a device pixel ratio: at ratio 1
/// the screen image itself, pixel for pixel; above it the drawing at the
/// device's resolution.
QImage ShownPicture(const TFormOscillo& form, qreal devicePixelRatio);

/// What the screen shows above ratio 1: the drawing at the device's
/// resolution, into images made on the first such paint.
widgets::TPaintBox::ScaledPaint ScaledScreenPaint(const TFormOscillo& form);

/// The picture to save: scale 1 on the screen's colours is the screen image
/// itself; other scales, and the paper colours at any scale, are drawn at
/// that resolution.
QImage SavedPicture(const TFormOscillo& form, int scale, bool paper, bool key = false);

/// The picture with the key strip (screen_key.h) under it, drawn at the
/// picture's scale: the screen's pixels above are those of picture.
QImage WithKeyStrip(const QImage& picture, const ScreenScene& scene, const ScreenLook& look);

/// An image as PNG file contents; none when the encoder refuses it.
std::optional<QByteArray> PngBytes(const QImage& image);

/// The scene as SVG file contents, in the screen's logical pixels: the
/// graticule as filled rectangles, each shown trace as a polyline with its
/// channel's id ("trace_Tension_uc") and name as <title>, the cursor lines
/// as rectangles, the legends as text in the fonts "Liberation Sans",
/// "Arial" or the viewer's sans face; with key, the key strip under the
/// screen. Empty when the document could not be made.
QByteArray SvgBytes(const ScreenScene& scene, const ScreenLook& look, bool key = false);

}  // namespace scope
