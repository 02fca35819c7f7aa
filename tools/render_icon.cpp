// Build tool: renders the program's SVG icon to the pictures the desktops
// want, with Qt's own SVG renderer so that they look like the window icon.
//
//   render_icon icon.svg out.png SIZE            one square PNG
//   render_icon icon.svg out.ico SIZE [SIZE...]  a Windows icon, one entry per size
//   render_icon icon.svg out.qrc SIZE [SIZE...]  SIZE.rgba beside out.qrc, one per
//                                                size, listed in the resource file
//
// The icon has no text, so no font and no platform plugin is needed.
#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>
#include <vector>

namespace {

QImage Render(QSvgRenderer& renderer, int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter, QRectF(0, 0, size, size));
  return image;
}

QByteArray Png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// The ICO container: a header, one 16-byte entry per picture, then the
// pictures, each stored as a PNG (read by Windows since Vista).
QByteArray Ico(QSvgRenderer& renderer, const std::vector<int>& sizes) {
  std::vector<QByteArray> pictures;
  for (int size : sizes) pictures.push_back(Png(Render(renderer, size)));
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out.setByteOrder(QDataStream::LittleEndian);
  out << quint16(0) << quint16(1) << quint16(sizes.size());
  quint32 offset = 6 + 16 * sizes.size();
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const quint8 side = sizes[i] >= 256 ? 0 : quint8(sizes[i]);  // 0 stands for 256
    out << side << side << quint8(0) << quint8(0) << quint16(1) << quint16(32)
        << quint32(pictures[i].size()) << offset;
    offset += pictures[i].size();
  }
  for (const QByteArray& picture : pictures) out.writeRawData(picture.constData(), picture.size());
  return bytes;
}

bool Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) return true;
  std::fprintf(stderr, "render_icon: cannot write %s\n", qPrintable(path));
  return false;
}

// The window icon's pictures, compiled into the program under
// :/window_icon/SIZE.rgba: bare premultiplied RGBA bytes, row after row, that
// the program hands to the window system without decoding anything.
bool WriteResource(QSvgRenderer& renderer, const QString& qrc, const std::vector<int>& sizes) {
  const QDir folder = QFileInfo(qrc).absoluteDir();
  QByteArray list = "<RCC>\n  <qresource prefix=\"/window_icon\">\n";
  for (int size : sizes) {
    const QString name = QString::number(size) + QStringLiteral(".rgba");
    const QImage rgba =
        Render(renderer, size).convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    const QByteArray bytes(reinterpret_cast<const char*>(rgba.constBits()), rgba.sizeInBytes());
    if (!Write(folder.filePath(name), bytes)) return false;
    list += "    <file>" + name.toUtf8() + "</file>\n";
  }
  list += "  </qresource>\n</RCC>\n";
  return Write(qrc, list);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fputs("usage: render_icon icon.svg out.png|out.ico|out.qrc SIZE [SIZE...]\n", stderr);
    return 2;
  }
  QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
  if (!renderer.isValid()) {
    std::fprintf(stderr, "render_icon: cannot read %s\n", argv[1]);
    return 1;
  }
  const QString output = QString::fromLocal8Bit(argv[2]);
  std::vector<int> sizes;
  for (int i = 3; i < argc; ++i) {
    const int size = QByteArray(argv[i]).toInt();
    if (size < 1 || size > 256) {
      std::fprintf(stderr, "render_icon: size %s is not between 1 and 256\n", argv[i]);
      return 2;
    }
    sizes.push_back(size);
  }
  if (output.endsWith(QStringLiteral(".qrc")))
    return WriteResource(renderer, output, sizes) ? 0 : 1;
  const bool ico = output.endsWith(QStringLiteral(".ico"));
  if (!ico && sizes.size() != 1) {
    std::fputs("render_icon: a PNG takes exactly one size\n", stderr);
    return 2;
  }
  return Write(output, ico ? Ico(renderer, sizes) : Png(Render(renderer, sizes.front()))) ? 0 : 1;
}
