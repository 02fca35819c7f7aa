#pragma once

// What one position of the main window's value bars stands for. The bars
// run upside down: a value is minus the position over its scale.

namespace app {

/// Component bars (R, L, C): positions per unit of the mantissa.
inline constexpr double kMantissaScale = 1000;
/// E and uc0: positions per volt.
inline constexpr double kVoltsScale = 10;
/// i0: positions per ampere.
inline constexpr double kAmperesScale = 100;

}  // namespace app
