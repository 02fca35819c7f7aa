#pragma once

// The small text rules of the capture files: cells, numbers and units.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace model::capture_text {

/// How the cells of a line are separated.
enum class Separator { Comma, Semicolon, Blanks };

/// At most this many cells a line; more are refused.
inline constexpr std::size_t kMaxCells = 64;

/// The cells of one line, each trimmed of blanks and of enclosing quotes;
/// count is kMaxCells + 1 when the line has more. Trailing empty cells are
/// dropped (a scope's rows often end with the separator).
struct Cells {
  std::array<std::string_view, kMaxCells> cell;
  std::size_t count = 0;
};
void Split(std::string_view line, Separator separator, Cells& cells);

/// Blanks, tabs and a carriage return off both ends.
std::string_view Trim(std::string_view text);

enum class NumberKind { Number, NotNumber, NotFinite };

/// A cell read as a number: optional sign, digits with a decimal point (or a
/// comma where decimalComma), an optional exponent; blanks around it.
/// "nan", "inf", "∞" and a magnitude beyond a double read as NotFinite.
NumberKind ParseNumber(std::string_view cell, bool decimalComma, double& value);

/// A unit the reader applies: the SI unit ("s", "V", "A") and the factor
/// from the file's unit to it. An empty si when the text is no known unit.
struct Unit {
  std::string_view si;
  double factor = 1;
};
/// "ms", "(ms)", "[V]", "Volt", "second", "µs", "us", "mA", … (case apart).
Unit ParseUnit(std::string_view text);

/// A header cell split into its name and unit: "t / s", "Temps (s)",
/// "CH1 [V]", "Time(ms)"; a name alone keeps an empty unit. "V(out)" and
/// "I(R1)", a simulator's names, are volts and amperes.
struct NamedColumn {
  std::string name;
  Unit unit;
};
NamedColumn SplitName(std::string_view cell);

/// ASCII lower case, for comparing the files' words.
std::string Lower(std::string_view text);

}  // namespace model::capture_text
