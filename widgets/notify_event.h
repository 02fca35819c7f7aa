#pragma once

#include <functional>

class QObject;

namespace widgets {

/// An event handler: receives the control that raised the event.
using TNotifyEvent = std::function<void(QObject* Sender)>;

/// Runs a handler when one is set.
inline void Fire(const TNotifyEvent& handler, QObject* sender) {
  if (handler) handler(sender);
}

}  // namespace widgets
