#include "scope/screen_readings.h"

namespace scope {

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
