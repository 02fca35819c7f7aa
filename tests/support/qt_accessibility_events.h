#pragma once
// Qt's own accessibility events in a test: Qt sends them only while its
// platform's accessibility is on, which the desktop's bridge turns on when
// a screen reader starts and Qt's offscreen platform never does.

#include <QAccessible>
#include <functional>

// The platform's switch, from Qt's platform classes (no public header).
// The integration's default accessibility is one object for the process,
// which the offscreen platform keeps; it is asked without an integration.
class QPlatformAccessibility {
 public:
  void setActive(bool active);
};
class QPlatformIntegration {
 public:
  QPlatformAccessibility* accessibility() const;
};

namespace qt_events {

using Handler = std::function<void(QAccessibleEvent*)>;

inline Handler& Current() {
  static Handler handler;
  return handler;
}

/// While it lives, Qt's accessibility is on and every event Qt would send
/// to a screen reader goes to the handler instead.
class Recorder {
 public:
  explicit Recorder(Handler handler) {
    Current() = std::move(handler);
    Platform()->setActive(true);
    previous_ = QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
      if (Current()) Current()(event);
    });
  }
  ~Recorder() {
    QAccessible::installUpdateHandler(previous_);
    Platform()->setActive(false);
    Current() = {};
  }
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

 private:
  static QPlatformAccessibility* Platform() {
    // The default implementation reads nothing of the integration.
    static const QPlatformIntegration* const any =
        reinterpret_cast<const QPlatformIntegration*>(&Current());
    return any->accessibility();
  }
  QAccessible::UpdateHandler previous_ = nullptr;
};

}  // namespace qt_events
