#include "app/early_start.h"

#include <QFontMetrics>
#include <QGuiApplication>

#include "app/form1_builders.h"
#include "widgets/fonts.h"

#if VELTRANE_HAVE_DBUS
#include <QDBusConnection>
#endif

namespace app {

#if VELTRANE_HAVE_DBUS
namespace {

// The platforms whose accessibility bridge talks AT-SPI over the session bus.
bool BridgeUsesSessionBus(const QGuiApplication& application) {
  const QString platform = application.platformName();
  return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}

}  // namespace
#endif

EarlyStart::EarlyStart(const QGuiApplication& application) {
#if VELTRANE_HAVE_DBUS
  // The connection is shared: the bridge gets this one, or waits for it
  // while it is being made.
  if (BridgeUsesSessionBus(application))
    bus_ = std::thread([] { (void)QDBusConnection::sessionBus(); });
#else
  (void)application;
#endif
}

EarlyStart::~EarlyStart() {
  if (bus_.joinable()) bus_.join();
}

void LoadInterfaceFonts() {
  for (int height : {build::kSmall, build::kLarge}) {
    for (bool bold : {false, true})
      (void)QFontMetrics(widgets::InterfaceFont(height, bold)).horizontalAdvance(QChar(u'0'));
  }
}

}  // namespace app
