#include "app/startup.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QResource>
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
  // The style's standard palette, given by the style itself (see
  // StandardPaletteStyle for why not through QApplication::setPalette).
  QApplication::setStyle(new widgets::StandardPaletteStyle(new widgets::ClassicStyle));
  widgets::InstallFontSubstitutes();
  QApplication::setFont(widgets::InterfaceFont(widgets::kDefaultFontHeight));
  SetIdentity(application);
  widgets::InstallQtFrenchTexts(application);
  application.setWindowIcon(ProgramIcon());
}

QIcon ProgramIcon() {
  // The build names each picture after its size (see CMakeLists.txt). Bare
  // pixels, not PNG: reading a PNG would first look through every image
  // format plugin, which costs more than the pictures themselves.
  QIcon icon;
  const QDir pictures(QStringLiteral(":/window_icon"));
  for (const QString& name : pictures.entryList(QDir::Files)) {
    const int size = QFileInfo(name).baseName().toInt();
    const QResource bytes(pictures.filePath(name));
    if (size < 1 || bytes.compressionAlgorithm() != QResource::NoCompression ||
        bytes.size() != qint64(size) * size * 4)
      continue;
    const QImage picture(bytes.data(), size, size, size * 4, QImage::Format_RGBA8888_Premultiplied);
    icon.addPixmap(QPixmap::fromImage(picture));
  }
  return icon;
}

}  // namespace app
