#include "app/export_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QWindow>
#include <algorithm>
#include <array>
#include <memory>

#include "app/export_folder.h"
#include "app/file_type_by_name.h"
#include "app/safe_write.h"
#include "app/tool_windows.h"
#include "widgets/application.h"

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
    case FileKind::Exercise:
      return {"Enregistrer l'exercice", "Exercices Veltrane (*.veltrane)", "veltrane",
              "exercice.veltrane"};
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

/// Qt's file dialog with the name checked when the user confirms: a name
/// the program would refuse to write (a control character, a name too long
/// for the file system) is told in an error box and the dialog stays open.
/// Qt greys the confirm button for a name longer than the file system
/// stores, which says nothing of why: the button stays usable for it.
class CheckedFileDialog : public QFileDialog {
 public:
  CheckedFileDialog(QWidget* parent, const QString& title, const QString& filter)
      : QFileDialog(parent, title, QString(), filter) {
    setAcceptMode(QFileDialog::AcceptSave);
    // Qt's own dialog, whose grid takes the options under the file name
    // and type.
    setOption(QFileDialog::DontUseNativeDialog);
    name_ = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox")))
      confirm_ = buttons->button(QDialogButtonBox::Save);
    if (confirm_) confirm_->installEventFilter(this);
  }

  void accept() override {
    const QStringList files = selectedFiles();
    if (!files.isEmpty()) {
      const QString reason = NameRefusal(files.constFirst());
      if (!reason.isEmpty()) {
        widgets::Application().ShowException(WriteFailureText(files.constFirst(), reason));
        return;
      }
    }
    QFileDialog::accept();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The name as the dialog would give it, its default suffix added.
    if (watched == confirm_ && event->type() == QEvent::EnabledChange && !confirm_->isEnabled() &&
        name_ && !name_->text().isEmpty()) {
      const QStringList files = selectedFiles();
      if (!files.isEmpty() && NameTooLong(files.constFirst())) confirm_->setEnabled(true);
    }
    return QFileDialog::eventFilter(watched, event);
  }

 private:
  QLineEdit* name_ = nullptr;
  QPushButton* confirm_ = nullptr;
};

/// One save dialog of a kind, with its options; made on its first opening
/// and shown again for the next ones, with the options the user last
/// confirmed in this session (the table's form is kept in the settings).
struct SaveDialog {
  QPointer<QFileDialog> dialog;
  QComboBox* scale = nullptr;
  QCheckBox* paper = nullptr;
  QCheckBox* key = nullptr;
  QComboBox* csvForm = nullptr;
  /// The user set the key's box: it no longer follows the paper's.
  std::shared_ptr<bool> keySet = std::make_shared<bool>(false);
  /// The options last confirmed, and whether the key's box was set then.
  SaveChoice confirmed;
  bool keySetConfirmed = false;
};

// Where the table's form is kept in the user's settings.
constexpr char kCsvFormSetting[] = "export/csvForm";
constexpr char kInternationalValue[] = "international";

model::CsvForm SavedCsvForm() {
  return QSettings().value(QLatin1String(kCsvFormSetting)).toString() ==
                 QLatin1String(kInternationalValue)
             ? model::CsvForm::International
             : model::CsvForm::French;
}

void SaveCsvForm(model::CsvForm form) {
  QSettings().setValue(QLatin1String(kCsvFormSetting), form == model::CsvForm::International
                                                           ? QLatin1String(kInternationalValue)
                                                           : QLatin1String("french"));
}

// A labelled list on the dialog's grid, its label in the first column.
QComboBox* AddList(QGridLayout& grid, QWidget* dialog, int row, const QString& caption) {
  auto* list = new QComboBox(dialog);
  auto* label = new QLabel(caption, dialog);
  label->setBuddy(list);
  grid.addWidget(label, row, 0);
  grid.addWidget(list, row, 1);
  return list;
}

void AddCsvOptions(SaveDialog& made) {
  auto* grid = qobject_cast<QGridLayout*>(made.dialog->layout());
  if (!grid) return;
  made.csvForm =
      AddList(*grid, made.dialog, grid->rowCount(), QStringLiteral("Forme du tableau :"));
  made.csvForm->addItem(QStringLiteral("Tableur en français (point-virgule, virgule décimale)"),
                        static_cast<int>(model::CsvForm::French));
  made.csvForm->addItem(QStringLiteral("International (virgule, point décimal)"),
                        static_cast<int>(model::CsvForm::International));
  made.confirmed.csvForm = SavedCsvForm();
}

void AddPictureOptions(FileKind kind, SaveDialog& made) {
  auto* grid = qobject_cast<QGridLayout*>(made.dialog->layout());
  if (!grid) return;
  const int row = grid->rowCount();
  if (kind == FileKind::Png) {
    made.scale = AddList(*grid, made.dialog, row, QStringLiteral("Échelle :"));
    for (int factor : {1, 2, 4})
      made.scale->addItem(
          QStringLiteral("× %1 (%2 × %3 pixels)").arg(factor).arg(401 * factor).arg(321 * factor),
          factor);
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
  made.dialog =
      new CheckedFileDialog(parent, QString::fromUtf8(text.title), QString::fromUtf8(text.filter));
  made.dialog->setDefaultSuffix(QString::fromLatin1(text.suffix));
  made.dialog->setIconProvider(&fileTypes);
  made.dialog->setProxyModel(new OneHeaderPicture(made.dialog));
  if (kind == FileKind::Csv)
    AddCsvOptions(made);
  else if (kind != FileKind::Exercise)
    AddPictureOptions(kind, made);
  return made;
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

  bool Run(FileKind kind, const QString& startFolder, SaveChoice& choice) {
    SaveDialog& made = dialogs_[std::size_t(kind)];
    if (!made.dialog) made = MakeDialog(parent_, kind, fileTypes_);
    // Each opening starts in the start folder with the default name, and
    // with the options last confirmed (the first: scale 1, the paper and
    // key boxes clear).
    made.dialog->setDirectory(startFolder);
    made.dialog->selectFile(QDir(startFolder).filePath(QString::fromLatin1(TextOf(kind).name)));
    const SaveChoice& last = made.confirmed;
    if (made.scale) made.scale->setCurrentIndex(std::max(0, made.scale->findData(last.scale)));
    *made.keySet = true;  // the paper's box leaves the key's as it was
    if (made.paper) made.paper->setChecked(last.paper);
    if (made.key) made.key->setChecked(last.key);
    *made.keySet = made.keySetConfirmed;
    if (made.csvForm)
      made.csvForm->setCurrentIndex(made.csvForm->findData(static_cast<int>(last.csvForm)));
    ForgetStaleFocusLink(*made.dialog);
    if (made.dialog->exec() != QDialog::Accepted || made.dialog->selectedFiles().isEmpty())
      return false;
    choice.path = made.dialog->selectedFiles().constFirst();
    choice.scale = made.scale ? made.scale->currentData().toInt() : 1;
    choice.paper = made.paper && made.paper->isChecked();
    choice.key = made.key && made.key->isChecked();
    if (made.csvForm) {
      choice.csvForm = static_cast<model::CsvForm>(made.csvForm->currentData().toInt());
      if (choice.csvForm != made.confirmed.csvForm) SaveCsvForm(choice.csvForm);
    }
    made.confirmed = choice;
    made.keySetConfirmed = *made.keySet;
    return true;
  }

 private:
  QWidget* parent_;
  FileTypeByName fileTypes_;
  std::array<SaveDialog, 4> dialogs_;
};

}  // namespace

FileChooser ChooseFileInDialog(QWidget* parent) {
  auto dialogs = std::make_shared<SaveDialogs>(parent);
  return [dialogs](FileKind kind, const QString& startFolder, SaveChoice& choice) {
    return dialogs->Run(kind, startFolder, choice);
  };
}

}  // namespace app
