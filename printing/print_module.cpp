// The print module: the printer, its dialog and the page sent to it. Built
// as a library of its own, loaded by the program on the first print.
#include <QDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "app/print_job.h"

namespace {

bool ChooseInDialog(QPrinter& printer, const app::PrintJob& job) {
  if (QPrinterInfo::availablePrinters().isEmpty()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(job.pdfPath);
  }
  QPrintDialog dialog(&printer, job.parent);
  dialog.setWindowTitle(QStringLiteral("Imprimer"));
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace

extern "C" Q_DECL_EXPORT void veltrane_print(const app::PrintJob& job, app::PrintOutcome& outcome) {
  using Kind = app::PrintOutcome::Kind;
  QPrinter printer(QPrinter::HighResolution);
  const bool chosen = job.choose ? job.choose(printer) : ChooseInDialog(printer, job);
  if (!chosen) {
    outcome.kind = Kind::Cancelled;
    return;
  }
  if (printer.outputFormat() != QPrinter::PdfFormat) {
    job.paint(printer);
    outcome.kind = Kind::Printed;
    return;
  }
  outcome.kind = Kind::Pdf;
  outcome.pdfPath = printer.outputFileName();
  outcome.resolution = printer.resolution();
  outcome.layout = printer.pageLayout();
}
