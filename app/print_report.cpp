#include "app/print_report.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QDialog>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRectF>
#include <algorithm>
#include <limits>

#include "scope/screen_render_scaled.h"
#include "widgets/fonts.h"

namespace app {

namespace {

constexpr qreal kMaxPictureWidthMm = 160;
constexpr qreal kMillimetresPerInch = 25.4;

QFont PageFont(qreal points, bool bold = false) {
  QFont font = widgets::InterfaceFont(12, bold);
  font.setPointSizeF(points);
  return font;
}

// Draws one line of text at top, returns the top of the next.
qreal Line(QPainter& painter, qreal left, qreal top, const QString& text) {
  const QFontMetricsF metrics(painter.font(), painter.device());
  painter.drawText(QPointF(left, top + metrics.ascent()), text);
  return top + metrics.lineSpacing();
}

qreal PaintTitle(QPainter& painter, const QRectF& area, const ReportText& text) {
  painter.setFont(PageFont(14, true));
  qreal top =
      Line(painter, area.left(), area.top(),
           QStringLiteral("Veltrane : réponse du circuit %1 à un échelon").arg(text.circuit));
  painter.setFont(PageFont(10));
  const QLocale french(QLocale::French, QLocale::France);
  top = Line(painter, area.left(), top,
             QStringLiteral("Imprimé le %1")
                 .arg(french.toString(text.printedAt, QStringLiteral("d MMMM yyyy 'à' HH:mm"))));
  return top + QFontMetricsF(painter.font(), painter.device()).lineSpacing();
}

// The picture as wide as the page allows, and no taller than maxHeight.
qreal PaintPicture(QPainter& painter, const QRectF& area, qreal top,
                   const scope::ScreenScene& scene, qreal maxHeight) {
  const qreal dotsPerMm = painter.device()->logicalDpiX() / kMillimetresPerInch;
  const qreal width = std::min({area.width(), kMaxPictureWidthMm * dotsPerMm,
                                maxHeight * scene.width / scene.height});
  const qreal scale = width / scene.width;
  painter.save();
  painter.translate(area.left(), top);
  painter.scale(scale, scale);
  scope::PaintScreen(painter, scene, scope::PaperColours());
  painter.setPen(QPen(Qt::black, 0));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(0, 0, scene.width, scene.height));
  painter.restore();
  return top + scene.height * scale;
}

qreal PaintKey(QPainter& painter, const QRectF& area, qreal top, const scope::ScreenScene& scene,
               const ReportText& text) {
  painter.setFont(PageFont(10));
  const QFontMetricsF metrics(painter.font(), painter.device());
  top += metrics.lineSpacing() / 2;
  const scope::ScreenLook look = scope::PaperColours();
  qreal left = area.left();
  const qreal sample = metrics.horizontalAdvance(QStringLiteral("MMM"));
  for (int channel = 0; channel < scope::kChannelCount; ++channel) {
    if (!scene.settings.checked[channel] || channel >= text.channels.size()) continue;
    const QString& caption = text.channels[channel];
    const qreal middle = top + metrics.ascent() - metrics.xHeight() / 2;
    painter.setPen(QPen(look.traces[channel], metrics.height() / 6));
    painter.drawLine(QPointF(left, middle), QPointF(left + sample, middle));
    painter.setPen(Qt::black);
    painter.drawText(QPointF(left + sample * 1.3, top + metrics.ascent()), caption);
    left += sample * 1.3 + metrics.horizontalAdvance(caption) + sample;
  }
  return top + 2 * metrics.lineSpacing();
}

qreal CoefficientsHeight(QPainter& painter, const QString& lines) {
  const QFontMetricsF metrics(PageFont(10), painter.device());
  return lines.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size() * metrics.lineSpacing();
}

qreal KeyHeight(QPainter& painter) {
  return 2.5 * QFontMetricsF(PageFont(10), painter.device()).lineSpacing();
}

constexpr qreal kMeasuresPoints = 9;

qreal MeasuresHeight(QPainter& painter, const ReportText& text) {
  if (text.measures.isEmpty()) return 0;
  const qreal line = QFontMetricsF(PageFont(kMeasuresPoints), painter.device()).lineSpacing();
  const qsizetype rows = text.measures.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size();
  return (rows + 2) * line;
}

// The measurements' title, then their table, each column as wide as its
// widest cell, the column titles in bold.
void PaintMeasures(QPainter& painter, const QRectF& area, qreal top, const ReportText& text) {
  QFont font = PageFont(kMeasuresPoints);
  const QFontMetricsF metrics(font, painter.device());
  top += metrics.lineSpacing();
  painter.setFont(PageFont(kMeasuresPoints, true));
  top = Line(painter, area.left(), top, text.measuresTitle);
  QList<QStringList> rows;
  for (const QString& line : text.measures.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
    rows << line.split(QLatin1Char('\t'));
  QList<qreal> widths;
  const QFontMetricsF bold(PageFont(kMeasuresPoints, true), painter.device());
  for (qsizetype r = 0; r < rows.size(); ++r) {
    for (qsizetype c = 0; c < rows[r].size(); ++c) {
      if (widths.size() <= c) widths << 0;
      widths[c] = std::max(widths[c], (r == 0 ? bold : metrics).horizontalAdvance(rows[r][c]));
    }
  }
  const qreal gap = metrics.horizontalAdvance(QStringLiteral("MM"));
  for (qsizetype r = 0; r < rows.size(); ++r) {
    painter.setFont(PageFont(kMeasuresPoints, r == 0));
    qreal left = area.left();
    for (qsizetype c = 0; c < rows[r].size(); ++c) {
      painter.drawText(QPointF(left, top + metrics.ascent()), rows[r][c]);
      left += widths[c] + gap;
    }
    top += metrics.lineSpacing();
  }
}

qreal PaintCoefficients(QPainter& painter, const QRectF& area, qreal top, const QString& lines) {
  painter.setFont(PageFont(10));
  const QFontMetricsF metrics(painter.font(), painter.device());
  const qreal valueColumn = area.left() + metrics.horizontalAdvance(QStringLiteral("M")) * 14;
  for (const QString& line : lines.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    const QStringList fields = line.split(QLatin1Char('\t'));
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

void PaintReport(QPainter& painter, const QRectF& area, const scope::ScreenScene& scene,
                 const ReportText& text) {
  painter.save();
  painter.setPen(Qt::black);
  qreal top = PaintTitle(painter, area, text);
  // With the measurements, the picture leaves room for everything below it.
  const qreal below = text.measures.isEmpty() ? 0
                                              : KeyHeight(painter) +
                                                    CoefficientsHeight(painter, text.coefficients) +
                                                    MeasuresHeight(painter, text);
  const qreal pictureHeight =
      below > 0 ? area.bottom() - top - below : std::numeric_limits<qreal>::infinity();
  top = PaintPicture(painter, area, top, scene, pictureHeight);
  top = PaintKey(painter, area, top, scene, text);
  top = PaintCoefficients(painter, area, top, text.coefficients);
  if (!text.measures.isEmpty()) PaintMeasures(painter, area, top, text);
  painter.restore();
}

bool ChoosePrinterInDialog(QPrinter& printer, QWidget* parent, const QString& pdfPath) {
  if (QPrinterInfo::availablePrinters().isEmpty()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath);
  }
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(QStringLiteral("Imprimer"));
  return dialog.exec() == QDialog::Accepted;
}

bool PrintReport(QPagedPaintDevice& device, const scope::ScreenScene& scene,
                 const ReportText& text) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  const QRect paint = device.pageLayout().paintRectPixels(device.logicalDpiX());
  PaintReport(painter, QRectF(0, 0, paint.width(), paint.height()), scene, text);
  return painter.end();
}

}  // namespace app
