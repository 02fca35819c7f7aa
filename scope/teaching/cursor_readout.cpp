/*
 * Turns two cursor columns into times and channel values, then into the seven lines of the
 * read-out. ReadCursorColumns gathers the numbers through ValueAtColumn, and WriteReadout formats
 * them without going back to the circuit. A missing value travels as an empty optional and becomes
 * words only when written. The noise scale is kept with the reading because the difference,
 * computed at writing time, needs it too.
 */
#include "scope/teaching/cursor_readout.h"

#include <cmath>
#include <string>
#include <utility>

#include "model/measure_text.h"
#include "model/noise_floor.h"

namespace scope {

namespace {

void Set(QString& line, const QString& text) {
  line.resize(0);  // keeps the buffer
  line.append(text);
}

QString Scaled(double value, model::MeasureUnit unit) {
  return QString::fromStdString(model::MeasureText(value, unit));
}

// Also writes differences, which scale by the probe just as values do: 0.01234 A at 30 V/A gives
// 0.3702 V.
QString ValueText(const std::optional<double>& value, const CursorReading& reading) {
  if (!value) return QStringLiteral("avant t = 0");
  if (!IsCurrent(reading.channel)) return Scaled(*value, model::MeasureUnit::Volt);
  return Scaled(*value, model::MeasureUnit::Ampere) + QStringLiteral(" (") +
         Scaled(*value * reading.probe, model::MeasureUnit::Volt) + QLatin1Char(')');
}

}  // namespace

std::optional<double> ValueAtColumn(const model::CircuitState& exact, model::CircuitKind kind,
                                    const model::CsvTiming& timing, int x, Channel channel) {
  // As the exported curves: before the switch closes E is 0, the constant
  // lines keep their values and the other traces are not drawn.
  const bool switched = x >= timing.shift;
  // Before the switch closes the values are taken at time 0, and just the two constant lines are
  // returned from them. The column equal to timing.shift already counts as switched.
  const model::ChannelValues values =
      model::ValuesAt(exact, kind, switched ? model::ColumnTime(timing, x) : 0.0);
  if (switched) return ChannelValue(values, channel);
  if (channel == Channel::E) return 0.0;
  if (channel == Channel::I0 || channel == Channel::Uc0) return ChannelValue(values, channel);
  return std::nullopt;
}

CursorReading ReadCursorColumns(const model::CircuitState& exact, model::CircuitKind kind,
                                const model::CsvTiming& timing, int columnA, int columnB,
                                Channel channel, double probe) {
  CursorReading reading;
  reading.tA = model::ColumnTime(timing, columnA);
  reading.tB = model::ColumnTime(timing, columnB);
  reading.channel = channel;
  reading.noiseScale = model::NoiseScale(exact, kind, IsCurrent(channel));
  for (auto [value, column] : {std::pair{&reading.valueA, columnA}, {&reading.valueB, columnB}}) {
    *value = ValueAtColumn(exact, kind, timing, column, channel);
    // The outer test asks whether a value exists, not whether it is nonzero; an empty one stays
    // empty.
    if (*value) **value = model::WithoutNoise(**value, reading.noiseScale);
  }
  reading.probe = probe;
  return reading;
}

// The separator depends on the text so far, so empty lines at the start add none, while a later
// empty line still gets one.
QString JoinedLines(const ReadoutLines& lines, std::initializer_list<ReadoutLine> which) {
  QString text;
  for (const ReadoutLine line : which) {
    if (!text.isEmpty()) text += QStringLiteral(" ; ");
    text += lines[std::size_t(line)];
  }
  return text;
}

void WriteReadout(ReadoutLines& lines, const CursorReading& reading) {
  const QString symbol = QString::fromUtf8(ChannelSymbol(reading.channel));
  // Signed: with tA = 3 ms and tB = 1 ms, Δt reads -2 ms while the frequency, taken from its size,
  // reads 500 Hz.
  const double dt = reading.tB - reading.tA;
  Set(lines[kTimeA], QStringLiteral("tA = ") + Scaled(reading.tA, model::MeasureUnit::Second));
  Set(lines[kTimeB], QStringLiteral("tB = ") + Scaled(reading.tB, model::MeasureUnit::Second));
  Set(lines[kInterval], QStringLiteral("Δt = ") + Scaled(dt, model::MeasureUnit::Second));
  // Cursors on the same column get their times from the same computation, so the exact comparison
  // with 0 catches them before the division.
  Set(lines[kFrequency],
      QStringLiteral("1/Δt = ") + (dt == 0 ? QStringLiteral("sans valeur")
                                           : Scaled(1 / std::abs(dt), model::MeasureUnit::Hertz)));
  Set(lines[kValueA], symbol + QStringLiteral("(A) = ") + ValueText(reading.valueA, reading));
  Set(lines[kValueB], symbol + QStringLiteral("(B) = ") + ValueText(reading.valueB, reading));
  // Subtracting two nearly equal values can leave a rounding residue even though each was cleaned,
  // so the difference is filtered again on the same scale.
  std::optional<double> difference;
  if (reading.valueA && reading.valueB)
    difference = model::WithoutNoise(*reading.valueB - *reading.valueA, reading.noiseScale);
  // A missing difference is worded here, as ValueText would write "avant t = 0" even when just one
  // cursor stands before the switch closes.
  Set(lines[kDifference],
      QStringLiteral("Δ") + symbol + QStringLiteral(" = ") +
          (difference ? ValueText(difference, reading) : QStringLiteral("sans valeur")));
}

}  // namespace scope
