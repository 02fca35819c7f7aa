#pragma once

#include "app/screen_actions.h"

class QWidget;

namespace app {

/// The save dialog: Qt's file dialog in the start folder, with, for the
/// pictures, the scale (1, 2 or 4) and "Fond blanc pour l'impression".
ScreenActions::FileChooser ChooseFileInDialog(QWidget* parent);

}  // namespace app
