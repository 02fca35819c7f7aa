#pragma once

#include <cstdint>
#include <vector>

#include "model/curve_tables.h"
#include "model/curves_csv.h"

namespace model {

/// One channel as the screen shows it: its table of rows and the scales
/// that turn a row back into a value and an entry into a time. Entry i of
/// the table is the sample at i columns after the switch, drawn at screen
/// column i + timing.shift; columns 0 to timing.width - 1 and rows 0 to
/// height - 1 are on the screen.
struct ScreenTrace {
  const CurveTable* rows = nullptr;
  std::int64_t zeroRow = 0;  ///< row of 0 V and 0 A
  double rowsPerUnit = 1;    ///< pixels per volt, or per ampere through the probe
  int height = 0;
  CsvTiming timing{};  ///< the columns' times, as the cursors read them

  /// The last entry drawn on the screen; -1 when the shift leaves none.
  int LastEntry() const;
  /// The value a row stands for.
  double ValueOfRow(double row) const;
  /// The value the screen shows at an entry.
  double ValueAt(int entry) const;
  /// The (unrounded) row of a value.
  double RowOf(double value) const;
  /// Whether a row, rounded to nearest, lies on the screen.
  bool RowShown(double row) const;
  /// The row of an entry.
  std::int32_t Row(int entry) const { return (*rows)[static_cast<std::size_t>(entry)]; }
  /// The screen column of an entry.
  int Column(int entry) const { return entry + static_cast<int>(timing.shift); }
  /// The time of an entry's column, formed as the cursors form theirs, so
  /// that a difference of two reads as the cursors' Δt to the last digit.
  double Time(int entry) const { return ColumnTime(timing, Column(entry)); }
};

/// The first entry shown whose sample has reached the level, going up when
/// rising and down otherwise; -1 when no sample on the screen does or the
/// level's row lies above or below the screen.
int FirstCrossing(const ScreenTrace& trace, double level, bool rising);

/// An extremum as the screen draws it: the run of entries where the curve
/// stays on its extreme row.
struct ScreenExtremum {
  int first = 0;
  int last = 0;
  /// The middle of the run, the instant a careful reader takes for the
  /// peak: within half a column of the run's centre.
  int Middle() const { return first + (last - first) / 2; }
};

/// The first `count` extrema after the start, each the whole run of its
/// extreme row, ended by a reversal of the rows (a flat start is not
/// counted, nor a run that the screen's end or a row off the screen cuts).
/// Fewer when the screen ends first.
std::vector<ScreenExtremum> ScreenExtrema(const ScreenTrace& trace, int count);

/// The last entry on the screen where the curve has settled on its final
/// value at the screen's resolution: over the last division (the last tenth
/// of the columns, drawn whole) its rows stay within one row of each other
/// and of the final value's row. -1 when it has not, so that the value at
/// the screen's end is not taken for a final value while the curve still
/// rises or rings.
int SettledEnd(const ScreenTrace& trace, double final);

/// The first entry from which every shown sample stays within band of the
/// final value (rows within the band's, both ends included); -1 when the
/// last shown sample is still outside, or the final value's row is off the
/// screen.
int ScreenSettling(const ScreenTrace& trace, double final, double band);

}  // namespace model
