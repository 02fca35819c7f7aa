// Build-time tool: renders every SVG picture at ratio 1 exactly as the
// program would (same renderer, same fonts and substitutions), and writes
// each packed (a palette and runs of one colour) beside a resource file
// listing them, so that the program shows its pictures without laying out
// or hinting any text.
//   bake_pictures output_dir picture.svg...
// Writes output_dir/<name>.svg.pixels and output_dir/baked_pictures.qrc
// (prefix /assets, so that ":/assets/<name>.svg.pixels" sits beside the SVG).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

#include "widgets/fonts.h"
#include "widgets/picture_render.h"

namespace {

// Writes the whole file or says on stderr why not.
bool WriteFile(const QString& path, const QByteArray& contents) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size() && file.flush())
    return true;
  std::fprintf(stderr, "bake_pictures: cannot write %s: %s\n", qPrintable(path),
               qPrintable(file.errorString()));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: bake_pictures output_dir picture.svg...\n");
    return 2;
  }
  // The program's text set-up, which the SVG text inherits.
  widgets::InstallFontSubstitutes();
  QGuiApplication::setFont(widgets::InterfaceFont(widgets::kDefaultFontHeight));

  const QDir output(QString::fromLocal8Bit(argv[1]));
  if (!output.mkpath(QStringLiteral("."))) {
    std::fprintf(stderr, "bake_pictures: cannot make the folder %s\n", argv[1]);
    return 1;
  }
  QByteArray list = "<RCC>\n  <qresource prefix=\"/assets\">\n";
  for (int i = 2; i < argc; ++i) {
    const QString svg = QString::fromLocal8Bit(argv[i]);
    const QString name = QFileInfo(svg).fileName() + QStringLiteral(".pixels");
    const QImage picture = widgets::RenderSvgPicture(svg, 1);
    if (picture.isNull()) {
      std::fprintf(stderr, "bake_pictures: cannot render %s\n", argv[i]);
      return 1;
    }
    const QByteArray packed = widgets::PackedPicture::Pack(picture);
    if (packed.isEmpty()) {
      std::fprintf(stderr, "bake_pictures: %s has more than %d colours or sides over %d pixels\n",
                   argv[i], widgets::PackedPicture::kMaxColours, widgets::PackedPicture::kMaxSide);
      return 1;
    }
    if (!WriteFile(output.filePath(name), packed)) return 1;
    list += "    <file>" + name.toUtf8() + "</file>\n";
  }
  list += "  </qresource>\n</RCC>\n";
  return WriteFile(output.filePath(QStringLiteral("baked_pictures.qrc")), list) ? 0 : 1;
}
