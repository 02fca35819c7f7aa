#pragma once
// What the program asks of its print module and what it answers. The module
// (printing/) is the one part of the program that needs Qt's print support;
// it is loaded on the first print (app/print_module.h), so that the program
// does not map that library, and its pages, while it is never asked to print.

#include <QPageLayout>
#include <QString>
#include <functional>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace app {

/// Chooses a printer or a PDF file on it; false when the user cancels.
using PrinterChooser = std::function<bool(QPrinter& printer)>;

/// One page to print.
struct PrintJob {
  QWidget* parent = nullptr;                      ///< of the print dialog
  QString pdfPath;                                ///< offered where no printer is installed
  PrinterChooser choose;                          ///< none: the print dialog
  std::function<void(QPagedPaintDevice&)> paint;  ///< draws the page
};

/// What became of a job. A PDF file is left to the program, which writes
/// its files whole or not at all.
struct PrintOutcome {
  enum class Kind { Cancelled, Printed, Pdf };
  Kind kind = Kind::Cancelled;
  QString pdfPath;     ///< the chosen file, for Pdf
  int resolution = 0;  ///< dots per inch of the chosen page, for Pdf
  QPageLayout layout;  ///< the chosen page, for Pdf
};

/// The module's entry point, exported under the name kPrintEntryName.
using PrintEntry = void (*)(const PrintJob& job, PrintOutcome& outcome);
inline constexpr char kPrintEntryName[] = "veltrane_print";

}  // namespace app
