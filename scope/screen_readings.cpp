/*
 * Refreshes in place the values that the screen's tools show. ReadCapture and ReadScreen are
 * separate passes over the same inputs: the first fills the capture's texts, rows and cells, the
 * second the cursors' read-out and the aids' response. Each result is an optional, emptied when
 * its tool is off. ReadoutText then turns the stored lines into one string without reading
 * anything again.
 */
#include "scope/screen_readings.h"

#include <QLocale>

#include "model/step_measures.h"

namespace scope {

void ReadCapture(const ReadingInputs& in, std::optional<CaptureReading>& read) {
  if (!in.capture || !in.capture->IsOpen()) {
    read.reset();
    return;
  }
  CaptureReading& reading = read ? *read : read.emplace();
  const ScreenCapture& capture = *in.capture;
  const model::CaptureChannel& channel = capture.Channel();
  reading.key = capture.KeyText();
  // Drops the 10-character prefix: "Capture : charge.csv, CH1" gives "charge.csv, CH1".
  reading.name = reading.key.mid(QStringLiteral("Capture : ").size());
  reading.points =
      QLocale(QLocale::French).toString(qulonglong(channel.count)) + QStringLiteral(" points");
  reading.fitWords = FitInWords(capture.Fit(in.kind), IsCurrentChannel(channel));
  const CaptureFrame& frame = in.captureFrame;
  CaptureRows(channel, capture.StepInstant(), frame, reading.rows);
  const model::ScreenTrace trace{
      .rows = &reading.rows,
      .zeroRow = frame.zeroRow,
      .rowsPerUnit = frame.rowsPerUnit,
      .height = frame.height,
      .timing = in.timing,
  };
  // The cells are measured through trace's pointer to reading.rows, so CaptureRows must have
  // filled the rows first.
  reading.cells.clear();
  for (const model::Measure& m : model::Measurements(in.exact, in.kind, in.measured, trace))
    reading.cells.push_back(QString::fromStdString(m.onScreenText));
}

void ReadScreen(const ReadingInputs& in, ScreenReadings& readings) {
  if (!in.cursors.on) {
    readings.cursors.reset();
  } else {
    const CursorReading reading =
        ReadCursorColumns(in.exact, in.kind, in.timing, in.cursors.columnA, in.cursors.columnB,
                          in.measured, in.probe);
    if (!readings.cursors) readings.cursors.emplace();
    CursorReadout& readout = *readings.cursors;
    if (!readout.written || *readout.written != reading) {
      WriteReadout(readout.lines, reading);
      readout.written = reading;
    }
    // Copied even when the lines stand, since the cursors' state can change while the values read
    // stay equal.
    readout.cursors = in.cursors;
  }
  if (!in.aids.Any()) {
    readings.aids.reset();
    return;
  }
  readings.aids =
      AidsReading{in.kind, in.measured, model::ResponseOf(in.exact, in.kind, in.measured)};
}

QString ReadoutText(const std::optional<CursorReadout>& readout) {
  if (!readout) return {};
  QString text;
  for (const QString& line : readout->lines) {
    if (!text.isEmpty()) text += QLatin1Char('\n');
    text += line;
  }
  return text;
}

}  // namespace scope
