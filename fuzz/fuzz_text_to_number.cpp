// Feeds arbitrary bytes to the text-to-number conversion of the value edits.
// For every accepted text: the value is finite, its General number text is
// itself accepted, is never "-0", and converts back to the same double when
// the text had at most 15 significant digits.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "model/number_text.h"

namespace {

// Significant digits of an accepted text: its mantissa digits without the
// leading and trailing zeros.
int SignificantDigits(std::string_view text) {
  std::string digits;
  for (char c : text) {
    if (c == 'E' || c == 'e') break;
    if (c >= '0' && c <= '9') digits.push_back(c);
  }
  const auto first = digits.find_first_not_of('0');
  if (first == std::string::npos) return 0;
  const auto last = digits.find_last_not_of('0');
  return int(last - first + 1);
}

[[noreturn]] void Fail() { std::abort(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  double value = 0;
  if (!model::TryTextToFloat(text, value)) return 0;
  if (!std::isfinite(value)) Fail();

  const std::string written = model::FloatToText(value);
  if (written == "-0") Fail();
  double back = 0;
  if (!model::TryTextToFloat(written, back)) Fail();
  if (!std::isfinite(back)) Fail();
  if (SignificantDigits(text) <= 15 && back != value) Fail();
  return 0;
}
