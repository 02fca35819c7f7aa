// The pictures the build bakes at ratio 1 against the SVG rendering they
// stand for: pixel for pixel the same as rendering the SVG in the program,
// through the paths the program has used (an image, a pixmap), and shown by
// the picture control from their packed form, without an unpacked copy.
#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QWidget>
#include <memory>

#include "support/heap_in_use.h"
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

TEST_F(PictureControls, AShownPictureIsTheBakedOne) {
  for (const Baked& picture : kBaked) {
    const std::unique_ptr<widgets::TImage> shown = Shown(picture);
    const widgets::TImage& image = *shown;
    ASSERT_FALSE(image.Picture().isNull()) << picture.name;
    EXPECT_EQ(DifferentPixels(image.Picture(), widgets::BakedPicture(SvgPath(picture))), 0)
        << picture.name;
    EXPECT_EQ(image.PictureSize(), QSize(picture.width, picture.height)) << picture.name;
  }
}

// The control's own paint, whole and in parts, as the window asks for it.
TEST_F(PictureControls, PaintsShowTheBakedPixelsInAnyPart) {
  const Baked& picture = kBaked[5];  // the tallest
  const std::unique_ptr<widgets::TImage> shown = Shown(picture);
  const QImage expected = widgets::RenderSvgPicture(SvgPath(picture), 1);
  const QRect areas[] = {QRect(0, 0, picture.width + 4, picture.height + 4), QRect(10, 10, 1, 1),
                         QRect(0, 200, picture.width, 77), QRect(300, 480, 30, 15)};
  for (const QRect& area : areas) {
    QImage painted(shown->size(), QImage::Format_RGB32);
    painted.fill(qRgb(1, 254, 3));
    shown->render(&painted, area.topLeft(), QRegion(area), QWidget::RenderFlags());
    const QRect part = area & expected.rect();
    int different = 0;
    for (int y = 0; y < part.height(); ++y)
      for (int x = 0; x < part.width(); ++x)
        different += painted.pixel(part.left() + x, part.top() + y) !=
                     expected.pixel(part.left() + x, part.top() + y);
    EXPECT_EQ(different, 0) << area.x() << ", " << area.y();
  }
}

TEST_F(PictureControls, AShownAndPaintedPictureHoldsNoUnpackedCopy) {
  if (kAddressSanitizer) GTEST_SKIP() << "the address sanitizer owns the allocator";
  window.repaint();  // the window's own buffer, before counting
  for (const Baked& picture : kBaked) {
    if (picture.width * picture.height < 100'000) continue;  // below the allocator's noise
    const std::size_t before = HeapInUse();
    const std::unique_ptr<widgets::TImage> shown = Shown(picture);
    shown->repaint();
    const std::size_t after = HeapInUse();
    // An unpacked copy holds four bytes a pixel; the shared band the paint
    // goes through and its bookkeeping far less than one.
    EXPECT_LT(after > before ? after - before : 0, std::size_t(picture.width) * picture.height)
        << picture.name;
  }
}

TEST_F(PictureControls, AHiddenPictureHoldsNothingAndShowsTheSamePixelsAgain) {
  for (const Baked& picture : kBaked) {
    const std::unique_ptr<widgets::TImage> shown = Shown(picture);
    widgets::TImage& image = *shown;
    image.hide();
    EXPECT_TRUE(image.Picture().isNull()) << picture.name;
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

// A packed picture cut short in the resources, beside its SVG (the test's
// own resources): the control renders the SVG instead.
TEST(BakedPictures, APictureWhoseBakedBytesAreCutShortIsRendered) {
  const QString path = QStringLiteral(":/cut_short/Image1.svg");
  ASSERT_TRUE(QFile::exists(path + QStringLiteral(".pixels")));
  EXPECT_TRUE(widgets::FindBakedPicture(path).IsNull());
  EXPECT_TRUE(widgets::BakedPictureSize(path).isEmpty());
  QWidget window;
  window.show();
  widgets::TImage image(&window);
  image.setGeometry(0, 0, 90, 54);
  image.LoadPicture(path);
  EXPECT_EQ(image.PictureSize(), QSize(86, 50));
  image.show();
  ASSERT_FALSE(image.Picture().isNull());
  EXPECT_EQ(DifferentPixels(image.Picture(), widgets::RenderSvgPicture(path, 1)), 0);
  EXPECT_EQ(DifferentPixels(image.Picture(),
                            widgets::BakedPicture(QStringLiteral(":/assets/Image1.svg"))),
            0);
}

}  // namespace
