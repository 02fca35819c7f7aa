#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include "widgets/packed_picture.h"

namespace widgets {

/// Renders an SVG picture at its natural size on white, at a device pixel
/// ratio: the one way the pictures are drawn, both by the program and by
/// the build's baking tool, so that a baked picture is pixel for pixel what
/// the program would render.
QImage RenderSvgPicture(const QString& svgPath, qreal devicePixelRatio);

/// The picture of an SVG rendered at ratio 1 by the build, packed and
/// compiled in beside it as svgPath + ".pixels", read in place from the
/// program's resources; null when the build baked none or its bytes are not
/// a whole packed picture (the SVG is then rendered instead).
PackedPicture FindBakedPicture(const QString& svgPath);

/// The baked picture of an SVG, unpacked into a new image; null when none.
QImage BakedPicture(const QString& svgPath);

/// Natural size of a baked picture, read from its head; empty when none.
QSize BakedPictureSize(const QString& svgPath);

}  // namespace widgets
