#pragma once

#include <QPalette>
#include <vector>

namespace widgets {

/// One palette object for each distinct set of colours a style is asked to
/// draw with, so that equal colours give one cache key.
///
/// Qt gives every child of a container with colours of its own a palette
/// object of its own (the inherited palette is detached for each child), and
/// Fusion keeps the faces of push buttons in the pixmap cache under the
/// palette's key: without this, every button keeps a face of its own, however
/// many buttons share its colours.
class SharedPalettes {
 public:
  /// A palette with the colours of `palette` and the key of the first one
  /// seen with those colours, set to the same current colour group.
  QPalette Of(const QPalette& palette);

  /// How many distinct colour sets are kept; beyond it a new set is drawn
  /// with its own palette, as Qt would.
  static constexpr std::size_t kMostKept = 32;

 private:
  std::vector<QPalette> kept_;
};

}  // namespace widgets
