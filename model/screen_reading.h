#pragma once

#include <cstdint>
#include <vector>

#include "model/curve_tables.h"

namespace model {

/// One channel as the screen shows it: its table of rows and the scales
/// that turn a row back into a value and an entry into a time. Entry i of
/// the table is the sample at i × secondsPerColumn, drawn at screen column
/// i + shift; columns 0 to width - 1 and rows 0 to height - 1 are on the
/// screen.
struct ScreenTrace {
  const CurveTable* rows = nullptr;
  std::int64_t zeroRow = 0;  ///< row of 0 V and 0 A
  double rowsPerUnit = 1;    ///< pixels per volt, or per ampere through the probe
  int width = 0;
  int height = 0;
  std::int64_t shift = 0;  ///< columns the trace is moved right, 0 when not applied
  double secondsPerColumn = 0;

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
  /// The screen column of an entry.
  std::int64_t Column(int entry) const { return entry + shift; }
  /// The time of an entry's sample, seconds after the switch closes.
  double Time(int entry) const { return entry * secondsPerColumn; }
};

/// The first entry shown whose sample has reached the level, going up when
/// rising and down otherwise; -1 when no sample on the screen does or the
/// level's row lies above or below the screen.
int FirstCrossing(const ScreenTrace& trace, double level, bool rising);

/// The entries where the shown samples reach their first `count` extrema
/// after the start, each at the first column of its peak's top row: a
/// direction reversal of the rows, a flat start not counted. Fewer when the
/// screen ends first.
std::vector<int> ScreenExtrema(const ScreenTrace& trace, int count);

/// The first entry from which every shown sample stays within band of the
/// final value (rows within the band's, both ends included); -1 when the
/// last shown sample is still outside, or the final value's row is off the
/// screen.
int ScreenSettling(const ScreenTrace& trace, double final, double band);

}  // namespace model
