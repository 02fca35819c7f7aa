/*
 * Reads measurements off a drawn trace by working on its whole-pixel rows, so results carry the
 * screen's resolution. The searches turn values into rows with RowOf, stop at LastEntry, and
 * return entry indexes that the trace converts back to times and values.
 */
#include "model/screen_reading.h"

#include <algorithm>
#include <cmath>

namespace model {

int ScreenTrace::LastEntry() const {
  // With a width of 800 and a shift of 100, the last entry is 699; 64-bit arithmetic keeps a large
  // shift from overflowing.
  const std::int64_t last =
      std::min<std::int64_t>(std::int64_t{width} - 1 - shift, kCurveEntries - 1);
  return last < 0 ? -1 : static_cast<int>(last);
}

double ScreenTrace::ValueOfRow(double row) const {
  return (static_cast<double>(zeroRow) - row) / rowsPerUnit;
}

double ScreenTrace::ValueAt(int entry) const {
  return ValueOfRow(static_cast<double>((*rows)[static_cast<std::size_t>(entry)]));
}

double ScreenTrace::RowOf(double value) const {
  return static_cast<double>(zeroRow) - rowsPerUnit * value;
}

bool ScreenTrace::RowShown(double row) const {
  // For a height of 600, row 599.4 is shown and 599.6 is not.
  const double nearest = std::nearbyint(row);
  return nearest >= 0 && nearest <= height - 1;
}

int FirstCrossing(const ScreenTrace& trace, double level, bool rising) {
  const double levelRow = trace.RowOf(level);
  if (!trace.RowShown(levelRow)) return -1;
  // Values grow upwards, rows downwards.
  for (int entry = 0; entry <= trace.LastEntry(); ++entry) {
    const double row = (*trace.rows)[static_cast<std::size_t>(entry)];
    if (rising ? row <= levelRow : row >= levelRow) return entry;
  }
  return -1;
}

std::vector<int> ScreenExtrema(const ScreenTrace& trace, int count) {
  std::vector<int> found;
  const CurveTable& rows = *trace.rows;
  int direction = 0;  // sign of the rows' last change, 0 before any
  int peak = 0;       // first entry of the row reached last in that direction
  for (int entry = 1; entry <= trace.LastEntry() && static_cast<int>(found.size()) < count;
       ++entry) {
    const std::int64_t change = std::int64_t{rows[entry]} - rows[entry - 1];
    // A plateau leaves peak at its first entry: rows 10, 8, 8, 9 report entry 1.
    if (change == 0) continue;
    const int sign = change > 0 ? 1 : -1;
    if (direction != 0 && sign != direction) {
      // Stops instead of skipping, so that the n-th entry found is still the n-th extremum.
      if (!trace.RowShown(rows[peak])) break;
      found.push_back(peak);
    }
    direction = sign;
    peak = entry;
  }
  return found;
}

int ScreenSettling(const ScreenTrace& trace, double final, double band) {
  const int last = trace.LastEntry();
  if (last < 0 || !trace.RowShown(trace.RowOf(final))) return -1;
  const double upper = trace.RowOf(final + band), lower = trace.RowOf(final - band);
  // A higher value has a smaller row, so the limits are sorted before comparing.
  const double top = std::min(upper, lower), bottom = std::max(upper, lower);
  const auto inside = [&](int entry) {
    const double row = trace.rows->at(static_cast<std::size_t>(entry));
    return row >= top && row <= bottom;
  };
  if (!inside(last)) return -1;
  // Walking back from the end finds the last entry into the band, ignoring earlier passes through
  // it.
  int entry = last;
  while (entry > 0 && inside(entry - 1)) --entry;
  return entry;
}

}  // namespace model
