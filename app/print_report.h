#pragma once

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

#include "scope/screen/screen_scene.h"

class QPageLayout;
class QPagedPaintDevice;
class QLineEdit;
class QPainter;
class QComboBox;
class QPrintDialog;
class QPrinter;
class QRectF;
class QWidget;

namespace app {

/// What one printed page holds besides the picture.
struct ReportText {
  QString title;         ///< the user's title line ("Titre"), or empty
  QString circuit;       ///< "RL", "RC" or "RLC"
  QString coefficients;  ///< lines "name<TAB>value<TAB>unit"
  QDateTime printedAt;
  /// The measurements window's table while it is open: a title, then lines
  /// of tab-separated cells, the column titles first; empty otherwise.
  QString measuresTitle;
  QString measures;
  /// The exercise's instructions ("Consigne"), printed under the heading;
  /// empty when there are none.
  QString instructions;
  /// The "Feuille d'exercice" instead of the report (PaintWorksheet).
  bool worksheet = false;
};

/// The page's heading: "Veltrane : réponse du circuit RC à un échelon".
QString ReportHeading(const ReportText& text);

/// The document's title (a PDF's Title): the user's title line, or the
/// heading when none was typed.
QString ReportTitle(const ReportText& text);

/// Lays out the page in the painter's coordinates inside area: the user's
/// title line when there is one, a title with the circuit and the date, the
/// screen's picture on white as vector drawing, the key of the shown traces
/// and the scales in as many lines as the width needs, then the values and
/// coefficients in
/// two columns, and the measurements' table when there is one (the picture
/// then made small enough for the page to hold it).
void PaintReport(QPainter& painter, const QRectF& area, const scope::ScreenScene& scene,
                 const ReportText& text);

/// Lays out the worksheet a class fills in by hand: the exercise's title
/// (or "Feuille d'exercice"), lines for the student's name and the date,
/// the instructions, the screen's picture with its key, and the
/// measurements' table with its "Lu sur l'écran" and "Écart" columns left
/// blank, in ruled cells to write in.
void PaintWorksheet(QPainter& painter, const QRectF& area, const scope::ScreenScene& scene,
                    const ReportText& text);

/// Where a page of that layout is painted, in the painter's coordinates of
/// a device of that resolution: the paint rectangle, moved in where a
/// margin is narrower than 15 mm.
QRectF ReportArea(const QPageLayout& layout, int dpi);

/// The print dialog with its printer, made on the first print and shown
/// again at the next ones, as the save dialogs are: a new Qt print dialog
/// at each print left its widgets' icons and styles behind in Qt's caches.
/// The printer keeps what the user chose in it for the session.
class PrintChoice {
 public:
  explicit PrintChoice(QWidget* parent);
  ~PrintChoice();
  PrintChoice(const PrintChoice&) = delete;
  PrintChoice& operator=(const PrintChoice&) = delete;

  QPrinter& Printer() { return *printer_; }

  /// Shows the dialog, with margins of 15 mm and a tab "Titre" asking for
  /// the title line (title is its start text and, when the user prints, the
  /// line typed); where no printer is installed, it offers a PDF file at
  /// pdfPath. False when the user cancels.
  bool Choose(const QString& pdfPath, QString& title);

  /// The page chosen on the "Titre" tab: the report ("Compte rendu") or the
  /// worksheet ("Feuille d'exercice"); the report at first.
  bool Worksheet() const;

 private:
  std::unique_ptr<QPrinter> printer_;
  /// A child of the parent, which may delete it first; deleted before the
  /// printer it works on.
  QPointer<QPrintDialog> dialog_;
  QLineEdit* titleLine_ = nullptr;
  QComboBox* pageChoice_ = nullptr;
};

/// Prints the report as the one page of a printer or PDF writer; false when
/// the device does not start a page (a printer gone, a file not opened).
[[nodiscard]] bool PrintReport(QPagedPaintDevice& device, const scope::ScreenScene& scene,
                               const ReportText& text);

}  // namespace app
