#include "widgets/shared_palettes.h"

namespace widgets {

QPalette SharedPalettes::Of(const QPalette& palette) {
  // A handful of colour sets: a linear search, most often ending on a copy
  // (QPalette::operator== answers a copy without comparing the colours).
  QPalette shared = palette;
  bool found = false;
  for (const QPalette& kept : kept_) {
    if (kept == palette) {
      shared = kept;
      found = true;
      break;
    }
  }
  if (!found && kept_.size() < kMostKept) kept_.push_back(palette);
  // The current group is not part of the colours, nor of the key.
  shared.setCurrentColorGroup(palette.currentColorGroup());
  return shared;
}

}  // namespace widgets
