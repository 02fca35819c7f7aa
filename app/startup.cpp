#include "app/startup.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>

#include "model/program_info.h"
#include "widgets/classic_style.h"
#include "widgets/fonts.h"
#include "widgets/standard_palette_style.h"
#include "widgets/translations.h"

// The artwork is compiled into a static library: its resources are
// registered by hand, from the global namespace as Qt requires.
static void RegisterArtwork() {
  Q_INIT_RESOURCE(assets);
  Q_INIT_RESOURCE(baked_pictures);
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
  // The style's standard palette, given by the style itself (see
  // StandardPaletteStyle for why not through QApplication::setPalette).
  QApplication::setStyle(new widgets::StandardPaletteStyle(new widgets::ClassicStyle));
  widgets::InstallFontSubstitutes();
  QApplication::setFont(widgets::InterfaceFont(widgets::kDefaultFontHeight));
  SetIdentity(application);
  widgets::InstallQtFrenchTexts(application);
  application.setWindowIcon(QIcon(QStringLiteral(":/assets/icon.svg")));
}

}  // namespace app
