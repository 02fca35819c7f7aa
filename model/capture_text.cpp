/*
 * Cuts a line of a capture file into cells, and reads a cell as a number or a header cell as a
 * name with its unit. Split hands out views into the caller's line, so that line must stay in
 * memory unchanged while the cells are in use; SplitName copies the name instead. Text that does
 * not fit comes back as a result the caller must test: a count above kMaxCells, a NumberKind other
 * than Number, or a unit with an empty si.
 */
#include "model/capture_text.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace model::capture_text {

namespace {

// A line feed is not a blank here: left at the end of a line, it would stay in the last cell and
// turn a number into NotNumber.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// Takes off one pair of matching quotes, trimming outside and then inside it; a lone or unmatched
// quote stays in the cell.
std::string_view Unquote(std::string_view cell) {
  cell = Trim(cell);
  if (cell.size() >= 2 && (cell.front() == '"' || cell.front() == '\'') &&
      cell.back() == cell.front())
    cell = Trim(cell.substr(1, cell.size() - 2));
  return cell;
}

// A figure in the file's unit times factor gives it in si. The word must be in the form Lower
// produces, since ParseUnit compares it with lowered text.
struct UnitWord {
  std::string_view word;
  std::string_view si;
  double factor;
};

// Lower-case words; "µ" is the micro sign (U+00B5), "μ" the Greek letter,
// "\xb5" the micro sign of a Latin-1 file.
constexpr UnitWord kUnits[] = {
    {"s", "s", 1},
    {"sec", "s", 1},
    {"second", "s", 1},
    {"seconds", "s", 1},
    {"seconde", "s", 1},
    {"secondes", "s", 1},
    {"ms", "s", 1e-3},
    {"us", "s", 1e-6},
    {"µs", "s", 1e-6},
    {"μs", "s", 1e-6},
    {"\xb5"
     "s",
     "s", 1e-6},
    {"ns", "s", 1e-9},
    {"v", "V", 1},
    {"volt", "V", 1},
    {"volts", "V", 1},
    {"mv", "V", 1e-3},
    {"uv", "V", 1e-6},
    {"µv", "V", 1e-6},
    {"μv", "V", 1e-6},
    {"\xb5"
     "v",
     "V", 1e-6},
    {"kv", "V", 1e3},
    {"a", "A", 1},
    {"amp", "A", 1},
    {"amps", "A", 1},
    {"ampere", "A", 1},
    {"amperes", "A", 1},
    {"ampère", "A", 1},
    {"ampères", "A", 1},
    {"ma", "A", 1e-3},
    {"ua", "A", 1e-6},
    {"µa", "A", 1e-6},
    {"μa", "A", 1e-6},
    {"\xb5"
     "a",
     "A", 1e-6},
};

// The unit between the brackets that end a header cell, if any:
// "Temps (s)" gives "Temps" and "s".
bool SplitBracketed(std::string_view cell, char open, char close, std::string_view& name,
                    std::string_view& unit) {
  if (cell.empty() || cell.back() != close) return false;
  const std::size_t start = cell.rfind(open);
  if (start == std::string_view::npos) return false;
  name = Trim(cell.substr(0, start));
  // For "Temps (s)", size 9 and start 6: one character from index 7, the 2 taken off being the
  // brackets.
  unit = cell.substr(start + 1, cell.size() - start - 2);
  return true;
}

}  // namespace

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Only A to Z change, whatever the locale; the bytes of "µ" or "è" pass through as they are, as
// the unit words expect.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return lower;
}

// Written by hand for speed: a row of a ten-million-row file is split here,
// one pass over its characters.
void Split(std::string_view line, Separator separator, Cells& cells) {
  // Only the count is reset: slots at or past it may still hold views of an earlier line and must
  // not be read.
  cells.count = 0;
  std::size_t kept = 0;  // cells up to the last non-empty one
  auto add = [&](std::string_view cell) {
    if (cells.count == kMaxCells) {
      // Empty cells past the last slot are ignored, so a full row may end with separators; a
      // non-empty one sets the count to 65, which is a mark and not an index to loop up to.
      if (!Unquote(cell).empty()) cells.count = kMaxCells + 1;
      return;
    }
    if (cells.count > kMaxCells) return;
    // Most cells need neither trimming nor unquoting: looked at first.
    const bool plain = !cell.empty() && !IsBlank(cell.front()) && !IsBlank(cell.back()) &&
                       cell.front() != '"' && cell.front() != '\'';
    cells.cell[cells.count] = plain ? cell : Unquote(cell);
    ++cells.count;
    if (!cells.cell[cells.count - 1].empty()) kept = cells.count;
  };
  if (separator == Separator::Blanks) {
    std::size_t i = 0;
    // A run of blanks is one separator, so blanks at either end of the line make no cell.
    while (i < line.size()) {
      while (i < line.size() && IsBlank(line[i])) ++i;
      const std::size_t start = i;
      while (i < line.size() && !IsBlank(line[i])) ++i;
      if (i > start) add(line.substr(start, i - start));
    }
  } else {
    const char mark = separator == Separator::Comma ? ',' : ';';
    const char* start = line.data();
    const char* end = start + line.size();
    for (;;) {
      const char* p = start;
      if (p != end && *p == '"') {
        // A quoted cell holds its separators ("0,5" of a comma-separated file).
        const void* close = std::memchr(p + 1, '"', std::size_t(end - p - 1));
        // The search for the separator resumes at the closing quote: "0,5",2 gives 0,5 and 2.
        // Without a closing quote, p stays at the start and the cell ends at the next separator.
        if (close) p = static_cast<const char*>(close);
      }
      while (p != end && *p != mark) ++p;
      add(std::string_view(start, std::size_t(p - start)));
      // Tested after add, so a line ending in a separator still yields its last, empty cell.
      if (p == end) break;
      start = p + 1;
    }
  }
  // "1;;3;;" has five cells and keeps three: the empty one in the middle stays so that later cells
  // keep their column. The overflow mark is left alone.
  if (cells.count <= kMaxCells) cells.count = kept;
}

// The value is to be used only when the result is Number.
NumberKind ParseNumber(std::string_view cell, bool decimalComma, double& value) {
  if (!cell.empty() && (IsBlank(cell.front()) || IsBlank(cell.back()))) cell = Trim(cell);
  if (cell.empty()) return NumberKind::NotNumber;
  // from_chars takes no leading plus, so it is removed here; the second test stops "+-5" from then
  // reading as -5.
  if (cell.front() == '+') {
    cell.remove_prefix(1);
    if (cell.empty() || cell.front() == '-' || cell.front() == '+') return NumberKind::NotNumber;
  }
  // A PC scope's mark of a sample beyond its range.
  if (cell == "∞" || cell == "-∞") return NumberKind::NotFinite;
  std::array<char, 64> copy;
  const char* first = cell.data();
  if (decimalComma && cell.find(',') != std::string_view::npos) {
    if (cell.size() > copy.size()) return NumberKind::NotNumber;
    // Every comma becomes a point, so "1,234,5" turns into "1.234.5", which from_chars leaves half
    // read and the next test refuses.
    for (std::size_t i = 0; i < cell.size(); ++i) copy[i] = cell[i] == ',' ? '.' : cell[i];
    first = copy.data();
  }
  const char* last = first + cell.size();
  const auto [end, error] = std::from_chars(first, last, value);
  // The whole cell must be consumed, so "12abc" is refused; this comes before the range test, so
  // "1e999x" is no number either.
  if (end != last) return NumberKind::NotNumber;
  if (error == std::errc())
    return std::isfinite(value) ? NumberKind::Number : NumberKind::NotFinite;
  if (error != std::errc::result_out_of_range) return NumberKind::NotNumber;
  // Underflow reads as 0, as the value edits take it; overflow is refused.
  const std::string_view digits(first, cell.size());
  // from_chars reports both range errors alike and leaves value untouched, so the exponent's sign
  // decides: "1e-400" gives 0, "1e400" is NotFinite.
  const std::size_t e = digits.find_first_of("eE");
  if (e != std::string_view::npos && e + 1 < digits.size() && digits[e + 1] == '-') {
    value = 0;
    return NumberKind::Number;
  }
  return NumberKind::NotFinite;
}

Unit ParseUnit(std::string_view text) {
  text = Trim(text);
  if (text.size() >= 2 &&
      ((text.front() == '(' && text.back() == ')') || (text.front() == '[' && text.back() == ']')))
    text = Trim(text.substr(1, text.size() - 2));
  const std::string lower = Lower(text);
  for (const UnitWord& unit : kUnits)
    if (lower == unit.word) return {unit.si, unit.factor};
  return {};
}

// Cuts the cell only where the text after the slash or in the brackets is a known unit; otherwise
// the whole cell remains the name, as with "dV/dt".
NamedColumn SplitName(std::string_view cell) {
  cell = Trim(cell);
  std::string_view name;
  std::string_view unit;
  const std::size_t slash = cell.rfind('/');
  if (slash != std::string_view::npos && slash > 0) {
    const Unit parsed = ParseUnit(cell.substr(slash + 1));
    if (!parsed.si.empty()) return {std::string(Trim(cell.substr(0, slash))), parsed};
  }
  for (const auto& [open, close] : {std::pair{'(', ')'}, std::pair{'[', ']'}}) {
    if (SplitBracketed(cell, open, close, name, unit)) {
      const Unit parsed = ParseUnit(unit);
      if (!parsed.si.empty()) return {std::string(name), parsed};
    }
  }
  // A simulator's V(node) and I(branch).
  if (cell.size() > 3 && cell.back() == ')' && cell[1] == '(') {
    // Reached only when the bracketed text was no unit; the brackets belong to the name, so the
    // cell is kept whole.
    if (cell[0] == 'V' || cell[0] == 'v') return {std::string(cell), {"V", 1}};
    if (cell[0] == 'I' || cell[0] == 'i') return {std::string(cell), {"A", 1}};
  }
  return {std::string(cell), {}};
}

}  // namespace model::capture_text
