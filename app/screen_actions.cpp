/*
 * Builds the commands of the oscilloscope screen (copy, save, export, print, measure, focus) and
 * hangs them both on the screen's context menu and on the main window, where their shortcuts work.
 * A file command goes through SaveFile, which asks for a path, has the bytes made and hands them
 * to SaveOrReport. Printing first collects a ReportText and a scene, then paints either straight
 * to the printer or into a PDF held in memory that ends in the same SaveOrReport. The contents
 * come from the form's controls and the globals scope::Scope and model::Circuit, read when a
 * command runs.
 */
#include "app/screen_actions.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPrinter>

#include "app/capture_actions.h"
#include "app/export_dialogs.h"
#include "app/export_folder.h"
#include "app/form1.h"
#include "app/measures_window.h"
#include "app/open_file.h"
#include "app/print_report.h"
#include "app/safe_write.h"
#include "app/teaching_actions.h"
#include "app/tool_windows.h"
#include "model/coefficients_text.h"
#include "model/curves_csv.h"
#include "scope/form_oscillo.h"
#include "scope/screen/screen_export.h"
#include "scope/screen/screen_scene.h"
#include "scope/teaching/screen_tools.h"
#include "widgets/announcements.h"
#include "widgets/application.h"

namespace app {

namespace {

// RLC is also the answer when neither the RL nor the RC button is checked, so callers always get a
// valid kind.
model::CircuitKind SelectedCircuit(const TForm1& form) {
  if (form.RadioButton_RL->Checked()) return model::CircuitKind::RL;
  if (form.RadioButton_RC->Checked()) return model::CircuitKind::RC;
  return model::CircuitKind::RLC;
}

}  // namespace

ScreenActions::ScreenActions(TForm1& form)
    : QObject(&form), chooseFile(ChooseFileInDialog(&form)), form_(form) {
  copyScreen =
      AddAction(QStringLiteral("Copier l'écran"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
                &ScreenActions::CopyScreen);
  // Ctrl+S saves the exercise, as it saves the document everywhere; the
  // screen's picture takes a key that no desktop's convention claims.
  saveScreen =
      AddAction(QStringLiteral("Enregistrer l'écran…"),
                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E), &ScreenActions::SaveScreen);
  // The empty key sequence means no shortcut: the command is reached through the menu.
  saveSvg = AddAction(QStringLiteral("Enregistrer en SVG…"), {}, &ScreenActions::SaveSvg);
  exportCsv = AddAction(QStringLiteral("Exporter les courbes (CSV)…"),
                        QKeySequence(Qt::CTRL | Qt::Key_E), &ScreenActions::ExportCsv);
  copyCoefficients =
      AddAction(QStringLiteral("Copier les coefficients"), {}, &ScreenActions::CopyCoefficients);
  print = AddAction(QStringLiteral("Imprimer…"), QKeySequence(Qt::CTRL | Qt::Key_P),
                    &ScreenActions::Print);
  focusScreen = AddAction(QStringLiteral("Aller à l'écran"), QKeySequence(Qt::Key_F6),
                          &ScreenActions::FocusScreen);
  // Not made with AddAction, because a check box must follow toggled, which also fires when code
  // changes the state, and not triggered, which fires only on the user's action.
  measureCursors = new QAction(QStringLiteral("Curseurs de mesure"), this);
  measureCursors->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K));
  measureCursors->setCheckable(true);
  scope::ScreenTools* tools = form.Oscillo->Tools;
  // The two connections form a loop that ends by itself: setChecked with the state the action
  // already has emits no toggled, so SetCursorsOn is not called again.
  connect(measureCursors, &QAction::toggled, tools, &scope::ScreenTools::SetCursorsOn);
  // Placing the cursors from elsewhere turns them on: the box follows.
  connect(tools, &scope::ScreenTools::cursorsChanged, measureCursors,
          [this, tools] { measureCursors->setChecked(tools->Cursors().on); });
  measures = AddAction(QStringLiteral("Mesures…"), QKeySequence(Qt::CTRL | Qt::Key_M),
                       &ScreenActions::OpenMeasures);
  auto* separator = new QAction(this);
  separator->setSeparator(true);

  widgets::TPaintBox* screen = form.Oscillo->PaintBox1;
  screen->setContextMenuPolicy(Qt::ActionsContextMenu);
  // The order of this list is the order of the menu. ProjectorView shows the same list of actions
  // for its own menu, so an entry added here appears there too. The separator is for the menu
  // alone and is not given to the form.
  screen->addActions({copyScreen, saveScreen, saveSvg, exportCsv, copyCoefficients, print,
                      separator, focusScreen, measureCursors, measures});
  // On the main window too, so the shortcuts work wherever the focus is.
  form.addActions({copyScreen, saveScreen, saveSvg, exportCsv, copyCoefficients, print, focusScreen,
                   measureCursors, measures});
  // OpenMeasures finds the CaptureActions object again with findChild on the form, so it has to be
  // made here and stay below the form.
  new TeachingActions(form, *screen);
  new CaptureActions(form, *screen);
  // Only the line edits that exist at this point get the filter; one created later would keep the
  // keys it claims for itself.
  for (QLineEdit* field : form.findChildren<QLineEdit*>()) field->installEventFilter(this);
}

// A focused line edit may claim a key as its own editing key before the shortcuts see it.
// Returning true hides that question from the field. Ctrl+E, for instance, matches exportCsv, so
// the export runs even while a field is being edited; a key that matches no action returns false
// and the field treats it as usual.
bool ScreenActions::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ShortcutOverride) return QObject::eventFilter(watched, event);
  // Left unaccepted, the key goes on to the window's shortcuts.
  const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
  // The form's actions are read at each key press, so those added after construction count as
  // well.
  for (const QAction* action : form_.actions())
    if (action->shortcuts().contains(pressed)) return true;
  return false;
}

// With the focus in a field, a first F6 moves it to the screen; a second F6 has the description
// spoken.
void ScreenActions::FocusScreen() {
  widgets::TPaintBox* screen = form_.Oscillo->PaintBox1;
  // On the screen already, it is said again whole, the cursors' read-out
  // with it: a cursor step says only what it changed.
  if (screen->hasFocus())
    widgets::SpeakNotice(screen, form_.Oscillo->ScreenDescription());
  else
    screen->setFocus(Qt::ShortcutFocusReason);
}

QAction* ScreenActions::AddAction(const QString& text, const QKeySequence& shortcut,
                                  void (ScreenActions::*run)()) {
  auto* action = new QAction(text, this);
  action->setShortcut(shortcut);
  connect(action, &QAction::triggered, this,
          [this, run] { widgets::Application().Guard([&] { (this->*run)(); }); });
  return action;
}

void ScreenActions::CopyScreen() {
  const scope::TFormOscillo& oscillo = *form_.Oscillo;
  QApplication::clipboard()->setImage(
      scope::ShownPicture(oscillo, oscillo.PaintBox1->devicePixelRatioF()));
}

// The contents function runs only after the user has confirmed, since it needs the choice, and a
// cancelled dialog encodes nothing. A missing chooser counts as a cancel. An empty optional means
// the encoding failed, which is reported without touching the file.
void ScreenActions::SaveFile(
    FileKind kind, QStandardPaths::StandardLocation folder,
    const std::function<std::optional<QByteArray>(const SaveChoice&)>& contents) {
  SaveChoice choice;
  if (!chooseFile || !chooseFile(kind, StartFolder(folder), choice)) return;
  const std::optional<QByteArray> bytes = contents(choice);
  if (!bytes) {
    widgets::Application().ShowException(
        WriteFailureText(choice.path, QStringLiteral("le codage du fichier a échoué")));
    return;
  }
  SaveOrReport(choice.path, *bytes);
}

void ScreenActions::SaveScreen() {
  SaveFile(FileKind::Png, QStandardPaths::PicturesLocation, [this](const SaveChoice& choice) {
    return scope::PngBytes(
        scope::SavedPicture(*form_.Oscillo, choice.scale, choice.paper, choice.key));
  });
}

void ScreenActions::SaveSvg() {
  SaveFile(FileKind::Svg, QStandardPaths::PicturesLocation, [this](const SaveChoice& choice) {
    QByteArray svg =
        scope::SvgBytes(scope::SceneOf(*form_.Oscillo),
                        choice.paper ? scope::PaperColours() : scope::ScreenColours(), choice.key);
    // An empty result becomes nullopt, so SaveFile reports a failed encoding instead of replacing
    // a file with zero bytes.
    return svg.isEmpty() ? std::nullopt : std::optional<QByteArray>(std::move(svg));
  });
}

QByteArray ScreenActions::CurvesCsv(model::CsvForm form) const {
  const scope::OscilloState& state = scope::Scope;
  const model::CsvScopeSettings settings{
      .timeBase = state.Texte_TempsDiv.toStdString(),
      .timeBaseCalibrated = state.Texte_TempsDiv_Calibre.toStdString(),
      .volts = state.Texte_VoltsDiv.toStdString(),
      .voltsCalibrated = state.Texte_VoltsDiv_Calibre.toStdString(),
      .vernierTension = state.Vernier_Tension,
      .probe = state.Gain_Sonde,
  };
  const std::string text =
      model::CurvesCsv(model::WithExactCoefficients(model::Circuit), SelectedCircuit(form_),
                       form_.Oscillo->ColumnTiming(), settings, form);
  // The size is passed explicitly and the bytes are copied, so the array outlives the local
  // string.
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

void ScreenActions::ExportCsv() {
  SaveFile(FileKind::Csv, QStandardPaths::DocumentsLocation,
           [this](const SaveChoice& choice) { return CurvesCsv(choice.csvForm); });
}

// Takes the coefficients as the form's fields show them, for both the clipboard and the printed
// report, so the two agree with the window.
QString ScreenActions::CoefficientsText() const {
  const TForm1& f = form_;
  const auto text = [](const widgets::TEdit* edit) { return edit->Text().toStdString(); };
  // The values are matched by position and are all strings: a swapped pair would still compile and
  // put a figure under the wrong name.
  const model::ReadoutTexts fields{text(f.Edit_LsurR),        text(f.Edit_RC),
                                   text(f.Edit_Coeff_m),      text(f.Edit_Coeff_w0),
                                   text(f.Edit_Racine_r1),    text(f.Edit_Racine_r2),
                                   text(f.Edit_Alpha),        text(f.Edit_Beta),
                                   text(f.Edit_Constante_C1), text(f.Edit_Constante_C2)};
  return QString::fromStdString(
      model::CoefficientsText(model::Circuit, SelectedCircuit(form_), fields));
}

void ScreenActions::OpenMeasures() {
  // Made on first use: closed at start, the program holds no such window.
  if (!measuresWindow_) {
    measuresWindow_ = new MeasuresWindow(form_);
    form_.findChild<CaptureActions*>()->Opener().AcceptDrops(*measuresWindow_);
  }
  ShowToolWindow(form_, *measuresWindow_);
}

void ScreenActions::CopyCoefficients() { QApplication::clipboard()->setText(CoefficientsText()); }

// The measurements are filled in only while their window is visible; otherwise they stay empty,
// which Print tests for the worksheet.
ReportText ScreenActions::Report() const {
  ReportText text;
  text.circuit = QString::fromLatin1(model::CircuitName(SelectedCircuit(form_)));
  text.coefficients = CoefficientsText();
  text.printedAt = QDateTime::currentDateTime();
  if (measuresWindow_ && measuresWindow_->isVisible()) {
    text.measuresTitle = measuresWindow_->Title();
    text.measures = measuresWindow_->TableText();
  }
  return text;
}

void ScreenActions::Print() {
  // The texts, the time and the scene are taken before the print dialog opens, so the report shows
  // the moment of the command.
  ReportText text = Report();
  const scope::ScreenScene scene = scope::SceneOf(*form_.Oscillo);
  if (!printChoice_) printChoice_ = std::make_unique<PrintChoice>(&form_);
  QPrinter& printer = printChoice_->Printer();
  const QString pdfPath = QDir(StartFolder(QStandardPaths::DocumentsLocation))
                              .filePath(QStringLiteral("oscilloscope.pdf"));
  // When choosePrinter is set it replaces the dialog, and printWorksheet then keeps the value it
  // already had instead of taking the dialog's.
  const bool chosen =
      choosePrinter ? choosePrinter(printer) : printChoice_->Choose(pdfPath, printTitle);
  if (!chosen) return;
  text.title = printTitle;
  text.instructions = printInstructions;
  if (!choosePrinter) printWorksheet = printChoice_->Worksheet();
  text.worksheet = printWorksheet;
  // The worksheet holds the measurements' table: their window opens for it.
  if (text.worksheet && text.measures.isEmpty()) {
    OpenMeasures();
    text.measuresTitle = measuresWindow_->Title();
    text.measures = measuresWindow_->TableText();
  }
  const auto failed = [](const QString& where) {
    widgets::Application().ShowException(
        QStringLiteral("Impossible d'imprimer : la page n'a pas pu être commencée sur « %1 ».")
            .arg(where));
  };
  // Paper is painted directly; only the PDF format takes the detour through memory below.
  if (printer.outputFormat() != QPrinter::PdfFormat) {
    if (!PrintReport(printer, scene, text)) failed(printer.printerName());
    return;
  }
  const QString path = printer.outputFileName();
  // A PDF file is written whole or not at all, like every other file.
  QByteArray pdf;
  QBuffer buffer(&pdf);
  buffer.open(QIODevice::WriteOnly);
  {
    // The writer has its own block so that it is finished with the buffer before the bytes are
    // saved. It takes the printer's resolution and page layout, without which it would use its own
    // defaults and not the page that was chosen.
    QPdfWriter writer(&buffer);
    writer.setResolution(printer.resolution());
    writer.setPageLayout(printer.pageLayout());
    writer.setTitle(ReportTitle(text));
    writer.setCreator(QStringLiteral("Veltrane"));
    if (!PrintReport(writer, scene, text)) {
      // Returning here leaves a file already at that path as it was, since nothing has been
      // written to it yet.
      failed(QDir::toNativeSeparators(path));
      return;
    }
  }
  SaveOrReport(path, pdf);
}

}  // namespace app
