// What the font caches can hold at most, for the memory figures of long
// random use: the main window opens as the program opens it, then every
// character of the ranges that the random pastes draw from is shown in the
// value edits, a few at a time so that each is drawn, and the heap in use is
// printed after each pass. Qt keeps every glyph it has drawn, for each font,
// size and sub-pixel position, for as long as the font is in use: the first
// passes grow the heap, a pass over characters already drawn does not. Pastes
// of random texts show about twenty characters at a time, so hours of them
// approach this bound slowly, without reaching it.
//   glyph_cache_memory [passes]     (default 5)
#include <malloc.h>

#include <QApplication>
#include <QString>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "app/form1.h"
#include "app/startup.h"
#include "support/resident_size.h"
#include "support/user_input.h"
#include "widgets/edit.h"

namespace {

/// The ranges of the random pastes: U+0001 to U+2FFF, then the CJK
/// ideographs, the combining marks, Hebrew and Arabic, and emoji.
constexpr std::array<std::pair<char32_t, char32_t>, 5> kRanges = {
    {{0x0001, 0x2FFF}, {0x4E00, 0x9FFF}, {0x0300, 0x036F}, {0x0590, 0x06FF}, {0x1F300, 0x1FAFF}}};

/// Characters shown at once: fewer than the narrowest edit shows.
constexpr int kShown = 8;

long HeapInUseKiB() {
  const struct mallinfo2 heap = mallinfo2();
  return long((heap.uordblks + heap.hblkhd) / 1024);
}

}  // namespace

int main(int argc, char** argv) {
  const int passes = argc > 1 ? std::atoi(argv[1]) : 5;
  QApplication application(argc, argv);
  app::PrepareApplication(application);
  app::TForm1 form;
  form.show();
  if (!input::WaitForExposed(&form)) return 1;
  widgets::TEdit* const edit = form.Edit_Valeur_R;
  QApplication::processEvents();
  const long start = HeapInUseKiB();
  std::printf("at start: %ld KiB of heap in use, %ld KiB resident\n", start, ResidentKiB());
  long characters = 0;
  for (char32_t first = kRanges[0].first; first <= kRanges[0].second; ++first) ++characters;
  for (std::size_t r = 1; r < kRanges.size(); ++r)
    characters += long(kRanges[r].second - kRanges[r].first + 1);
  long before = start;
  for (int pass = 0; pass < passes; ++pass) {
    // Each pass starts the windows one character further, so that the
    // characters fall at other positions, and other sub-pixel offsets, of
    // the edit.
    for (const auto& [low, high] : kRanges) {
      for (char32_t c = low + char32_t(pass % kShown); c <= high; c += kShown) {
        QString text;
        for (char32_t k = c; k < c + kShown && k <= high; ++k) {
          const char32_t one[1] = {k};
          text += QString::fromUcs4(one, 1);
        }
        edit->setText(text);
        edit->repaint();
      }
    }
    const long now = HeapInUseKiB();
    std::printf(
        "pass %d over %ld characters: %ld KiB of heap in use (%+ld KiB), %ld KiB resident\n",
        pass + 1, characters, now, now - before, ResidentKiB());
    std::fflush(stdout);
    before = now;
  }
  std::printf("held by the font caches after %d passes: %+ld KiB\n", passes, before - start);
  return 0;
}
