/*
 * Takes measurements from the tabulated rows of a trace, not from the analytic solution.
 * ScreenTrace converts between values and rows; the functions below scan entries 0 to LastEntry
 * for crossings, extrema and settling. Those that return an entry give -1 when the screen cannot
 * support the reading.
 */
#include "model/screen_reading.h"

#include <algorithm>
#include <cmath>

namespace model {

int ScreenTrace::LastEntry() const {
  // Entry 0 sits at the shift: width 400 and shift 100 leave 299 as the last entry. A shift past
  // the right edge gives -1, so the scans do not run.
  const std::int64_t last =
      std::min<std::int64_t>(std::int64_t{timing.width} - 1 - timing.shift, kCurveEntries - 1);
  return last < 0 ? -1 : static_cast<int>(last);
}

double ScreenTrace::ValueOfRow(double row) const {
  return (static_cast<double>(zeroRow) - row) / rowsPerUnit;
}

double ScreenTrace::ValueAt(int entry) const { return ValueOfRow(static_cast<double>(Row(entry))); }

double ScreenTrace::RowOf(double value) const {
  return static_cast<double>(zeroRow) - rowsPerUnit * value;
}

bool ScreenTrace::RowShown(double row) const {
  const double nearest = std::nearbyint(row);
  return nearest >= 0 && nearest <= height - 1;
}

int FirstCrossing(const ScreenTrace& trace, double level, bool rising) {
  const double levelRow = trace.RowOf(level);
  if (!trace.RowShown(levelRow)) return -1;
  // Values grow upwards, rows downwards.
  for (int entry = 0; entry <= trace.LastEntry(); ++entry) {
    const double row = trace.Row(entry);
    // Entry 0 can match, so a curve that starts at or beyond the level crosses there.
    if (rising ? row <= levelRow : row >= levelRow) return entry;
  }
  return -1;
}

std::vector<ScreenExtremum> ScreenExtrema(const ScreenTrace& trace, int count) {
  std::vector<ScreenExtremum> found;
  int direction = 0;  // sign of the rows' last change, 0 before any
  int runStart = 0;   // first entry of the row the curve is on
  for (int entry = 1; entry <= trace.LastEntry() && static_cast<int>(found.size()) < count;
       ++entry) {
    const std::int64_t change = std::int64_t{trace.Row(entry)} - trace.Row(entry - 1);
    if (change == 0) continue;
    const int sign = change > 0 ? 1 : -1;
    if (direction != 0 && sign != direction) {
      // Rounding keeps a smooth peak's rows rising, then level, then falling:
      // the level run before this reversal is the whole top.
      if (!trace.RowShown(trace.Row(runStart))) break;
      // Rows 50, 40, 40, 60 give the extremum 1 to 2.
      found.push_back({runStart, entry - 1});
    }
    direction = sign;
    runStart = entry;
  }
  return found;
}

int SettledEnd(const ScreenTrace& trace, double final) {
  const int last = trace.LastEntry();
  const double finalRow = trace.RowOf(final);
  // The curve must reach the last screen column; a table that ends earlier cannot show the end.
  if (last < 0 || last + trace.timing.shift != trace.timing.width - 1 || !trace.RowShown(finalRow))
    return -1;
  const int first = last - trace.timing.width / 10;
  if (first < 0) return -1;
  std::int32_t top = trace.Row(last), bottom = top;
  for (int entry = first; entry <= last; ++entry) {
    const std::int32_t row = trace.Row(entry);
    if (std::fabs(row - finalRow) > 1) return -1;
    top = std::min(top, row);
    bottom = std::max(bottom, row);
  }
  // Rows one above and one below the final row each pass the loop but span 2, and are refused
  // here.
  return bottom - top <= 1 ? last : -1;
}

int ScreenSettling(const ScreenTrace& trace, double final, double band) {
  const int last = trace.LastEntry();
  if (last < 0 || !trace.RowShown(trace.RowOf(final))) return -1;
  const double upper = trace.RowOf(final + band), lower = trace.RowOf(final - band);
  const double top = std::min(upper, lower), bottom = std::max(upper, lower);
  const auto inside = [&](int entry) {
    const double row = trace.Row(entry);
    return row >= top && row <= bottom;
  };
  if (!inside(last)) return -1;
  // Walking back from the end ignores earlier passes through the band that the curve left again.
  int entry = last;
  while (entry > 0 && inside(entry - 1)) --entry;
  return entry;
}

}  // namespace model
