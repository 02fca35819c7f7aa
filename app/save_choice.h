#pragma once

#include <QString>
#include <functional>

#include "model/curves_csv.h"

namespace app {

/// What the user chose in a save dialog.
struct SaveChoice {
  QString path;
  int scale = 1;       ///< 1, 2 or 4, for the PNG picture
  bool paper = false;  ///< "Fond blanc pour l'impression"
  bool key = false;    ///< "Ajouter la légende": the key strip under the screen
  /// The table's form, for the curves file.
  model::CsvForm csvForm = model::CsvForm::French;
};

/// The kinds of file the save dialogs ask for.
enum class FileKind { Png, Svg, Csv, Exercise };

/// Asks where to save (and how); false when the user cancels.
using FileChooser =
    std::function<bool(FileKind kind, const QString& startFolder, SaveChoice& choice)>;

}  // namespace app
