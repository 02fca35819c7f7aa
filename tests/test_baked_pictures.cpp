// The pictures the build bakes at ratio 1 against the SVG rendering they
// stand for: pixel for pixel the same as rendering the SVG in the program,
// through the paths the program has used (an image, a pixmap), and shown by
// the picture control in place, without a copy.
#include <gtest/gtest.h>

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QWidget>
#include <memory>

#include "widgets/image.h"
#include "widgets/picture_render.h"

namespace {

struct Baked {
  const char* name;
  int width;
  int height;
};

// The main window's pictures at the sizes of its layout.
const Baked kBaked[] = {
    {"Image_RL", 293, 118},
    {"Image_RC", 293, 118},
    {"Image_RLC", 293, 118},
    {"Image_Cal_RC", 326, 449},
    {"Image_Cal_RL", 326, 491},
    {"Image_Cal_RLC", 326, 491},
    {"Image_RLC_Cas_de_m", 528, 104},
    {"Image_resolution", 528, 104},
    {"Image1", 86, 50},
    {"Image2", 86, 50},
    {"Image3", 86, 50},
};

QString SvgPath(const Baked& picture) {
  return QStringLiteral(":/assets/%1.svg").arg(QLatin1String(picture.name));
}

// How the picture control rendered a picture before pictures were baked:
// a pixmap filled white, the SVG drawn into it at its natural size.
QImage RenderedThroughPixmap(const QString& path) {
  QSvgRenderer renderer(path);
  QPixmap pixmap(renderer.defaultSize());
  pixmap.fill(Qt::white);
  QPainter painter(&pixmap);
  renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(renderer.defaultSize())));
  painter.end();
  return pixmap.toImage().convertToFormat(QImage::Format_RGB32);
}

int DifferentPixels(const QImage& a, const QImage& b) {
  int different = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) different += a.pixel(x, y) != b.pixel(x, y);
  return different;
}

TEST(BakedPictures, EveryPictureIsBakedAtItsNaturalSize) {
  for (const Baked& picture : kBaked) {
    const QImage baked = widgets::BakedPicture(SvgPath(picture));
    ASSERT_FALSE(baked.isNull()) << picture.name;
    EXPECT_EQ(baked.size(), QSize(picture.width, picture.height)) << picture.name;
    EXPECT_EQ(widgets::BakedPictureSize(SvgPath(picture)), baked.size()) << picture.name;
    EXPECT_EQ(baked.format(), QImage::Format_RGB32) << picture.name;
  }
}

TEST(BakedPictures, EqualTheSvgRenderedByTheProgramPixelForPixel) {
  for (const Baked& picture : kBaked) {
    const QImage baked = widgets::BakedPicture(SvgPath(picture));
    ASSERT_FALSE(baked.isNull()) << picture.name;
    const QImage rendered = widgets::RenderSvgPicture(SvgPath(picture), 1);
    const QImage throughPixmap = RenderedThroughPixmap(SvgPath(picture));
    ASSERT_EQ(rendered.size(), baked.size()) << picture.name;
    ASSERT_EQ(throughPixmap.size(), baked.size()) << picture.name;
    EXPECT_EQ(DifferentPixels(baked, rendered), 0) << picture.name;
    EXPECT_EQ(DifferentPixels(baked, throughPixmap), 0) << picture.name;
  }
}

// A window showing picture controls, one per picture in turn.
class PictureControls : public ::testing::Test {
 protected:
  PictureControls() {
    window.resize(600, 600);
    window.show();
  }

  // A shown control holding the picture.
  std::unique_ptr<widgets::TImage> Shown(const Baked& picture) {
    auto image = std::make_unique<widgets::TImage>(&window);
    image->setGeometry(0, 0, picture.width + 4, picture.height + 4);
    image->LoadPicture(SvgPath(picture));
    image->show();
    return image;
  }

  QWidget window;
};

TEST_F(PictureControls, AShownPictureIsTheBakedOneReadInPlace) {
  for (const Baked& picture : kBaked) {
    const std::unique_ptr<widgets::TImage> shown = Shown(picture);
    const widgets::TImage& image = *shown;
    ASSERT_FALSE(image.Picture().isNull()) << picture.name;
    EXPECT_EQ(image.Picture().constBits(), widgets::BakedPicture(SvgPath(picture)).constBits())
        << picture.name;
    EXPECT_EQ(image.PictureSize(), QSize(picture.width, picture.height)) << picture.name;
  }
}

TEST_F(PictureControls, AHiddenPictureLetsItsPagesGoAndShowsTheSamePixelsAgain) {
  for (const Baked& picture : kBaked) {
    const std::unique_ptr<widgets::TImage> shown = Shown(picture);
    widgets::TImage& image = *shown;
    image.hide();
    EXPECT_TRUE(image.Picture().isNull()) << picture.name;
    widgets::ReleaseBakedPicture(SvgPath(picture));  // again: harmless
    image.show();
    ASSERT_FALSE(image.Picture().isNull()) << picture.name;
    EXPECT_EQ(DifferentPixels(image.Picture(), widgets::RenderSvgPicture(SvgPath(picture), 1)), 0)
        << picture.name;
  }
}

TEST(BakedPictures, OtherRatiosRenderTheSvgAtTheirOwnResolution) {
  const Baked& picture = kBaked[3];  // a formula sheet, mostly text
  const QImage twice = widgets::RenderSvgPicture(SvgPath(picture), 2);
  EXPECT_EQ(twice.size(), QSize(2 * picture.width, 2 * picture.height));
  EXPECT_EQ(twice.devicePixelRatio(), 2);
  EXPECT_EQ(twice.deviceIndependentSize().toSize(), QSize(picture.width, picture.height));
  // The 2-pixel green frame becomes 4 device pixels wide.
  for (int x : {0, 3}) EXPECT_EQ(twice.pixel(x, twice.height() / 2), qRgb(0, 255, 0)) << x;
}

TEST(BakedPictures, APictureWithoutABakedOneIsRendered) {
  EXPECT_TRUE(widgets::BakedPicture(QStringLiteral(":/assets/icon.svg")).isNull());
  EXPECT_TRUE(widgets::BakedPicture(QStringLiteral("/no/such/picture.svg")).isNull());
  QWidget window;
  window.show();
  widgets::TImage image(&window);
  image.setGeometry(0, 0, 40, 40);
  image.LoadPicture(QStringLiteral(":/assets/icon.svg"));
  image.show();
  ASSERT_FALSE(image.Picture().isNull());
  EXPECT_EQ(image.Picture().size(), QSize(32, 32));
}

TEST(BakedPictures, TheHeadCarriesTheSizeAndTheRowsFollow) {
  QImage picture(3, 2, QImage::Format_RGB32);
  picture.fill(qRgb(1, 2, 3));
  picture.setPixel(2, 1, qRgb(200, 100, 50));
  const QByteArray bytes = widgets::EncodeBakedPicture(picture);
  ASSERT_EQ(bytes.size(), 16 + 3 * 2 * 4);
  EXPECT_EQ(bytes.left(4), QByteArray("VPX1"));
  EXPECT_EQ(bytes.at(4), 3);
  EXPECT_EQ(bytes.at(8), 2);
  const auto* pixels = reinterpret_cast<const QRgb*>(bytes.constData() + 16);
  EXPECT_EQ(pixels[0], qRgb(1, 2, 3));
  EXPECT_EQ(pixels[5], qRgb(200, 100, 50));
}

}  // namespace
