#include "app/startup.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>

#include "model/program_info.h"
#include "widgets/classic_style.h"
#include "widgets/fonts.h"
#include "widgets/resource_icon_engine.h"
#include "widgets/translations.h"

// The artwork is compiled into a static library: its resources are
// registered by hand, from the global namespace as Qt requires.
static void RegisterArtwork() {
  Q_INIT_RESOURCE(assets);
  Q_INIT_RESOURCE(baked_pictures);
  Q_INIT_RESOURCE(window_icon);
}

namespace app {

namespace {

// Set explicitly so that neither the installed file name (veltrane) nor the
// build's decides them. The display name is left unset: Qt would append it
// to every window title, and the captions are fixed texts.
void SetIdentity(QApplication& application) {
  application.setApplicationName(QString::fromStdString(model::kProductName));
  application.setApplicationVersion(QString::fromLatin1(model::kVersion));
  application.setOrganizationName(QStringLiteral("Korvel Tovan"));
  application.setOrganizationDomain(QStringLiteral("ktovan.fr"));
  // Wayland compositors find the window's icon through the desktop entry.
  QGuiApplication::setDesktopFileName(QString::fromLatin1(model::kApplicationId));
}

}  // namespace

void PrepareApplication(QApplication& application) {
  RegisterArtwork();
  // The style gives its standard palette itself (see ClassicStyle for why
  // not through QApplication::setPalette).
  QApplication::setStyle(new widgets::ClassicStyle);
  widgets::InstallFontSubstitutes();
  QApplication::setFont(widgets::InterfaceFont(widgets::kDefaultFontHeight));
  SetIdentity(application);
  widgets::InstallQtFrenchTexts(application);
  application.setWindowIcon(ProgramIcon());
}

QIcon ProgramIcon() {
  // The build names each picture after its size (see CMakeLists.txt). Bare
  // pixels, not PNG: reading a PNG would first look through every image
  // format plugin, which costs more than the pictures themselves. Read in
  // place, the pictures are copied only while the window system takes them.
  return QIcon(new widgets::ResourceIconEngine(QStringLiteral(":/window_icon")));
}

}  // namespace app
