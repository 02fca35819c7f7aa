#pragma once

#include <QString>
#include <functional>

namespace widgets {

/// A control whose accessible description is written only when an assistive
/// technology asks for it, from what the control shows at that moment, so
/// that keeping it current costs nothing while nobody listens.
class LiveDescription {
 public:
  virtual ~LiveDescription() = default;

  /// Writes the description; none set means the control's static one.
  std::function<QString()> Describe;
  /// The description is the control's value in words, and its position no
  /// number worth hearing: a screen reader reads the words for the value.
  bool ValueInWords = false;
  /// With ValueInWords, the words are spoken at each step taken from the
  /// keyboard; off where the step's handler says the value itself.
  bool SpeakSteps = true;
};

}  // namespace widgets
