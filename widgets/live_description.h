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
};

}  // namespace widgets
