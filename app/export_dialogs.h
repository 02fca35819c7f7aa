#pragma once

#include "app/screen_actions.h"

class QWidget;

namespace app {

/// The save dialog: Qt's file dialog in the start folder, with, for the
/// pictures, the scale (1, 2 or 4) and "Fond blanc pour l'impression".
ScreenActions::FileChooser ChooseFileInDialog(QWidget* parent);

/// The print dialog; with no printer installed it offers a PDF file in the
/// start folder.
ScreenActions::PrinterChooser ChoosePrinterInDialog(QWidget* parent);

}  // namespace app
