#pragma once

#include <QObject>
#include <QStandardPaths>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "app/print_report.h"
#include "app/save_choice.h"

class QAction;
class QPrinter;

namespace app {

class TForm1;
class MeasuresWindow;

/// Results out of the window: the oscilloscope screen's context menu, whose
/// actions are also shortcuts of the main window. Each takes what it needs
/// from the state and the controls as they stand; files are written whole
/// or not at all, a failure shows one error box.
class ScreenActions : public QObject {
  Q_OBJECT

 public:
  using SaveChoice = app::SaveChoice;
  using FileKind = app::FileKind;
  using FileChooser = app::FileChooser;
  /// Asks which printer (or PDF file) to use; false when the user cancels.
  using PrinterChooser = std::function<bool(QPrinter& printer)>;

  /// Adds the actions to the screen's context menu and to the main window.
  explicit ScreenActions(TForm1& form);

  QAction* copyScreen;
  QAction* saveScreen;
  QAction* saveSvg;
  QAction* exportCsv;
  QAction* copyCoefficients;
  QAction* print;
  /// The screen's own tools, after a separator in its menu.
  QAction* focusScreen;
  QAction* measureCursors;  ///< checkable, follows the cursors' state
  /// Opens the tool window "Mesures".
  QAction* measures;

  /// The dialogs, replaceable so that tests choose without a modal window.
  /// No printer chooser: the print dialog.
  FileChooser chooseFile;
  PrinterChooser choosePrinter;
  /// The title line of the printed page ("Titre" in the print dialog),
  /// kept for the next print of the session.
  QString printTitle;
  /// The exercise's instructions, printed under the page's heading.
  QString printInstructions;
  /// Whether the print gives the worksheet ("Feuille d'exercice") rather
  /// than the report, as last chosen in the print dialog.
  bool printWorksheet = false;

  void CopyScreen();
  void SaveScreen();
  void SaveSvg();
  void ExportCsv();
  void CopyCoefficients();
  void Print();
  /// Moves the focus to the oscilloscope screen.
  void FocusScreen();
  void OpenMeasures();

  /// The measurements window, or nullptr before it was first opened.
  MeasuresWindow* Measures() const { return measuresWindow_; }

  /// What the printed page holds besides the picture: the circuit, the
  /// coefficients, the channels' captions, and the measurements' table
  /// while their window is open.
  ReportText Report() const;

  /// The coefficients text of the circuit and the read-out as shown.
  QString CoefficientsText() const;
  /// The CSV file of the curves as the screen's time base shows them, in
  /// the table's form.
  QByteArray CurvesCsv(model::CsvForm form = model::CsvForm::French) const;

 protected:
  /// The shortcuts are the main window's wherever the focus is: a field's
  /// own key binding (Ctrl+E, end of line, on X11) gives way to every
  /// shortcut of the window's actions, whoever added them.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QAction* AddAction(const QString& text, const QKeySequence& shortcut,
                     void (ScreenActions::*run)());
  /// contents gives none when the file cannot be encoded.
  void SaveFile(FileKind kind, QStandardPaths::StandardLocation folder,
                const std::function<std::optional<QByteArray>(const SaveChoice&)>& contents);

  TForm1& form_;
  MeasuresWindow* measuresWindow_ = nullptr;
  std::unique_ptr<PrintChoice> printChoice_;  ///< made on the first print
};

}  // namespace app
