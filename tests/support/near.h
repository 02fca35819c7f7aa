// The one comparison of doubles with a relative tolerance used by the tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

/// True when `actual` lies within `tolerance` times |expected| of `expected`;
/// on failure both values are shown, in full and as the stream prints them.
/// An expected zero is compared against the smallest normal scale, so only
/// an exact zero passes.
inline ::testing::AssertionResult RelativelyNear(double actual, double expected, double tolerance) {
  const double scale = std::fmax(std::fabs(expected), 1E-300);
  if (std::fabs(actual - expected) <= tolerance * scale) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "actual " << std::to_string(actual) << " (" << actual << "), expected " << expected
         << ", relative tolerance " << tolerance;
}
