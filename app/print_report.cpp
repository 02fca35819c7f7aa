/*
 * Draws one printed page, the report or the worksheet, with QPainter and runs the print dialog
 * that chooses between them. PrintReport opens the painter, takes the usable rectangle from
 * ReportArea and hands it to PaintReport or PaintWorksheet. Both work down the page: a painting
 * helper takes the top of its block and most return the top of the next. The height helpers
 * measure what goes below the picture before it is drawn, so their line counts and fonts must stay
 * in step with the painting helpers. Lengths are in device dots, which is why font metrics are
 * taken with the painter's device.
 */
#include "app/print_report.h"

#include <QComboBox>
#include <QDialog>
#include <QFontMetricsF>
#include <QFormLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRectF>
#include <algorithm>
#include <limits>
#include <numeric>

#include "app/tool_windows.h"
#include "scope/screen/screen_key.h"
#include "scope/screen/screen_render_scaled.h"
#include "widgets/fonts.h"

namespace app {

namespace {

// An A4 page in portrait leaves 180 mm between margins of 15 mm, so there this cap, not the page,
// limits the width.
constexpr qreal kMaxPictureWidthMm = 160;
constexpr qreal kMillimetresPerInch = 25.4;
// No printer prints to the very edge, and a page filed in a binder loses
// some of its left side: every margin is at least this.
constexpr qreal kLeastMarginMm = 15;

// The size is set in points, replacing the 12 given to InterfaceFont, so that text keeps its
// physical size whatever the resolution of the printer or PDF.
QFont PageFont(qreal points, bool bold = false) {
  QFont font = widgets::InterfaceFont(12, bold);
  font.setPointSizeF(points);
  return font;
}

// Draws one line of text at top, returns the top of the next.
qreal Line(QPainter& painter, qreal left, qreal top, const QString& text) {
  // Metrics made without the device would be those of the screen and would space the lines wrongly
  // on paper. drawText takes the baseline, hence the ascent added to top.
  const QFontMetricsF metrics(painter.font(), painter.device());
  painter.drawText(QPointF(left, top + metrics.ascent()), text);
  return top + metrics.lineSpacing();
}

constexpr qreal kInstructionsPoints = 11;

// The instructions wrapped to the page's width, then a blank line; nothing
// without instructions.
qreal PaintInstructions(QPainter& painter, const QRectF& area, qreal top, const QString& text) {
  // Instructions of spaces alone count as none: top comes back unchanged, without the blank line.
  if (text.trimmed().isEmpty()) return top;
  painter.setFont(PageFont(kInstructionsPoints));
  const QRectF room(area.left(), top, area.width(), area.bottom() - top);
  QRectF used;
  painter.drawText(room, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text.trimmed(), &used);
  // The page moves on by the height the wrapped text took, not by that of the room offered to it.
  return top + used.height() + QFontMetricsF(painter.font(), painter.device()).lineSpacing();
}

qreal PaintTitle(QPainter& painter, const QRectF& area, const ReportText& text) {
  qreal top = area.top();
  if (!text.title.isEmpty()) {
    // The student's own line (name, exercise) first, cut to the page's width.
    painter.setFont(PageFont(12, true));
    // Measured after the bold 12 point font is set, since the cut must be worked out in the font
    // that draws the line.
    const QFontMetricsF metrics(painter.font(), painter.device());
    top = Line(painter, area.left(), top,
               metrics.elidedText(text.title, Qt::ElideRight, area.width()));
  }
  painter.setFont(PageFont(14, true));
  top = Line(painter, area.left(), top, ReportHeading(text));
  painter.setFont(PageFont(10));
  const QLocale french(QLocale::French, QLocale::France);
  top = Line(painter, area.left(), top,
             QStringLiteral("Imprimé le %1")
                 .arg(french.toString(text.printedAt, QStringLiteral("d MMMM yyyy 'à' HH:mm"))));
  // The blank line has the height of the 10 point font still set on the painter.
  top += QFontMetricsF(painter.font(), painter.device()).lineSpacing();
  return PaintInstructions(painter, area, top, text.instructions);
}

// The picture as wide as the page allows, and no taller than maxHeight.
qreal PaintPicture(QPainter& painter, const QRectF& area, qreal top,
                   const scope::ScreenScene& scene, qreal maxHeight) {
  // At 600 dpi this is about 23.6 dots per mm, so the 160 mm cap comes to about 3780 dots.
  const qreal dotsPerMm = painter.device()->logicalDpiX() / kMillimetresPerInch;
  // The last bound turns the height limit into a width, keeping the scene's proportions: a scene
  // of 800 by 600 with maxHeight 3000 may be 4000 wide. An infinite maxHeight leaves the other two
  // bounds to decide.
  const qreal width = std::min(
      {area.width(), kMaxPictureWidthMm * dotsPerMm, maxHeight * scene.width / scene.height});
  const qreal scale = width / scene.width;
  // From here to restore() the painter works in the scene's own units, its origin at the picture's
  // top left corner. The callers go on in page dots, so the restore must stay.
  painter.save();
  painter.translate(area.left(), top);
  painter.scale(scale, scale);
  // The flag is set on a copy, as the scene belongs to the caller.
  scope::ScreenScene vector = scene;
  vector.analyticCurves = true;
  scope::PaintScreen(painter, vector, scope::PaperColours());
  // A pen of width 0 is cosmetic: the frame stays one dot wide and does not follow the painter's
  // scale.
  painter.setPen(QPen(Qt::black, 0));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(0, 0, scene.width, scene.height));
  painter.restore();
  return top + scene.height * scale;
}

// The key of the traces and the scales, in as many lines as the page's
// width needs.
scope::KeyLayout PageKey(QPainter& painter, const QRectF& area, const scope::ScreenScene& scene) {
  // PaintKey and KeyHeight both get their layout here, so the height reserved for the key is that
  // of the key drawn. A change of font must be made here and in PaintKey together.
  const QFontMetricsF metrics(PageFont(10), painter.device());
  return scope::LayOutKey(scope::KeyEntries(scene), metrics, area.width());
}

qreal PaintKey(QPainter& painter, const QRectF& area, qreal top, const scope::ScreenScene& scene) {
  painter.setFont(PageFont(10));
  const QFontMetricsF metrics(painter.font(), painter.device());
  // Half a line above the key and a whole one below it make the 1.5 lines that KeyHeight adds.
  top += metrics.lineSpacing() / 2;
  scope::ScreenLook look = scope::PaperColours();
  look.legendText = Qt::black;
  const scope::KeyLayout key = PageKey(painter, area, scene);
  scope::PaintKey(painter, key, metrics, QPointF(area.left(), top), look);
  // The coefficients and the table are written with the painter's current pen, so it is put back
  // to black after the key.
  painter.setPen(Qt::black);
  return top + key.height + metrics.lineSpacing();
}

// Splits the lines as PaintCoefficients does, empty ones skipped, and uses the same 10 point font;
// otherwise the room kept would differ from the room used.
qreal CoefficientsHeight(QPainter& painter, const QString& lines) {
  const QFontMetricsF metrics(PageFont(10), painter.device());
  return lines.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size() * metrics.lineSpacing();
}

qreal KeyHeight(QPainter& painter, const QRectF& area, const scope::ScreenScene& scene) {
  return 1.5 * QFontMetricsF(PageFont(10), painter.device()).lineSpacing() +
         PageKey(painter, area, scene).height;
}

constexpr qreal kMeasuresPoints = 9;

qreal MeasuresHeight(QPainter& painter, const ReportText& text) {
  if (text.measures.isEmpty()) return 0;
  const qreal line = QFontMetricsF(PageFont(kMeasuresPoints), painter.device()).lineSpacing();
  const qsizetype rows = text.measures.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size();
  // The two extra lines are the blank one and the title from PaintMeasuresTitle. The column titles
  // already count as a row: titles and four rows of values make 5 + 2 = 7 lines.
  return (rows + 2) * line;
}

// The measurements' title after a blank line; rows gets the table's cells,
// the column titles first.
qreal PaintMeasuresTitle(QPainter& painter, const QRectF& area, qreal top, const ReportText& text,
                         QList<QStringList>& rows) {
  top += QFontMetricsF(PageFont(kMeasuresPoints), painter.device()).lineSpacing();
  painter.setFont(PageFont(kMeasuresPoints, true));
  top = Line(painter, area.left(), top, text.measuresTitle);
  // Empty lines are dropped but empty cells are kept, so a blank value does not shift the cells
  // after it into the wrong column.
  for (const QString& line : text.measures.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
    rows << line.split(QLatin1Char('\t'));
  return top;
}

// A table wider than the area is drawn scaled down to the area's width, its
// text and its rules alike, so that no column runs off the page (a capture's
// column, with its fitted values and their uncertainties, made the table
// wider than an A4 page's width).
void FitTableToWidth(QPainter& painter, const QRectF& area, qreal top, qreal width) {
  // A table is shrunk, not stretched. The transform stays on the painter, so the caller must
  // save() before this call and restore() after the table.
  if (width <= area.width()) return;
  const qreal scale = area.width() / width;
  // Scales about the table's top left corner, which stays in place. With an area 4000 dots wide
  // and a table of 5000, the scale is 0.8 and the table's right edge lands on the area's. The
  // caller goes on using unscaled page coordinates.
  painter.translate(area.left(), top);
  painter.scale(scale, scale);
  painter.translate(-area.left(), -top);
}

// The measurements' title, then their table, each column as wide as its
// widest cell, the column titles in bold.
void PaintMeasures(QPainter& painter, const QRectF& area, qreal top, const ReportText& text) {
  const QFontMetricsF metrics(PageFont(kMeasuresPoints), painter.device());
  QList<QStringList> rows;
  top = PaintMeasuresTitle(painter, area, top, text, rows);
  QList<qreal> widths;
  const QFontMetricsF bold(PageFont(kMeasuresPoints, true), painter.device());
  for (qsizetype r = 0; r < rows.size(); ++r) {
    for (qsizetype c = 0; c < rows[r].size(); ++c) {
      // Rows may differ in length. Since c grows by one at a time, adding one width when it is
      // missing is enough, and the list ends as long as the longest row.
      if (widths.size() <= c) widths << 0;
      // The titles are measured in bold, as they are drawn; the regular font could make their
      // column too narrow.
      widths[c] = std::max(widths[c], (r == 0 ? bold : metrics).horizontalAdvance(rows[r][c]));
    }
  }
  const qreal gap = metrics.horizontalAdvance(QStringLiteral("MM"));
  painter.save();
  // Gaps lie only between columns, so three columns have two; the max keeps a table without
  // columns from counting minus one.
  FitTableToWidth(painter, area, top,
                  std::accumulate(widths.begin(), widths.end(), qreal(0)) +
                      gap * std::max<qsizetype>(widths.size() - 1, 0));
  for (qsizetype r = 0; r < rows.size(); ++r) {
    painter.setFont(PageFont(kMeasuresPoints, r == 0));
    qreal left = area.left();
    for (qsizetype c = 0; c < rows[r].size(); ++c) {
      painter.drawText(QPointF(left, top + metrics.ascent()), rows[r][c]);
      left += widths[c] + gap;
    }
    top += metrics.lineSpacing();
  }
  painter.restore();
}

qreal PaintCoefficients(QPainter& painter, const QRectF& area, qreal top, const QString& lines) {
  painter.setFont(PageFont(10));
  const QFontMetricsF metrics(painter.font(), painter.device());
  // The values start at a fixed column, 14 widths of "M" from the left, whatever the length of the
  // names.
  const qreal valueColumn = area.left() + metrics.horizontalAdvance(QStringLiteral("M")) * 14;
  for (const QString& line : lines.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    const QStringList fields = line.split(QLatin1Char('\t'));
    // value() gives an empty string for a field the line does not have, so a short line prints
    // what it holds. "R", "100" and "Ω" print as "R" and "100 Ω"; without a unit, trimmed() takes
    // off the space left at the end.
    painter.drawText(QPointF(area.left(), top + metrics.ascent()), fields.value(0));
    // A field the circuit's case leaves empty prints empty, without its unit.
    const QString value = fields.value(1).isEmpty()
                              ? QString()
                              : (fields.value(1) + u' ' + fields.value(2)).trimmed();
    painter.drawText(QPointF(valueColumn, top + metrics.ascent()), value);
    top += metrics.lineSpacing();
  }
  return top;
}

}  // namespace

QString ReportHeading(const ReportText& text) {
  return QStringLiteral("Veltrane : réponse du circuit %1 à un échelon").arg(text.circuit);
}

QString ReportTitle(const ReportText& text) {
  return text.title.isEmpty() ? ReportHeading(text) : text.title;
}

void PaintReport(QPainter& painter, const QRectF& area, const scope::ScreenScene& scene,
                 const ReportText& text) {
  painter.save();
  painter.setPen(Qt::black);
  qreal top = PaintTitle(painter, area, text);
  // With the measurements, the picture leaves room for everything below it.
  const qreal below = text.measures.isEmpty() ? 0
                                              : KeyHeight(painter, area, scene) +
                                                    CoefficientsHeight(painter, text.coefficients) +
                                                    MeasuresHeight(painter, text);
  // Without measurements the height starts as infinite, and without instructions it stays so: only
  // the width then bounds the picture. If the area ends at 6000, the title at 800 and 2200 are
  // needed below, the picture may be 3000 high.
  qreal pictureHeight =
      below > 0 ? area.bottom() - top - below : std::numeric_limits<qreal>::infinity();
  // Long instructions leave the picture what the page has left.
  if (!text.instructions.trimmed().isEmpty())
    pictureHeight = std::min(pictureHeight, area.bottom() - top - KeyHeight(painter, area, scene) -
                                                CoefficientsHeight(painter, text.coefficients) -
                                                MeasuresHeight(painter, text));
  top = PaintPicture(painter, area, top, scene, pictureHeight);
  top = PaintKey(painter, area, top, scene);
  top = PaintCoefficients(painter, area, top, text.coefficients);
  if (!text.measures.isEmpty()) PaintMeasures(painter, area, top, text);
  painter.restore();
}

namespace {

// The columns a student fills in: what is read on the screen, and the gap
// to the theory that it gives.
bool FilledByHand(const QString& columnTitle) {
  // The titles are compared whole, so they must match the first line of ReportText::measures
  // exactly; a column titled otherwise is printed with its values on the worksheet.
  return columnTitle == QStringLiteral("Lu sur l'écran") || columnTitle == QStringLiteral("Écart");
}

constexpr qreal kWorksheetRowLines = 1.8;  // room to write a number by hand
constexpr qreal kHandColumnMm = 32;

qreal WorksheetTableHeight(QPainter& painter, const ReportText& text) {
  if (text.measures.isEmpty()) return 0;
  const qreal line = QFontMetricsF(PageFont(kMeasuresPoints), painter.device()).lineSpacing();
  const qsizetype rows = text.measures.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size();
  // The blank line and the title keep their normal height, and each ruled row takes 1.8 lines: six
  // rows, titles included, need 2 + 10.8 = 12.8 lines.
  return 2 * line + rows * kWorksheetRowLines * line;
}

// The table in ruled cells, the hand-filled columns blank and wide enough
// to write in.
void PaintWorksheetTable(QPainter& painter, const QRectF& area, qreal top, const ReportText& text) {
  const QFontMetricsF metrics(PageFont(kMeasuresPoints), painter.device());
  const QFontMetricsF bold(PageFont(kMeasuresPoints, true), painter.device());
  QList<QStringList> rows;
  top = PaintMeasuresTitle(painter, area, top, text, rows);
  // front() below needs at least one row.
  if (rows.isEmpty()) return;
  // The title row sets the number of columns: cells beyond it are not drawn, and a row that is too
  // short gets blank cells.
  const QStringList& titles = rows.front();
  const qreal pad = metrics.horizontalAdvance(QStringLiteral("M")) / 2;
  const qreal handWidth = kHandColumnMm * painter.device()->logicalDpiX() / kMillimetresPerInch;
  QList<qreal> widths;
  for (qsizetype c = 0; c < titles.size(); ++c) {
    qreal width = bold.horizontalAdvance(titles[c]);
    // The values of a hand-filled column are not printed, so they do not count in its width: it is
    // 32 mm, or more if its title needs it, plus the padding.
    if (FilledByHand(titles[c])) {
      width = std::max(width, handWidth);
    } else {
      for (qsizetype r = 1; r < rows.size(); ++r)
        width = std::max(width, metrics.horizontalAdvance(rows[r].value(c)));
    }
    widths << width + 2 * pad;
  }
  const qreal rowHeight = kWorksheetRowLines * metrics.lineSpacing();
  painter.save();
  // The ruled cells touch and their widths include the padding, so no gaps are added as in
  // PaintMeasures.
  FitTableToWidth(painter, area, top, std::accumulate(widths.begin(), widths.end(), qreal(0)));
  painter.setPen(QPen(Qt::black, 0));
  for (qsizetype r = 0; r < rows.size(); ++r) {
    painter.setFont(PageFont(kMeasuresPoints, r == 0));
    qreal left = area.left();
    for (qsizetype c = 0; c < titles.size(); ++c) {
      const QRectF cell(left, top, widths[c], rowHeight);
      painter.drawRect(cell);
      // A hand-filled column still shows its title; below it only the cell's frame is drawn.
      if (r == 0 || !FilledByHand(titles[c]))
        painter.drawText(cell.adjusted(pad, 0, -pad, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         rows[r].value(c));
      left += widths[c];
    }
    top += rowHeight;
  }
  painter.restore();
}

}  // namespace

void PaintWorksheet(QPainter& painter, const QRectF& area, const scope::ScreenScene& scene,
                    const ReportText& text) {
  painter.save();
  painter.setPen(Qt::black);
  qreal top = area.top();
  painter.setFont(PageFont(14, true));
  // The same fallback words appear again on the next line, there with the circuit.
  const QString title = text.title.isEmpty() ? QStringLiteral("Feuille d'exercice") : text.title;
  top = Line(painter, area.left(), top,
             QFontMetricsF(painter.font(), painter.device())
                 .elidedText(title, Qt::ElideRight, area.width()));
  painter.setFont(PageFont(10));
  top = Line(painter, area.left(), top,
             QStringLiteral("Feuille d'exercice, circuit %1").arg(text.circuit));
  top += QFontMetricsF(painter.font(), painter.device()).lineSpacing() / 2;
  painter.setFont(PageFont(kInstructionsPoints));
  top = Line(painter, area.left(), top,
             QStringLiteral("Nom : ______________________________    Date : ______________"));
  top += QFontMetricsF(painter.font(), painter.device()).lineSpacing() / 2;
  top = PaintInstructions(painter, area, top, text.instructions);
  // The worksheet does not print the coefficients, so only the key and the table are reserved.
  // Unlike the report, it limits the picture's height even without a table.
  const qreal below = KeyHeight(painter, area, scene) + WorksheetTableHeight(painter, text);
  top = PaintPicture(painter, area, top, scene, area.bottom() - top - below);
  top = PaintKey(painter, area, top, scene);
  PaintWorksheetTable(painter, area, top, text);
  painter.restore();
}

QRectF ReportArea(const QPageLayout& layout, int dpi) {
  const QRectF paint = layout.paintRectPixels(dpi);
  const QRectF page = layout.fullRectPixels(dpi);
  // At 254 dpi the least margin is 150 dots. A page margin of 50 moves that side in by 100, and
  // one of 200 moves it by nothing.
  const qreal least = kLeastMarginMm * dpi / kMillimetresPerInch;
  // The painter's origin is the paint rectangle's corner; where a margin is
  // narrower than the least one, the area moves in by what it lacks.
  const qreal left = std::max(0.0, least - (paint.left() - page.left()));
  const qreal top = std::max(0.0, least - (paint.top() - page.top()));
  const qreal right = std::max(0.0, least - (page.right() - paint.right()));
  const qreal bottom = std::max(0.0, least - (page.bottom() - paint.bottom()));
  // Left and top are counted from the paint rectangle's corner, not the sheet's, so they hold only
  // what was added to the margins.
  return QRectF(left, top, paint.width() - left - right, paint.height() - top - bottom);
}

// The dialog keeps a pointer to the printer, so printer_ must be built first; the order of the
// members in the class ensures it.
PrintChoice::PrintChoice(QWidget* parent)
    : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)),
      dialog_(new QPrintDialog(printer_.get(), parent)) {
  dialog_->setWindowTitle(QStringLiteral("Imprimer"));
  // The title line, on a tab of its own in Qt's print dialog.
  auto* page = new QWidget;
  page->setWindowTitle(QStringLiteral("Titre"));
  auto* form = new QFormLayout(page);
  titleLine_ = new QLineEdit(page);
  titleLine_->setPlaceholderText(QStringLiteral("Par exemple le nom de l'élève et l'exercice"));
  titleLine_->setAccessibleName(QStringLiteral("Titre"));
  form->addRow(QStringLiteral("&Titre :"), titleLine_);
  pageChoice_ = new QComboBox(page);
  // Worksheet() tells the pages apart by index, 0 for the report and 1 for the worksheet, so the
  // order of these entries matters.
  pageChoice_->addItems({QStringLiteral("Compte rendu"), QStringLiteral("Feuille d'exercice")});
  pageChoice_->setAccessibleName(QStringLiteral("Page imprimée"));
  form->addRow(QStringLiteral("&Page :"), pageChoice_);
  dialog_->setOptionTabs({page});
}

// The body runs before the members are destroyed, so the printer is still there while the dialog
// goes. If the parent has already deleted the dialog, the QPointer is null and delete does
// nothing.
PrintChoice::~PrintChoice() { delete dialog_.data(); }

bool PrintChoice::Choose(const QString& pdfPath, QString& title) {
  if (QPrinterInfo::availablePrinters().isEmpty()) {
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(pdfPath);
  }
  // Set again at each call, so margins changed in the dialog last for that print only.
  printer_->setPageMargins(
      QMarginsF(kLeastMarginMm, kLeastMarginMm, kLeastMarginMm, kLeastMarginMm),
      QPageLayout::Millimeter);
  // titleLine_ is a plain pointer into the dialog, so this test must come before its use.
  if (!dialog_) return false;
  titleLine_->setText(title);
  ForgetStaleFocusLink(*dialog_);
  // On a cancel, title keeps the caller's text; it is replaced only when the user prints.
  if (dialog_->exec() != QDialog::Accepted) return false;
  title = titleLine_->text().trimmed();
  return true;
}

bool PrintChoice::Worksheet() const { return pageChoice_ && pageChoice_->currentIndex() == 1; }

bool PrintReport(QPagedPaintDevice& device, const scope::ScreenScene& scene,
                 const ReportText& text) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  // Read from the device once the painter has begun, so that the area follows the page and
  // resolution it paints with.
  const QRectF area = ReportArea(device.pageLayout(), device.logicalDpiX());
  if (text.worksheet) {
    PaintWorksheet(painter, area, scene, text);
  } else {
    PaintReport(painter, area, scene, text);
  }
  // The painter is ended here rather than by its destructor, so that the caller gets the result of
  // end().
  return painter.end();
}

}  // namespace app
