#include "app/export_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>

#include "app/export_folder.h"

namespace app {

namespace {

struct FileDialogText {
  const char* title;
  const char* filter;
  const char* suffix;
  const char* name;
};

FileDialogText TextOf(ScreenActions::FileKind kind) {
  switch (kind) {
    case ScreenActions::FileKind::Png:
      return {"Enregistrer l'écran", "Images PNG (*.png)", "png", "oscilloscope.png"};
    case ScreenActions::FileKind::Svg:
      return {"Enregistrer en SVG", "Images SVG (*.svg)", "svg", "oscilloscope.svg"};
    case ScreenActions::FileKind::Csv:
      break;
  }
  return {"Exporter les courbes (CSV)", "Fichiers CSV (*.csv)", "csv", "courbes.csv"};
}

bool RunFileDialog(QWidget* parent, ScreenActions::FileKind kind, const QString& startFolder,
                   ScreenActions::SaveChoice& choice) {
  const FileDialogText text = TextOf(kind);
  QFileDialog dialog(parent, QString::fromUtf8(text.title), startFolder,
                     QString::fromUtf8(text.filter));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QString::fromLatin1(text.suffix));
  dialog.selectFile(QDir(startFolder).filePath(QString::fromLatin1(text.name)));
  // Qt's own dialog, whose grid takes the picture's options under the
  // file name and type.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  QComboBox* scale = nullptr;
  QCheckBox* paper = nullptr;
  if (kind != ScreenActions::FileKind::Csv) {
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
      const int row = grid->rowCount();
      if (kind == ScreenActions::FileKind::Png) {
        scale = new QComboBox(&dialog);
        for (int factor : {1, 2, 4})
          scale->addItem(QStringLiteral("× %1 (%2 × %3 pixels)")
                             .arg(factor)
                             .arg(401 * factor)
                             .arg(321 * factor),
                         factor);
        auto* label = new QLabel(QStringLiteral("Échelle :"), &dialog);
        label->setBuddy(scale);
        grid->addWidget(label, row, 0);
        grid->addWidget(scale, row, 1);
      }
      paper = new QCheckBox(QStringLiteral("Fond blanc pour l'impression"), &dialog);
      grid->addWidget(paper, row + 1, 1);
    }
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  choice.path = dialog.selectedFiles().constFirst();
  choice.scale = scale ? scale->currentData().toInt() : 1;
  choice.paper = paper && paper->isChecked();
  return true;
}

}  // namespace

ScreenActions::FileChooser ChooseFileInDialog(QWidget* parent) {
  return [parent](ScreenActions::FileKind kind, const QString& startFolder,
                  ScreenActions::SaveChoice& choice) {
    return RunFileDialog(parent, kind, startFolder, choice);
  };
}

}  // namespace app
