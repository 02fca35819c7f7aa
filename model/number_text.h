#pragma once

#include <string>
#include <string_view>

namespace model {

/// Nearest whole number, an exact half going to the even neighbour.
double NearestWhole(double x);

/// Rounds x to d decimals: divides by 10^-d, rounds to nearest even, multiplies back.
double RoundToDecimals(double x, int decimals);

/// General number text: at most 15 significant digits, comma separator,
/// plain notation for 0 and for magnitudes in [0.0001, 1e15), scientific
/// ("2,5E-5", "1E15") otherwise; never "-0". Non-finite values never reach it
/// in the program; they are written "INF", "-INF" and "NAN".
std::string FloatToText(double value);

/// Text to number with the strict grammar of the value edits: optional
/// blanks, optional sign, digits with at most one comma (at least one
/// digit), optional exponent "E"/"e" with an optionally signed integer,
/// optional blanks. Throws ConversionError for anything else and for a
/// value too large for a double; a value too small becomes 0.
double TextToFloat(std::string_view text);

/// The same conversion without raising: false when the text is not a number.
bool TryTextToFloat(std::string_view text, double& value);

}  // namespace model
