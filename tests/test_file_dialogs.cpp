// The save dialogs: their lists decide types and icons from the names alone
// (a pipe in the folder is listed and the dialog closes), one dialog per
// kind of file opens again with the options last confirmed, the table's
// form is kept in the settings, and a name the program refuses is told.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAbstractProxyModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QImage>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <ostream>

#include "app/export_dialogs.h"
#include "app/file_type_by_name.h"
#include "support/app_recorder.h"

namespace {

using app::FileChooser;
using app::FileKind;
using app::SaveChoice;

// The first bytes of a PNG file, which a reading of the content takes for
// a picture whatever the name says.
const QByteArray kPngStart("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);

// True only if the file opened and every byte was accepted. An existing file is overwritten.
bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file whose content contradicts its name, so that a type taken from one cannot pass for a type
// taken from the other.
struct NamedFile {
  const char* name;
  QByteArray content;
};

// googletest finds this overload by the argument's namespace and prints the name in place of the
// raw bytes.
void PrintTo(const NamedFile& file, std::ostream* out) { *out << file.name; }

class FileTypeByNameTest : public ::testing::TestWithParam<NamedFile> {};

TEST_P(FileTypeByNameTest, TypeAndIconComeFromTheNameNotTheContent) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QString::fromLatin1(GetParam().name));
  ASSERT_TRUE(WriteFile(path, GetParam().content));
  const app::FileTypeByName provider;
  const QMimeDatabase types;
  const QMimeType byName = types.mimeTypeForFile(path, QMimeDatabase::MatchExtension);
  // Some types have no readable description, and the provider is then expected to give the type's
  // own name.
  const QString expected = byName.comment().isEmpty() ? byName.name() : byName.comment();
  EXPECT_EQ(provider.type(QFileInfo(path)), expected);
  // What a reading of the content says differs: the provider did not read.
  const QMimeType byContent = types.mimeTypeForFile(path, QMimeDatabase::MatchContent);
  EXPECT_NE(byContent.name(), byName.name());
  EXPECT_FALSE(provider.icon(QFileInfo(path)).isNull());
}

INSTANTIATE_TEST_SUITE_P(Files, FileTypeByNameTest,
                         ::testing::Values(NamedFile{"courbes.csv", kPngStart},
                                           NamedFile{"sans_suffixe", kPngStart},
                                           NamedFile{"image.png", "t;u\n0;1\n"},
                                           NamedFile{"dessin.svg", "%PDF-1.4\n"}),
                         [](const auto& info) {
                           // googletest allows only letters, digits and underscores in these
                           // names, so courbes.csv becomes courbes_csv.
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (c == '.') c = '_';
                           return name;
                         });

TEST(FileTypeByName, FolderTakesTheFolderIcon) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const app::FileTypeByName provider;
  const QIcon icon = provider.icon(QFileInfo(folder.path()));
  ASSERT_FALSE(icon.isNull());
  // Equal cache keys mean the same icon, which is stronger than two icons that look alike.
  EXPECT_EQ(icon.cacheKey(), provider.icon(QFileIconProvider::Folder).cacheKey());
  EXPECT_EQ(provider.type(QFileInfo(folder.path())),
            QFileIconProvider().type(QFileInfo(folder.path())));
}

// The picture options the program adds under the dialog's own controls.
QComboBox* ScaleBox(const QFileDialog* dialog) {
  // The dialog has combo boxes of its own, so this one is recognised by its three items, the first
  // carrying the value 1. Null means the dialog offers no scale, which the tests use as an answer.
  for (QComboBox* box : dialog->findChildren<QComboBox*>())
    if (box->count() == 3 && box->itemData(0).toInt() == 1) return box;
  return nullptr;
}

// Found by its exact label, so rewording the option in the program means changing it here as well.
// Null when the dialog has no such box.
QCheckBox* PaperBox(const QFileDialog* dialog) {
  for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
    if (box->text() == QStringLiteral("Fond blanc pour l'impression")) return box;
  return nullptr;
}

QCheckBox* KeyBox(const QFileDialog* dialog) {
  for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
    if (box->text() == QStringLiteral("Ajouter la légende")) return box;
  return nullptr;
}

// Runs `act` on the file dialog once it is on the screen, from the event
// loop of its exec(); closes it with Escape if it never shows.
void WhenShown(const std::function<void(QFileDialog*)>& act) {
  // Must be called before the call that opens the dialog, since that one blocks until the dialog
  // closes. This function only starts a timer and returns; the timer then fires inside the
  // dialog's own event loop and runs the action there. Whatever the action captures by reference
  // must live until the dialog has closed.
  auto* poll = new QTimer;
  poll->setInterval(10);
  // Shared and captured by value, because the timer's callback runs after this function has
  // returned.
  auto tries = std::make_shared<int>(0);
  QObject::connect(poll, &QTimer::timeout, [poll, tries, act] {
    // Any other modal window gives null here, as does no window at all, and the polling goes on.
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) {
      if (++*tries > 500) poll->deleteLater();
      return;
    }
    // Stopped before the action runs, so that an event loop started by the action cannot trigger
    // it a second time.
    poll->stop();
    poll->deleteLater();
    act(dialog);
  });
  poll->start();
}

// What the dialog of one kind must show: its title, the file name it proposes, and whether it has
// the white background box and the scale list.
struct KindCase {
  FileKind kind;
  const char* title;
  const char* name;
  bool pictureOptions;
  bool scale;
};

void PrintTo(const KindCase& kind, std::ostream* out) { *out << kind.name; }

class SaveDialogTest : public ::testing::TestWithParam<KindCase> {
 protected:
  void SetUp() override { ASSERT_TRUE(folder.isValid()); }
  QWidget window;
  QTemporaryDir folder;
  // Built from the address of the window member, which must stay declared before it.
  FileChooser choose = app::ChooseFileInDialog(&window);
};

// Opening a pipe for reading normally blocks until something opens it for writing. A provider that
// read the content to find the type would hang on this entry, so a filled type column shows that
// the name was enough.
TEST_P(SaveDialogTest, ListsAFolderHoldingAPipeAndCloses) {
  // Named for the dialog's filter, so that the list shows it.
  const QString pipe =
      folder.filePath(QStringLiteral("tube.") + QFileInfo(GetParam().name).suffix());
  // mkfifo() is a POSIX call and takes the name in the file system's encoding, hence encodeName().
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  ASSERT_TRUE(WriteFile(folder.filePath(QStringLiteral("notes.txt")), "notes\n"));
  bool listed = false;
  WhenShown([&](QFileDialog* dialog) {
    // The list reads every entry of the folder, but shows pipes only among
    // the system entries.
    dialog->setFilter(dialog->filter() | QDir::System);
    // The object name Qt gives the model inside its own widget dialog. If it is not found the
    // pointer is null, the pipe never counts as listed and the test fails.
    auto* list = dialog->findChild<QFileSystemModel*>(QStringLiteral("qt_filesystem_model"));
    // A child of the dialog, so it cannot outlive what it watches.
    auto* wait = new QTimer(dialog);
    auto tries = std::make_shared<int>(0);
    // The outer action has returned by the time this runs, so its locals are captured by value.
    // Only the test's own flag is taken by reference, and it lives until the dialog is closed.
    QObject::connect(wait, &QTimer::timeout, [&, dialog, list, wait, tries] {
      // Listed once its type column is filled: the provider has answered.
      const QModelIndex row = list ? list->index(pipe, 2) : QModelIndex();
      listed = row.isValid() && !row.data().toString().isEmpty();
      // Gives up after about five seconds, 500 ticks of 10 ms, and closes the dialog so that a
      // failure ends the test rather than blocking it.
      if (listed || ++*tries > 500) {
        wait->stop();
        dialog->reject();
      }
    });
    wait->start(10);
  });
  SaveChoice choice;
  EXPECT_FALSE(choose(GetParam().kind, folder.path(), choice));
  EXPECT_TRUE(listed);
}

// Opens the dialog twice. The first time everything is changed and cancelled; the second time it
// is confirmed untouched, and the resulting choice must hold the starting options.
TEST_P(SaveDialogTest, OneDialogPerKindOpensAgainAsNew) {
  const KindCase& expected = GetParam();
  QFileDialog* first = nullptr;
  WhenShown([&](QFileDialog* dialog) {
    first = dialog;
    // The user changes everything, then cancels.
    if (QComboBox* scale = ScaleBox(dialog)) scale->setCurrentIndex(2);
    if (QCheckBox* paper = PaperBox(dialog)) paper->setChecked(true);
    // Moves away from the test's folder, so that the second opening has to come back to it.
    dialog->setDirectory(QDir::rootPath());
    dialog->reject();
  });
  SaveChoice choice;
  ASSERT_FALSE(choose(expected.kind, folder.path(), choice));
  ASSERT_NE(first, nullptr);

  const QString expectedPath = folder.filePath(QString::fromLatin1(expected.name));
  QFileDialog* second = nullptr;
  WhenShown([&](QFileDialog* dialog) {
    second = dialog;
    EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(expected.title));
    // Comparing QFileInfo objects compares locations, so two spellings of the same path are equal.
    EXPECT_EQ(QFileInfo(dialog->directory().path()), QFileInfo(folder.path()));
    // accept() is protected in QFileDialog but public in QDialog. The cast gives access, and the
    // virtual call still runs the file dialog's version.
    static_cast<QDialog*>(dialog)->accept();  // Save, as the user would press it
  });
  ASSERT_TRUE(choose(expected.kind, folder.path(), choice));
  // The same address twice: the first dialog was hidden, not destroyed, and was used again.
  EXPECT_EQ(second, first);
  EXPECT_EQ(QFileInfo(choice.path), QFileInfo(expectedPath));
  // These two expectations hold for every kind, including those whose dialog has neither option.
  EXPECT_EQ(choice.scale, 1);
  EXPECT_FALSE(choice.paper);
  EXPECT_EQ(PaperBox(first) != nullptr, expected.pictureOptions);
  EXPECT_EQ(ScaleBox(first) != nullptr, expected.scale);
  // Two openings must leave a single dialog under the window, otherwise each save would add one.
  EXPECT_EQ(window.findChildren<QFileDialog*>().size(), 1);
  EXPECT_NE(dynamic_cast<app::FileTypeByName*>(first->iconProvider()), nullptr);
  // The list's header gives the same picture at every paint, so that Qt's
  // pixmap cache keeps one.
  ASSERT_NE(first->proxyModel(), nullptr);
  const auto headerPicture = [first] {
    return first->proxyModel()->headerData(0, Qt::Horizontal, Qt::DecorationRole).value<QImage>();
  };
  const QImage picture = headerPicture();
  EXPECT_FALSE(picture.isNull());
  // Equal pixels would not be enough: the cache key is equal only when both calls return the same
  // image data.
  EXPECT_EQ(headerPicture().cacheKey(), picture.cacheKey());
}

// SVG has the background box but no scale, and the last two kinds have neither. The suffix of each
// name also names the pipe in the listing test.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SaveDialogTest,
    ::testing::Values(
        KindCase{FileKind::Png, "Enregistrer l'écran", "oscilloscope.png", true, true},
        KindCase{FileKind::Svg, "Enregistrer en SVG", "oscilloscope.svg", true, false},
        KindCase{FileKind::Csv, "Exporter les courbes (CSV)", "courbes.csv", false, false},
        KindCase{FileKind::Exercise, "Enregistrer l'exercice", "exercice.veltrane", false, false}),
    [](const auto& info) {
      switch (info.param.kind) {
        case FileKind::Png:
          return std::string("Png");
        case FileKind::Svg:
          return std::string("Svg");
        case FileKind::Exercise:
          return std::string("Exercise");
        case FileKind::Csv:
          break;
      }
      return std::string("Csv");
    });

// The key box follows the white background box until it is clicked itself, and from then on keeps
// the user's value. Checked for both picture kinds, six click sequences each.
TEST(SaveDialogs, ThePicturesKeyIsOnWithTheWhiteBackgroundUntilTheUserSetsIt) {
  struct Case {
    const char* name;
    std::vector<const char*> clicks;  // "paper" or "key", in order
    bool paper;
    bool key;
  };
  // In the last row the first click turns the key on by hand. The background then goes on and off
  // again, and the key stays on, whereas with two background clicks alone it ends up off.
  const Case cases[] = {
      {"left alone", {}, false, false},
      {"white background", {"paper"}, true, true},
      {"white background, then black again", {"paper", "paper"}, false, false},
      {"white background without the key", {"paper", "key"}, true, false},
      {"key on the black version", {"key"}, false, true},
      {"key set, then the background changed", {"key", "paper", "paper"}, false, true},
  };
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  for (FileKind kind : {FileKind::Png, FileKind::Svg}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      // Each case in a window of its own: its dialogs' first opening.
      QWidget window;
      const FileChooser choose = app::ChooseFileInDialog(&window);
      WhenShown([&](QFileDialog* dialog) {
        QCheckBox* paper = PaperBox(dialog);
        QCheckBox* key = KeyBox(dialog);
        if (paper && key) {
          EXPECT_FALSE(key->isChecked()) << "the first opening starts with the key off";
          // click() acts as the user does and emits clicked(), which setChecked() does not.
          for (const char* box : c.clicks) (std::string(box) == "paper" ? paper : key)->click();
        }
        static_cast<QDialog*>(dialog)->accept();
      });
      SaveChoice choice;
      ASSERT_TRUE(choose(kind, folder.path(), choice));
      EXPECT_EQ(choice.paper, c.paper);
      EXPECT_EQ(choice.key, c.key);
    }
  }
}

// Each row opens the dialog twice: once to make a change and confirm or cancel it, once only to
// read what is shown.
TEST(SaveDialogs, TheOptionsLastConfirmedComeBackAtTheNextOpening) {
  QWidget window;
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const FileChooser choose = app::ChooseFileInDialog(&window);
  struct Opening {
    const char* name;
    std::function<void(QFileDialog*)> change;  // before confirming or cancelling
    bool confirm;
    int scale;  // what the next opening shows
    bool paper;
    bool key;
  };
  // The rows build on one another in the same window, so their order matters. The first leaves
  // scale 4 (the third item) with background and key on. The second changes things but cancels, so
  // the same values are expected again. The third turns the key off, and the fourth starts from
  // there.
  const Opening openings[] = {
      {"scale 4 on white, the key following",
       [](QFileDialog* d) {
         ScaleBox(d)->setCurrentIndex(2);
         PaperBox(d)->click();
       },
       true, 4, true, true},
      {"changed, then cancelled",
       [](QFileDialog* d) {
         ScaleBox(d)->setCurrentIndex(1);
         PaperBox(d)->click();
       },
       false, 4, true, true},
      {"the key cleared by the user", [](QFileDialog* d) { KeyBox(d)->click(); }, true, 4, true,
       false},
      {"the user's key stays when the paper changes", [](QFileDialog* d) { PaperBox(d)->click(); },
       true, 4, false, false},
  };
  for (const Opening& o : openings) {
    SCOPED_TRACE(o.name);
    WhenShown([&](QFileDialog* dialog) {
      o.change(dialog);
      if (o.confirm)
        static_cast<QDialog*>(dialog)->accept();
      else
        dialog->reject();
    });
    SaveChoice choice;
    EXPECT_EQ(choose(FileKind::Png, folder.path(), choice), o.confirm);
    // This second opening is always cancelled, so looking at the options does not confirm anything
    // for the next row.
    WhenShown([&](QFileDialog* dialog) {
      EXPECT_EQ(ScaleBox(dialog)->currentData().toInt(), o.scale);
      EXPECT_EQ(PaperBox(dialog)->isChecked(), o.paper);
      EXPECT_EQ(KeyBox(dialog)->isChecked(), o.key);
      dialog->reject();
    });
    EXPECT_FALSE(choose(FileKind::Png, folder.path(), choice));
  }
}

// The table's form of the curves file, among the CSV dialog's controls.
QComboBox* CsvFormBox(const QFileDialog* dialog) {
  // Recognised by its two items, the second beginning with "International", among the dialog's own
  // combo boxes. Null if there is none.
  for (QComboBox* box : dialog->findChildren<QComboBox*>())
    if (box->count() == 2 && box->itemText(1).startsWith(u"International")) return box;
  return nullptr;
}

TEST(SaveDialogs, TheTablesFormIsKeptInTheUsersSettings) {
  // The settings of a test, not the user's.
  QStandardPaths::setTestModeEnabled(true);
  // Starts without a stored form, so that the first row sees the default. The key is removed again
  // at the end so that nothing carries over to a later run.
  QSettings().remove(QStringLiteral("export/csvForm"));
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  struct Case {
    const char* name;
    int choose;  // the item chosen, or -1 to leave it
    QString shown;
    model::CsvForm form;
  };
  // Each row shows what the previous one confirmed: the second opens on French and chooses item 1,
  // and the third, in a new window, must open on International without touching the list. The
  // order of the rows therefore matters.
  const Case cases[] = {
      {"the French spreadsheet's first", -1,
       QStringLiteral("Tableur en français (point-virgule, virgule décimale)"),
       model::CsvForm::French},
      {"the international one chosen", 1,
       QStringLiteral("Tableur en français (point-virgule, virgule décimale)"),
       model::CsvForm::International},
      {"kept for the next run", -1, QStringLiteral("International (virgule, point décimal)"),
       model::CsvForm::International},
      {"back to French", 0, QStringLiteral("International (virgule, point décimal)"),
       model::CsvForm::French},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new window each time, as a new run of the program would have.
    QWidget window;
    const FileChooser choose = app::ChooseFileInDialog(&window);
    WhenShown([&](QFileDialog* dialog) {
      QComboBox* box = CsvFormBox(dialog);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->currentText(), c.shown);
      if (c.choose >= 0) box->setCurrentIndex(c.choose);
      static_cast<QDialog*>(dialog)->accept();
    });
    SaveChoice choice;
    ASSERT_TRUE(choose(FileKind::Csv, folder.path(), choice));
    EXPECT_EQ(choice.csvForm, c.form);
  }
  QSettings().remove(QStringLiteral("export/csvForm"));
}

// For each name the button must be pressable, pressing it must leave the dialog open, and exactly
// one error giving the reason must be reported.
TEST(SaveDialogs, ANameTheProgramRefusesIsToldWhenTheUserConfirms) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  struct Case {
    const char* name;
    QString typed;
    const char* reason;
  };
  // The limit counts bytes, not letters. An é takes two bytes in UTF-8, so the last name has only
  // 154 characters but 304 bytes, above the usual limit of 255.
  const Case cases[] = {
      {"a pasted line end", QStringLiteral("ligne1\nligne2.csv"),
       "le nom contient un retour à la ligne"},
      {"a tab", QStringLiteral("courbes\t1.csv"), "le nom contient une tabulation"},
      {"another control character", QStringLiteral("courbes\x1b.csv"),
       "le nom contient un caractère de contrôle"},
      {"300 letters", QString(300, u'a') + QStringLiteral(".csv"),
       "le nom du fichier est trop long pour le système de fichiers"},
      {"150 accented letters, 300 bytes", QString(150, QChar(0xE9)) + QStringLiteral(".csv"),
       "le nom du fichier est trop long pour le système de fichiers"},
  };
  AppRecorder recorder;
  QWidget window;
  const FileChooser choose = app::ChooseFileInDialog(&window);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One recorder serves all the rows, so it is emptied to count only the errors of this one.
    recorder.errors.clear();
    bool stayedOpen = false;
    bool confirmable = false;
    WhenShown([&](QFileDialog* dialog) {
      // The object name Qt gives the name field in its own widget dialog, as with the button box
      // below.
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(name, nullptr);
      // Typed key by key as a user does (the dialog checks the name at
      // each), the control characters and accents inserted as a paste.
      name->clear();
      for (const QChar ch : c.typed) {
        // Only printable ASCII goes through key events, one at a time. The rest is inserted
        // directly into the field.
        if (ch.unicode() < 128 && ch.category() != QChar::Other_Control)
          QTest::keyClicks(name, QString(ch));
        else
          name->insert(QString(ch));
      }
      auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
      QPushButton* save = buttons ? buttons->button(QDialogButtonBox::Save) : nullptr;
      ASSERT_NE(save, nullptr);
      // Read before the click, since a disabled button would ignore it and the dialog would stay
      // open for the wrong reason.
      confirmable = save->isEnabled();
      save->click();
      // click() returns once the confirmation has been handled, so the visibility read here is its
      // outcome. The reject() that follows ends the dialog's loop and makes the chooser return
      // false.
      stayedOpen = dialog->isVisible();
      dialog->reject();
    });
    SaveChoice choice;
    EXPECT_FALSE(choose(FileKind::Csv, folder.path(), choice));
    EXPECT_TRUE(confirmable) << "not a greyed button";
    EXPECT_TRUE(stayedOpen);
    // Stops the test if there is not exactly one error, because the next check reads the first
    // element.
    ASSERT_EQ(recorder.errors.size(), 1u);
    EXPECT_TRUE(recorder.errors[0].message.contains(QString::fromUtf8(c.reason)))
        << recorder.errors[0].message.toStdString();
  }
  // Refusing a name must leave nothing behind in the folder, not even an empty file.
  EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

// Opens four dialogs for three kinds. The fourth opening repeats the first kind and must give back
// the first dialog, so three remain under the window.
TEST(SaveDialogs, EachKindHasItsOwnDialog) {
  QWidget window;
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const FileChooser choose = app::ChooseFileInDialog(&window);
  std::vector<QFileDialog*> seen;
  for (FileKind kind : {FileKind::Png, FileKind::Svg, FileKind::Csv, FileKind::Png}) {
    WhenShown([&](QFileDialog* dialog) {
      seen.push_back(dialog);
      dialog->reject();
    });
    SaveChoice choice;
    EXPECT_FALSE(choose(kind, folder.path(), choice));
  }
  // Checked before the indexing below, which would run past the end if a dialog had not shown.
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_NE(seen[0], seen[1]);
  EXPECT_NE(seen[1], seen[2]);
  EXPECT_NE(seen[0], seen[2]);
  EXPECT_EQ(seen[3], seen[0]);
  EXPECT_EQ(window.findChildren<QFileDialog*>().size(), 3);
}

}  // namespace
