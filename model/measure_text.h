#pragma once

#include <string>

namespace model {

/// What a measured number counts: each has its own prefixes.
enum class MeasureUnit {
  Volt,     ///< V, mV, µV, kV
  Ampere,   ///< A, mA, µA, kA
  Second,   ///< s, ms, µs, ns
  Hertz,    ///< Hz, kHz, MHz
  Percent,  ///< %, never scaled
  None,     ///< a pure number, never scaled
};

/// A measured value as the measurements read it out: four significant
/// digits (trailing zeros kept, so every figure shows the same precision),
/// the unit with the prefix that puts the figure between 1 and 1000, a
/// decimal comma, a space before the unit; "0 V" for zero. Magnitudes beyond
/// the prefixes are written "1,234E-12 s".
std::string MeasureText(double value, MeasureUnit unit);

/// The gap of a reading from the theory, in percent of the theory: a sign,
/// two decimals, " %" ("+0,66 %", "-12,50 %").
std::string GapText(double reading, double theory);

}  // namespace model
