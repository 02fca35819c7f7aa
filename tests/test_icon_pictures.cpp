// The icon pictures rendered at build time: the hicolor PNGs and the Windows
// icon hold the program's icon at every size, the same pixels in both, and
// the window icon compiled into the program holds them too, read in place.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "app/startup.h"
#include "support/heap_in_use.h"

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

// The window system receives the window icon's pictures as they are, so
// they must be the icon at exactly the sizes listed: no scaling, the colour
// channels and rows in their places. The PNGs keep unpremultiplied colour,
// hence the difference of a level or two at the soft edges.
TEST(IconPictures, TheWindowIconHoldsThePngsPixelsAtTheSizesItLists) {
  const QIcon icon = app::ProgramIcon();
  QList<QSize> listed = icon.availableSizes();
  std::sort(listed.begin(), listed.end(),
            [](const QSize& a, const QSize& b) { return a.width() < b.width(); });
  ASSERT_EQ(listed,
            (QList<QSize>{{16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}}));
  for (const QSize& size : listed) {
    SCOPED_TRACE(size.width());
    const QImage shown = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage png = Png(size.width()).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(shown.size(), size);
    int worst = 0;
    for (int y = 0; y < size.height(); ++y) {
      for (int x = 0; x < size.width(); ++x) {
        const QRgb a = shown.pixel(x, y), b = png.pixel(x, y);
        worst = std::max({worst, std::abs(qAlpha(a) - qAlpha(b)),
                          qAlpha(b) < 16 ? 0 : std::abs(qRed(a) - qRed(b)),
                          qAlpha(b) < 16 ? 0 : std::abs(qGreen(a) - qGreen(b)),
                          qAlpha(b) < 16 ? 0 : std::abs(qBlue(a) - qBlue(b))});
      }
    }
    EXPECT_LE(worst, 8);
  }
}

// The pictures stay in the program's resources: an icon made, given to
// windows and asked for its pixmaps holds no copy of them afterwards.
TEST(IconPictures, TheWindowIconKeepsNoCopyOfItsPictures) {
  if (kAddressSanitizer) GTEST_SKIP() << "the address sanitizer owns the heap";
  const auto heapInUse = [] { return long(HeapInUse()); };
  QWidget first;
  first.setWindowIcon(app::ProgramIcon());  // Qt's own first-use allocations
  const long before = heapInUse();
  std::vector<std::unique_ptr<QWidget>> windows;
  for (int i = 0; i < 4; ++i) {
    windows.push_back(std::make_unique<QWidget>());
    const QIcon icon = app::ProgramIcon();
    for (const QSize& size : icon.availableSizes()) icon.pixmap(size);
    windows.back()->setWindowIcon(icon);
  }
  // Seven pictures, 16 to 128 pixels square, take 101 KiB as pixmaps.
  EXPECT_LT(heapInUse() - before, 24 * 1024) << "the icons hold copies of their pictures";
}

}  // namespace
