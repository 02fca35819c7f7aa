#pragma once

#include <QIconEngine>
#include <QList>
#include <QString>

namespace widgets {

/// An icon made of square pictures stored uncompressed in the resources as
/// bare premultiplied RGBA pixels, one file per size, named after its side
/// ("16.rgba"). Each pixmap asked for is made then from the picture read in
/// place, and none is kept: a QIcon of pixmaps would hold a copy of every
/// picture for each icon made, the window system reading them once.
class ResourceIconEngine : public QIconEngine {
 public:
  /// The pictures of a resource folder; files of another name, size or
  /// compression are left out.
  explicit ResourceIconEngine(const QString& folder);

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
  QIconEngine* clone() const override;
  QString key() const override;
  bool isNull() override;

 private:
  struct Picture {
    int side;
    const uchar* pixels;
  };
  /// The smallest picture at least as large as asked, else the largest.
  const Picture* Nearest(const QSize& size) const;

  QList<Picture> pictures_;  // by increasing side
};

}  // namespace widgets
