#include "app/export_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QPointer>
#include <QWindow>
#include <array>
#include <memory>

#include "app/export_folder.h"
#include "app/file_type_by_name.h"

namespace app {

namespace {

struct FileDialogText {
  const char* title;
  const char* filter;
  const char* suffix;
  const char* name;
};

FileDialogText TextOf(FileKind kind) {
  switch (kind) {
    case FileKind::Png:
      return {"Enregistrer l'écran", "Images PNG (*.png)", "png", "oscilloscope.png"};
    case FileKind::Svg:
      return {"Enregistrer en SVG", "Images SVG (*.svg)", "svg", "oscilloscope.svg"};
    case FileKind::Csv:
      break;
  }
  return {"Exporter les courbes (CSV)", "Fichiers CSV (*.csv)", "csv", "courbes.csv"};
}

/// The dialog's list as Qt's file-system model gives it, but for one
/// picture: the model makes a new blank picture for the first column's
/// header at every paint, and each new picture takes a new place in Qt's
/// pixmap cache. The first one it made is given every time.
class OneHeaderPicture : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (section != 0 || orientation != Qt::Horizontal || role != Qt::DecorationRole)
      return QIdentityProxyModel::headerData(section, orientation, role);
    if (!picture_.isValid()) picture_ = QIdentityProxyModel::headerData(section, orientation, role);
    return picture_;
  }

 private:
  mutable QVariant picture_;
};

/// One save dialog of a kind, with its picture options; made on its first
/// opening and shown again for the next ones, each time as new.
struct SaveDialog {
  QPointer<QFileDialog> dialog;
  QComboBox* scale = nullptr;
  QCheckBox* paper = nullptr;
  QCheckBox* key = nullptr;
  /// The user set the key's box in this opening: it no longer follows the
  /// paper's.
  std::shared_ptr<bool> keySet = std::make_shared<bool>(false);
};

void AddPictureOptions(FileKind kind, SaveDialog& made) {
  auto* grid = qobject_cast<QGridLayout*>(made.dialog->layout());
  if (!grid) return;
  const int row = grid->rowCount();
  if (kind == FileKind::Png) {
    made.scale = new QComboBox(made.dialog);
    for (int factor : {1, 2, 4})
      made.scale->addItem(
          QStringLiteral("× %1 (%2 × %3 pixels)").arg(factor).arg(401 * factor).arg(321 * factor),
          factor);
    auto* label = new QLabel(QStringLiteral("Échelle :"), made.dialog);
    label->setBuddy(made.scale);
    grid->addWidget(label, row, 0);
    grid->addWidget(made.scale, row, 1);
  }
  made.paper = new QCheckBox(QStringLiteral("Fond blanc pour l'impression"), made.dialog);
  grid->addWidget(made.paper, row + 1, 1);
  // The key is on by default for the white version, which goes on paper:
  // its box follows the paper's until the user sets it.
  made.key = new QCheckBox(QStringLiteral("Ajouter la légende"), made.dialog);
  grid->addWidget(made.key, row + 2, 1);
  QObject::connect(made.paper, &QCheckBox::toggled, made.key,
                   [key = made.key, set = made.keySet](bool paper) {
                     if (!*set) key->setChecked(paper);
                   });
  QObject::connect(made.key, &QCheckBox::clicked, made.key, [set = made.keySet] { *set = true; });
}

SaveDialog MakeDialog(QWidget* parent, FileKind kind, FileTypeByName& fileTypes) {
  const FileDialogText text = TextOf(kind);
  SaveDialog made;
  made.dialog = new QFileDialog(parent, QString::fromUtf8(text.title), QString(),
                                QString::fromUtf8(text.filter));
  made.dialog->setAcceptMode(QFileDialog::AcceptSave);
  made.dialog->setDefaultSuffix(QString::fromLatin1(text.suffix));
  // Qt's own dialog, whose grid takes the picture's options under the
  // file name and type.
  made.dialog->setOption(QFileDialog::DontUseNativeDialog);
  made.dialog->setIconProvider(&fileTypes);
  made.dialog->setProxyModel(new OneHeaderPicture(made.dialog));
  if (kind != FileKind::Csv) AddPictureOptions(kind, made);
  return made;
}

/// When a dialog is hidden while it is the focus window, Qt forgets it as
/// the focus window without undoing the link it made to the application
/// when the dialog became active: a dialog shown again and again would gain
/// one more link, called at every focus change, each time.
void ForgetStaleFocusLink(QDialog& dialog) {
  QWindow* const window = dialog.windowHandle();
  if (!window || window == QGuiApplication::focusWindow()) return;
  QObject::disconnect(window, SIGNAL(focusObjectChanged(QObject*)), qApp,
                      SLOT(_q_updateFocusObject(QObject*)));
}

/// The save dialogs of one window, one per kind of file: each dialog made
/// anew kept its own list of the folder and its own watcher of it, and left
/// memory behind at every opening.
class SaveDialogs {
 public:
  explicit SaveDialogs(QWidget* parent) : parent_(parent) {}
  SaveDialogs(const SaveDialogs&) = delete;
  SaveDialogs& operator=(const SaveDialogs&) = delete;
  // The dialogs go before the provider their lists ask.
  ~SaveDialogs() {
    for (SaveDialog& made : dialogs_) delete made.dialog;
  }

  bool Run(FileKind kind, const QString& startFolder,
           SaveChoice& choice) {
    SaveDialog& made = dialogs_[std::size_t(kind)];
    if (!made.dialog) made = MakeDialog(parent_, kind, fileTypes_);
    // Each opening starts as a new dialog would: the start folder, the
    // default name, the first scale, the paper box clear.
    made.dialog->setDirectory(startFolder);
    made.dialog->selectFile(QDir(startFolder).filePath(QString::fromLatin1(TextOf(kind).name)));
    if (made.scale) made.scale->setCurrentIndex(0);
    if (made.paper) made.paper->setChecked(false);
    *made.keySet = false;
    if (made.key) made.key->setChecked(false);
    ForgetStaleFocusLink(*made.dialog);
    if (made.dialog->exec() != QDialog::Accepted || made.dialog->selectedFiles().isEmpty())
      return false;
    choice.path = made.dialog->selectedFiles().constFirst();
    choice.scale = made.scale ? made.scale->currentData().toInt() : 1;
    choice.paper = made.paper && made.paper->isChecked();
    choice.key = made.key && made.key->isChecked();
    return true;
  }

 private:
  QWidget* parent_;
  FileTypeByName fileTypes_;
  std::array<SaveDialog, 3> dialogs_;
};

}  // namespace

FileChooser ChooseFileInDialog(QWidget* parent) {
  auto dialogs = std::make_shared<SaveDialogs>(parent);
  return [dialogs](FileKind kind, const QString& startFolder,
                   SaveChoice& choice) {
    return dialogs->Run(kind, startFolder, choice);
  };
}

}  // namespace app
