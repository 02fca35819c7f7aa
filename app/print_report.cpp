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

qreal PaintPicture(QPainter& painter, const QRectF& area, qreal top,
                   const scope::ScreenScene& scene) {
  const qreal dotsPerMm = painter.device()->logicalDpiX() / kMillimetresPerInch;
  const qreal width = std::min(area.width(), kMaxPictureWidthMm * dotsPerMm);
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

void PaintCoefficients(QPainter& painter, const QRectF& area, qreal top, const QString& lines) {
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
}

}  // namespace

void PaintReport(QPainter& painter, const QRectF& area, const scope::ScreenScene& scene,
                 const ReportText& text) {
  painter.save();
  painter.setPen(Qt::black);
  qreal top = PaintTitle(painter, area, text);
  top = PaintPicture(painter, area, top, scene);
  top = PaintKey(painter, area, top, scene, text);
  PaintCoefficients(painter, area, top, text.coefficients);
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
