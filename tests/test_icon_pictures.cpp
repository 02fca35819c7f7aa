// The icon pictures rendered at build time: the hicolor PNGs and the Windows
// icon hold the program's icon at every size, the same pixels in both.
#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <QString>
#include <map>

namespace {

const QString kIconDir = QStringLiteral(VELTRANE_ICON_DIR);
const QString kAppId = QStringLiteral(VELTRANE_APP_ID);
const int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

QImage Png(int size) {
  return QImage(QStringLiteral("%1/%2x%2/%3.png").arg(kIconDir).arg(size).arg(kAppId));
}

TEST(IconPictures, EachPngIsTheIconAtItsSize) {
  for (int size : kSizes) {
    SCOPED_TRACE(size);
    const QImage image = Png(size);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(size, size));
    // A round bezel on a transparent square, the screen black at its centre.
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    const QRgb centre = image.pixel(size / 2, size / 2 - size / 8);
    EXPECT_EQ(qAlpha(centre), 255);
    EXPECT_LT(qRed(centre) + qGreen(centre) + qBlue(centre), 3 * 64);
  }
}

TEST(IconPictures, TheWindowsIconHoldsEverySizeWithThePngsPixels) {
  QImageReader reader(QStringLiteral("%1/%2.ico").arg(kIconDir, kAppId));
  ASSERT_EQ(reader.imageCount(), int(std::size(kSizes))) << reader.errorString().toStdString();
  std::map<int, QImage> found;
  do {
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(image.width(), image.height());
    found[image.width()] = image;
  } while (reader.jumpToNextImage());
  for (int size : kSizes) {
    SCOPED_TRACE(size);
    ASSERT_EQ(found.count(size), 1u);
    EXPECT_EQ(found[size].convertToFormat(QImage::Format_ARGB32),
              Png(size).convertToFormat(QImage::Format_ARGB32));
  }
}

}  // namespace
