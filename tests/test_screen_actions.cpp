// The screen's context menu and the main window's shortcuts: items, keys,
// what each puts on the clipboard or into a file, writes that fail, and
// printing.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <vector>

#include "app/export_folder.h"
#include "app/print_report.h"
#include "app/safe_write.h"
#include "app/screen_actions.h"
#include "scope/form_oscillo.h"
#include "test_main_window_driver.h"

namespace {

using app::ScreenActions;

// Drives the screen's actions through a real main window, by shortcut or by triggering the action,
// and checks what they leave on the clipboard, in a temporary folder or in the recorded errors.
// The fixture replaces the file dialog with a hook that notes the request in asked and answers
// with next, so a test has to fill next before it starts a save. Printing has a hook of its own,
// which the printing tests set themselves. The cancel tests install hooks that return false and
// expect the folder and the error list unchanged.
class ScreenActionsTest : public MainWindowTest {
 protected:
  // The base class goes first, since form is used right after it. A fatal failure here makes
  // GoogleTest skip the test body, so no test runs with a null actions or without a folder.
  void SetUp() override {
    MainWindowTest::SetUp();
    actions = form->findChild<ScreenActions*>();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(folder.isValid());
    // Every dialog answers with the next choice instead of opening.
    actions->chooseFile = [this](ScreenActions::FileKind kind, const QString& start,
                                 ScreenActions::SaveChoice& choice) {
      asked.push_back({kind, start});
      // The whole choice is overwritten, so whatever the action proposed beforehand does not reach
      // the save.
      choice = next;
      return true;
    };
  }

  // A function that returns a value cannot use ASSERT, so a file that does not open is reported by
  // EXPECT and read as empty bytes, and the caller's own comparison then usually fails as well.
  QByteArray Contents(const QString& path) const {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
  }

  struct Asked {
    ScreenActions::FileKind kind;
    QString startFolder;
  };

  ScreenActions* actions = nullptr;
  // Each test gets a new fixture and so a new folder, which is removed with its contents when the
  // fixture goes.
  QTemporaryDir folder;
  ScreenActions::SaveChoice next;
  // One entry per dialog asked for: a size of 1 shows that a key press started its action exactly
  // once.
  std::vector<Asked> asked;
};

TEST_F(ScreenActionsTest, ScreenMenuHasItsItemsAndShortcuts) {
  struct Item {
    const char* text;
    QKeySequence shortcut;
  };
  const Item items[] = {
      {"Copier l'écran", QKeySequence(QStringLiteral("Ctrl+Shift+C"))},
      {"Enregistrer l'écran…", QKeySequence(QStringLiteral("Ctrl+Shift+E"))},
      {"Enregistrer en SVG…", QKeySequence()},
      {"Exporter les courbes (CSV)…", QKeySequence(QStringLiteral("Ctrl+E"))},
      {"Copier les coefficients", QKeySequence()},
      {"Imprimer…", QKeySequence(QStringLiteral("Ctrl+P"))},
  };
  widgets::TPaintBox* screen = form->Oscillo->PaintBox1;
  // With this policy Qt builds the context menu from the widget's own action list, so checking
  // actions() below checks the menu itself.
  EXPECT_EQ(screen->contextMenuPolicy(), Qt::ActionsContextMenu);
  // The results come first, in this order; the screen's own tools follow
  // after a separator.
  const QList<QAction*> menu = screen->actions();
  // Stops the test before menu[6] and the loop could index past the end of a shorter list.
  ASSERT_GE(menu.size(), 7);
  EXPECT_TRUE(menu[6]->isSeparator());
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(menu[i]->text(), QString::fromUtf8(items[i].text)) << i;
    EXPECT_EQ(menu[i]->shortcut(), items[i].shortcut) << items[i].text;
    // Holds for all six items, including the two without a shortcut.
    EXPECT_TRUE(form->actions().contains(menu[i])) << items[i].text << " is a window shortcut";
  }
}

TEST_F(ScreenActionsTest, ControlShiftCCopiesTheScreenAsShown) {
  // An image left by an earlier copy could otherwise pass for this one.
  QApplication::clipboard()->clear();
  QTest::keyClick(form.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  // QImage's equality also compares the pixel format, and the clipboard may return another one
  // than the canvas uses, so both sides are brought to RGB32.
  const QImage copied = QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(copied,
            form->Oscillo->PaintBox1->Canvas().Image().convertToFormat(QImage::Format_RGB32));
}

TEST_F(ScreenActionsTest, CopyCoefficientsPutsTheReadOutLinesOnTheClipboard) {
  actions->copyCoefficients->trigger();
  const QStringList lines = QApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 6);
  EXPECT_EQ(lines[0], u"Circuit\tRC\t");
  EXPECT_EQ(lines[1], u"R\t100\tΩ");
  EXPECT_EQ(lines[2], u"C\t100\tµF");
  // The value is compared with the read-out field's text rather than a fixed number, so the copy
  // has to agree with what the window shows.
  EXPECT_EQ(lines[5],
            QStringLiteral("Constante RC\t") + form->Edit_RC->Text() + QStringLiteral("\ts"));
  // Name, value and unit make two tabs a line. The circuit's line has no unit but keeps its second
  // tab, so the three columns stay aligned when pasted.
  for (const QString& line : lines) EXPECT_EQ(line.count(u'\t'), 2) << line.toStdString();
}

// The RLC case depends on the default values: m = R/2 × √(C/L) = 50 × √(0.0001/0.1) = 1.581. Above
// 1 the roots are real and r1 and r2 are listed; defaults that bring m below 1 would change the
// expected names.
TEST_F(ScreenActionsTest, CopiedCoefficientsListOnlyWhatTheCircuitTakes) {
  struct Case {
    const char* name;
    // A pointer to member lets the table name a button without a form, and lets the loop recognise
    // the RL case by comparison.
    widgets::TRadioButton* app::TForm1::*circuit;
    QStringList names;
  };
  // Defaults: R = 100 Ω, L = 0,1 H, C = 100 µF, so m = 1,581 in RLC: the
  // roots, not alpha and beta.
  const Case cases[] = {
      {"RL", &app::TForm1::RadioButton_RL, {"Circuit", "R", "L", "E", "i0", "Constante L/R"}},
      {"RC", &app::TForm1::RadioButton_RC, {"Circuit", "R", "C", "E", "uc0", "Constante RC"}},
      {"RLC",
       &app::TForm1::RadioButton_RLC,
       {"Circuit", "R", "L", "C", "E", "uc0", "Coefficient m", "Pulsation Propre", "Racine r1",
        "Racine r2", "Constante C1", "Constante C2"}},
  };
  driver::ClickIndicator(form->RadioButton_RL);
  // Entered while RL is selected, the one case that lists i0. The 0,1 typed here has to come back
  // as 100 mA in the RL copy.
  driver::Apply(form->Edit_Valeur_i0, QStringLiteral("0,1"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    driver::ClickIndicator((*form).*c.circuit);
    actions->copyCoefficients->trigger();
    QStringList names;
    for (const QString& line : QApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts))
      names << line.section(u'\t', 0, 0);
    // Comparing whole lists catches a missing, an extra or a misplaced line alike.
    EXPECT_EQ(names, c.names);
    if (c.circuit == &app::TForm1::RadioButton_RL) {
      EXPECT_TRUE(QApplication::clipboard()->text().contains(u"i0\t100\tmA\n"));
    }
  }
}

TEST_F(ScreenActionsTest, ControlShiftESavesThePictureAtTheChosenScale) {
  next = {folder.filePath(QStringLiteral("écran x2.png")), 2, false};
  QTest::keyClick(form.get(), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].kind, ScreenActions::FileKind::Png);
  QImage saved;
  ASSERT_TRUE(saved.loadFromData(Contents(next.path), "PNG"));
  // The screen is 401 by 321 pixels, so scale 2 gives 802 by 642.
  EXPECT_EQ(saved.size(), QSize(802, 642));
  EXPECT_TRUE(recorder.errors.empty());
  // The next dialog opens where this file went.
  EXPECT_EQ(app::StartFolder(QStandardPaths::DocumentsLocation),
            QFileInfo(next.path).absolutePath());
}

TEST_F(ScreenActionsTest, ControlEExportsTheCurvesAsTheScreenShowsThem) {
  next = {folder.filePath(QStringLiteral("courbes.csv")), 1, false};
  QTest::keyClick(form.get(), Qt::Key_E, Qt::ControlModifier);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].kind, ScreenActions::FileKind::Csv);
  const QByteArray csv = Contents(next.path);
  EXPECT_EQ(csv, actions->CurvesCsv());
  // Every line ends in CR LF, and the comment lines, counted by their "# ", are taken off: 1
  // header + 401 columns = 402. A "# " inside another line would upset the count.
  EXPECT_EQ(csv.count("\r\n") - csv.count("# "), 402) << "a header and one line per screen column";
}

TEST_F(ScreenActionsTest, ShortcutsWorkFromAValueFieldWhoseOwnKeysTheyShare) {
  widgets::TEdit* field = form->Edit_Valeur_R;
  field->setFocus();
  // Without the focus the keys below would prove nothing about a field being edited.
  ASSERT_TRUE(field->hasFocus());
  next = {folder.filePath(QStringLiteral("depuis le champ.csv")), 1, false};
  // On X11 Ctrl+E is also a field's end of line, a binding the offscreen
  // platform does not have: here the test shows that a focused field lets
  // the shortcuts through and keeps its own keys.
  QTest::keyClick(field, Qt::Key_E, Qt::ControlModifier);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].kind, ScreenActions::FileKind::Csv);
  EXPECT_TRUE(QFileInfo::exists(next.path));
  // The field's other keys are its own.
  QTest::keyClick(field, Qt::Key_Home);
  QTest::keyClick(field, Qt::Key_5);
  // The field held 100; Home moves the caret to the front, so the 5 lands before it. Had Home been
  // lost with the caret at the end, the text would be 1005.
  EXPECT_EQ(field->Text(), u"5100");
}

TEST_F(ScreenActionsTest, SvgIsSavedWhole) {
  next = {folder.filePath(QStringLiteral("écran.svg")), 1, true};
  // Triggered directly because this item has no shortcut.
  actions->saveSvg->trigger();
  EXPECT_TRUE(Contents(next.path).startsWith("<?xml"));
}

struct FailingPath {
  const char* name;
  // A function rather than a string, because the temporary folder exists only once a test runs,
  // after this table is built.
  QString (*path)(const QTemporaryDir& folder);
  const char* reason;
};

// Failures that hold for root too, who ignores permission bits.
const FailingPath kFailingPaths[] = {
    {"parent_is_a_regular_file",
     [](const QTemporaryDir& d) { return d.filePath(QStringLiteral("fichier.txt/écran.png")); },
     "le chemin du dossier passe par un fichier"},
    {"name_is_an_existing_folder",
     [](const QTemporaryDir& d) { return d.filePath(QStringLiteral("dossier")); },
     "ce nom est celui d'un dossier"},
    {"folder_does_not_exist",
     [](const QTemporaryDir& d) { return d.filePath(QStringLiteral("absent/écran.png")); },
     "le dossier n'existe pas"},
    {"name_longer_than_the_file_system_stores",
     [](const QTemporaryDir& d) { return d.filePath(QString(150, QChar(0xE9)) + ".png"); },
     "le nom du fichier est trop long pour le système de fichiers"},
};

// The long name has 150 letters é of two bytes each in UTF-8: 300 bytes before the extension, over
// the 255 bytes common Linux file systems allow, though only 154 characters in all.
TEST_F(ScreenActionsTest, AFailedWriteShowsOneErrorAndLeavesNoFile) {
  for (const FailingPath& c : kFailingPaths) {
    QFile regular(folder.filePath(QStringLiteral("fichier.txt")));
    ASSERT_TRUE(regular.open(QIODevice::WriteOnly));
    regular.write("déjà là");
    regular.close();
    // mkpath also succeeds when the folder is already there, so the setup can be repeated for each
    // case.
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("dossier")));
    const QString before = app::StartFolder(QStandardPaths::PicturesLocation);
    // Listed after the setup, so a difference later can only come from the failed save.
    const QStringList filesBefore =
        QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    recorder.errors.clear();
    next = {c.path(folder), 4, true};
    actions->saveScreen->trigger();
    ASSERT_EQ(recorder.errors.size(), 1u) << c.name;
    EXPECT_EQ(recorder.errors[0].message, widgets::TApplication::ErrorText(app::WriteFailureText(
                                              next.path, QString::fromUtf8(c.reason))))
        << c.name;
    EXPECT_TRUE(recorder.errors[0].message.contains(QDir::toNativeSeparators(next.path))) << c.name;
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), filesBefore)
        << c.name << ": nothing written beside";
    EXPECT_EQ(Contents(regular.fileName()), "déjà là") << c.name;
    EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("dossier"))).isDir()) << c.name;
    // A failed save must not become the folder where the next dialog opens.
    EXPECT_EQ(app::StartFolder(QStandardPaths::PicturesLocation), before) << c.name;
  }
  recorder.errors.clear();
}

TEST_F(ScreenActionsTest, AWriteReplacesAnExistingFileWhole) {
  const QString path = folder.filePath(QStringLiteral("courbes.csv"));
  ASSERT_TRUE(app::WriteWholeFile(path, QByteArray(100000, 'x')).isEmpty());
  // The second content is much shorter on purpose: overwriting in place without truncating would
  // leave a tail of x after it. An empty result from WriteWholeFile means success.
  ASSERT_TRUE(app::WriteWholeFile(path, "court").isEmpty());
  EXPECT_EQ(Contents(path), "court");
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1) << "no temporary file left";
}

TEST_F(ScreenActionsTest, PrintingToAPdfFileWritesOnePage) {
  const QString path = folder.filePath(QStringLiteral("oscilloscope.pdf"));
  actions->choosePrinter = [&](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return true;
  };
  QTest::keyClick(form.get(), Qt::Key_P, Qt::ControlModifier);
  const QByteArray pdf = Contents(path);
  EXPECT_TRUE(pdf.startsWith("%PDF"));
  // The character after /Page matters: it keeps /Type /Pages, the PDF's page tree node, out of the
  // count.
  EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 1)
      << "one page";
  EXPECT_TRUE(recorder.errors.empty());
}

TEST_F(ScreenActionsTest, TheReportSaysWhetherItsPageStarted) {
  struct Case {
    const char* what;
    QString path;
    bool printed;
  };
  const Case cases[] = {
      {"a file it can open", folder.filePath(QStringLiteral("page.pdf")), true},
      {"a file in no folder", folder.filePath(QStringLiteral("absent/page.pdf")), false},
  };
  const scope::ScreenScene scene = scope::SceneOf(*form->Oscillo);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool printed = false;
    {
      // The writer lives only in this inner block, so it has finished with its file before the
      // checks below read it.
      QPdfWriter writer(c.path);
      printed = app::PrintReport(writer, scene, app::ReportText{});
    }
    EXPECT_EQ(printed, c.printed);
    ASSERT_EQ(QFileInfo::exists(c.path), c.printed);
    if (c.printed) {
      EXPECT_TRUE(Contents(c.path).startsWith("%PDF"));
    }
  }
}

TEST_F(ScreenActionsTest, ACancelledPrintChangesNothing) {
  actions->choosePrinter = [](QPrinter&) { return false; };
  const QStringList before = QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
  QTest::keyClick(form.get(), Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
  EXPECT_TRUE(recorder.errors.empty());
}

TEST_F(ScreenActionsTest, ACancelledDialogChangesNothing) {
  // Replaces the hook from SetUp; returning false stands for a cancelled dialog, and the choice is
  // left untouched.
  actions->chooseFile = [](ScreenActions::FileKind, const QString&, ScreenActions::SaveChoice&) {
    return false;
  };
  const QStringList before = QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
  actions->exportCsv->trigger();
  actions->saveScreen->trigger();
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
  EXPECT_TRUE(recorder.errors.empty());
}

}  // namespace
