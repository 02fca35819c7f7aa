#pragma once

#include <QString>

namespace app {

/// The text alternative of a picture of the main window, named after its
/// control ("Image_RC", "Image_Cal_RL", "Image1"...): the diagrams in words,
/// the formula sheets as linear text; empty for an unknown name.
QString PictureText(const char* pictureName);

}  // namespace app
