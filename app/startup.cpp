#include "app/startup.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>
#include <QStyleFactory>

#include "model/program_info.h"
#include "widgets/fonts.h"

// The artwork is compiled into a static library: its resources are
// registered by hand, from the global namespace as Qt requires.
static void RegisterArtwork() { Q_INIT_RESOURCE(assets); }

namespace app {

void PrepareApplication(QApplication& application) {
  RegisterArtwork();
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QApplication::setPalette(QApplication::style()->standardPalette());
  widgets::InstallFontSubstitutes();
  QApplication::setFont(widgets::InterfaceFont(widgets::kDefaultFontHeight));
  application.setApplicationName(QString::fromStdString(model::kProductName));
  application.setWindowIcon(QIcon(QStringLiteral(":/assets/icon.svg")));
}

}  // namespace app
