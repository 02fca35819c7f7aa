#pragma once
// Long pasted texts, the same in the tests and the benchmarks.

#include <QString>
#include <cstdint>
#include <random>

namespace texts {

/// `length` characters drawn evenly from U+0001 to U+2FFF with a fixed
/// seed: letters of many scripts, combining marks, controls, symbols and
/// wide characters, mixed as in a random paste.
inline QString MixedScripts(int length, std::uint32_t seed = 1) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> code(1, 0x2FFF);
  QString text;
  text.reserve(length);
  for (int i = 0; i < length; ++i) text += QChar(char16_t(code(random)));
  return text;
}

/// `length` digits, 0 to 9 over and over.
inline QString Digits(int length) {
  QString text;
  text.reserve(length);
  for (int i = 0; i < length; ++i) text += QChar(u'0' + i % 10);
  return text;
}

}  // namespace texts
