#pragma once

#include <QRect>
#include <QString>
#include <array>
#include <initializer_list>
#include <optional>

#include "model/channel_values.h"
#include "model/curves_csv.h"
#include "scope/teaching/screen_tools.h"

namespace scope {

/// What the two measuring cursors read: the times of their columns as the
/// traces map them, and the measured channel's values there from the
/// analytic solution.
struct CursorReading {
  double tA = 0;  ///< seconds after the switch closes, negative before
  double tB = 0;
  Channel channel = Channel::Uc;
  /// Volts or amperes; none where the screen draws nothing (before the
  /// switch closes, but for E and the two constant lines).
  std::optional<double> valueA;
  std::optional<double> valueB;
  /// The current probe in volts per ampere: a current's trace, hence its
  /// reading on the screen, is the current times this.
  double probe = 0;
  /// The channel's noise scale (model::NoiseScale): a value or a difference
  /// below its rounding noise reads 0.
  double noiseScale = 0;

  friend bool operator==(const CursorReading&, const CursorReading&) = default;
};

/// The value of a channel at column x as the screen draws it, none before
/// the switch closes where the screen draws nothing.
std::optional<double> ValueAtColumn(const model::CircuitState& exact, model::CircuitKind kind,
                                    const model::CsvTiming& timing, int x, Channel channel);

/// Both cursors' reading.
CursorReading ReadCursorColumns(const model::CircuitState& exact, model::CircuitKind kind,
                                const model::CsvTiming& timing, int columnA, int columnB,
                                Channel channel, double probe);

/// Lines of the read-out: tA, tB, Δt, 1/Δt, the channel at A, at B, and
/// their difference.
constexpr int kReadoutLines = 7;
using ReadoutLines = std::array<QString, kReadoutLines>;
enum ReadoutLine { kTimeA, kTimeB, kInterval, kFrequency, kValueA, kValueB, kDifference };

/// Some lines of the read-out, in the order given, joined by " ; ".
QString JoinedLines(const ReadoutLines& lines, std::initializer_list<ReadoutLine> which);

/// Writes the read-out into lines, reusing their buffers: "tA = 1,000 ms",
/// "Δt = tB − tA", "1/Δt" of its size, "uc(A) = 6,321 V", "Δuc = …". A
/// current is written in amperes with the probe's voltage its trace shows:
/// "i(A) = 12,34 mA (370,2 mV)". A value the screen does not draw reads
/// "avant t = 0".
void WriteReadout(ReadoutLines& lines, const CursorReading& reading);

/// The measuring cursors' read-out: where they stand, what they read
/// there, and the lines that say it.
struct CursorReadout {
  CursorsState cursors;
  ReadoutLines lines;
  /// What the lines were written from: they are written again only when it
  /// changes, as the repaints between two moves read the same.
  std::optional<CursorReading> written;
};

/// The cursors as the last repaint drew them, for the drawings of the
/// screen at other scales.
struct CursorsOverlay {
  bool on = false;
  int columnA = 0;
  int columnB = 0;
  MeasureCursor active = MeasureCursor::A;
  ReadoutLines lines;
  std::array<int, kReadoutLines> widths{};  ///< of the lines as the screen writes them
  QRect readout;                            ///< the read-out's framed box, in screen pixels
};

}  // namespace scope
