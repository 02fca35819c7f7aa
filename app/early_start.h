#pragma once

#include <thread>

class QGuiApplication;

namespace app {

/// Start-up work that the first window would otherwise wait for, done while
/// the main thread has other work. Made once the application object exists
/// and the command line is read; kept until the program ends.
///
/// On Linux desktops Qt's accessibility bridge opens the session bus,
/// blocking, as soon as the first control gets a text: a round trip on a
/// desktop, a whole bus start (dbus-launch) where none runs. The connection
/// is opened here on a helper thread instead, while the main thread loads
/// the interface fonts, which every text of the window needs first.
class EarlyStart {
 public:
  explicit EarlyStart(const QGuiApplication& application);
  ~EarlyStart();
  EarlyStart(const EarlyStart&) = delete;
  EarlyStart& operator=(const EarlyStart&) = delete;

 private:
  std::thread bus_;
};

/// Loads the interface font at each height and weight the windows use, so
/// that the font database, its fallbacks and the font engines are ready
/// before the first control asks for them.
void LoadInterfaceFonts();

}  // namespace app
