#pragma once

#include <QMouseEvent>
#include <QWidget>

#include "widgets/application.h"
#include "widgets/notify_event.h"

namespace widgets {

/// A click as the desktop class library counts it: the left button pressed
/// and released over the same control. Returns true when the release
/// completes a click.
inline bool IsClickRelease(QWidget* control, QMouseEvent* event) {
  return event->button() == Qt::LeftButton && control->rect().contains(event->position().toPoint());
}

/// Runs a click handler inside the event guard.
inline void RunClick(const TNotifyEvent& handler, QObject* sender) {
  if (handler) Application().Guard([&] { handler(sender); });
}

}  // namespace widgets
