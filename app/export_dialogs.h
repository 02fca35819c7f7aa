#pragma once

#include "app/save_choice.h"

class QWidget;

namespace app {

/// The save dialogs: Qt's file dialog in the start folder, with, for the
/// pictures, the scale (1, 2 or 4), "Fond blanc pour l'impression" and
/// "Ajouter la légende" (checked with the white background until set). One
/// dialog per kind of file, children of the parent, shown again at each
/// opening; their lists never read a file (app/file_type_by_name.h).
FileChooser ChooseFileInDialog(QWidget* parent);

}  // namespace app
