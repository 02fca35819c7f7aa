#pragma once

#include <cfloat>
#include <cmath>

namespace model {

static_assert(FLT_EVAL_METHOD == 0, "the shift below needs plain double arithmetic");

/// Nearest whole number with an exact half going to the even neighbour, as
/// std::nearbyint in the default rounding mode, without the library call:
/// hand-written because the tabulation rounds seven rows per screen column
/// on every repaint. For |x| < 2^51, adding 1.5 × 2^52 lands in [2^52, 2^53),
/// where doubles are the whole numbers, so the hardware rounds x there (to
/// even, the shift being even) and taking the shift away again is exact.
/// Larger magnitudes and NaN go to std::nearbyint. A value that rounds to
/// zero gives +0 where std::nearbyint keeps the sign of zero.
inline double NearestEven(double x) {
  constexpr double kShift = 6755399441055744.0;  // 1.5 × 2^52
  if (!(std::fabs(x) < 0x1p51)) return std::nearbyint(x);
  return (x + kShift) - kShift;
}

}  // namespace model
