#pragma once

#include <QPoint>
#include <QStringView>
#include <algorithm>
#include <cstdint>
#include <limits>

#include "model/number_text.h"

namespace scope {

/// Graticule: 8 divisions down, 10 across, minor ticks every fifth of a
/// division on the two centre axes.
constexpr int kHorizontalLineCount = 9;       ///< division lines across the screen
constexpr int kVerticalLineCount = 11;        ///< division lines down the screen
constexpr int kVerticalAxisTickCount = 42;    ///< ticks on the vertical centre axis
constexpr int kHorizontalAxisTickCount = 52;  ///< ticks on the horizontal centre axis

/// Row of horizontal division line i (0 to 8).
constexpr int GridRow(int i, int height) { return i * (height / 8); }

/// Column of vertical division line i (0 to 10).
constexpr int GridColumn(int i, int width) { return i * (width / 10); }

/// Row of minor tick i on the vertical centre axis (0 to 41; the last one
/// falls below a 321-pixel screen and is clipped).
constexpr int AxisTickRow(int i, int height) { return i * (height / 40); }

/// Column of minor tick i on the horizontal centre axis (0 to 51; the last
/// one falls past a 401-pixel screen and is clipped).
constexpr int AxisTickColumn(int i, int width) { return i * (width / 50); }

/// A tick's extent across its axis: from is painted, to is the end point of
/// the segment and is not.
struct TickSpan {
  int from;
  int to;
};

/// Columns of the ticks on the vertical centre axis.
constexpr TickSpan VerticalAxisTickColumns(int width) { return {width / 2 - 3, width / 2 + 4}; }

/// Rows of the ticks on the horizontal centre axis.
constexpr TickSpan HorizontalAxisTickRows(int height) { return {height / 2 - 3, height / 2 + 4}; }

/// The tracking text sits 250 pixels right of the time legend, on its row.
constexpr QPoint TrackingTextPosition(QPoint timeLegend) {
  return {timeLegend.x() + 250, timeLegend.y()};
}

/// Row of 0 V and 0 A: the middle row moved by the vertical position, formed
/// in 64 bits so that no offset wraps.
constexpr std::int64_t ZeroRow(int height, std::int32_t verticalOffset) {
  return std::int64_t{height / 2} + verticalOffset;
}

/// A 64-bit coordinate handed to the canvas: values beyond the 32-bit range
/// stay beyond it on their own side, where the canvas clips them.
constexpr int ToCoordinate(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

/// Decimals kept by the value read-out for a vertical scale in pixels per
/// volt: 2 from H/4 (0.5 V/div and finer), 1 from H/80 (10 V/div to 1 V/div),
/// else a whole number; H is taken as a real number.
constexpr int ValueDecimals(double pixelsPerVolt, int height) {
  const double h = height;
  if (pixelsPerVolt >= h / 4) return 2;
  if (pixelsPerVolt >= h / 80) return 1;
  return 0;
}

/// Volts shown by a row, unrounded: the rows' difference is formed exactly
/// in 64 bits before the floating-point division.
inline double TrackingValue(std::int64_t zeroRow, std::int32_t row, double pixelsPerVolt,
                            double vernier) {
  return static_cast<double>(zeroRow - row) / (pixelsPerVolt * vernier);
}

/// The value read-out rounded as the scale decides (halves to even).
inline double RoundTrackingValue(double volts, double pixelsPerVolt, int height) {
  const int decimals = ValueDecimals(pixelsPerVolt, height);
  return decimals == 0 ? model::NearestWhole(volts) : model::RoundToDecimals(volts, decimals);
}

/// Time at the tracking cursor in the unit the screen span calls for, with
/// its unit text.
struct TimeReadout {
  double value;
  QStringView unit;
};

/// The cursor's 400 positions span one screen duration; short spans read in
/// microseconds, spans up to 0.5 s in milliseconds, longer ones in seconds.
inline TimeReadout TrackingTime(int column, double screenDuration) {
  const double p = column;
  if (screenDuration < 0.005) return {p * screenDuration * 10000 / 4, u"µs;"};
  if (screenDuration <= 0.5) return {p * screenDuration * 10 / 4, u"ms;"};
  return {p * screenDuration / 400, u"s;"};
}

}  // namespace scope
