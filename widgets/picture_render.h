#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace widgets {

/// Renders an SVG picture at its natural size on white, at a device pixel
/// ratio: the one way the pictures are drawn, both by the program and by
/// the build's baking tool, so that a baked picture is pixel for pixel what
/// the program would render.
QImage RenderSvgPicture(const QString& svgPath, qreal devicePixelRatio);

/// A picture rendered at ratio 1 by the build, stored beside its SVG as
/// svgPath + ".pixels": a 16-byte head (the four letters "VPX1", width and
/// height as 32-bit little-endian numbers, four bytes kept zero), then the
/// rows of 32-bit RGB pixels, top to bottom.
QByteArray EncodeBakedPicture(const QImage& picture);

/// The baked picture of an SVG, read in place from the compiled-in
/// resources without a copy; null when the build baked none.
QImage BakedPicture(const QString& svgPath);

/// Natural size of a baked picture, read from its head; empty when none.
QSize BakedPictureSize(const QString& svgPath);

/// Lets the system take back the memory pages that hold only pixels of the
/// baked picture of an SVG, for a picture hidden: they are read-only pages
/// of the program file, read again from it when the picture shows next.
/// Does nothing when the build baked none, or where the system offers no
/// such advice.
void ReleaseBakedPicture(const QString& svgPath);

}  // namespace widgets
