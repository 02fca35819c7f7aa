// The oscilloscope screen on a display of device pixel ratio 2: drawn at the
// device's resolution, 802 × 642 device pixels with the screen's geometry,
// not the 401 × 321 image stretched.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QPixmap>

#include "scope/screen/screen_export.h"
#include "scope/screen/screen_raster.h"
#include "test_oscillo_fixture.h"
#include "widgets/colors.h"

namespace {

// Qt reads the scale factor when the application starts; this runs before
// main creates it.
const bool kScaledDisplay = qputenv("QT_SCALE_FACTOR", "2");

using oscillo_test::kH;
using oscillo_test::kW;

class RatioTwoTest : public oscillo_test::OscilloTest {
 protected:
  QImage Shown() const {
    return form->PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
};

TEST_F(RatioTwoTest, TheDisplayHasRatioTwo) {
  ASSERT_TRUE(kScaledDisplay);
  EXPECT_EQ(form->PaintBox1->devicePixelRatioF(), 2.0);
  EXPECT_EQ(form->PaintBox1->size(), QSize(kW, kH)) << "the layout stays in logical pixels";
}

TEST_F(RatioTwoTest, ScreenIsDrawnAtTheDevicesResolution) {
  form->CheckBox_On->SetChecked(true);
  form->ScrollBar_Tracking->SetPosition(150);
  const QImage shown = Shown();
  ASSERT_EQ(shown.size(), QSize(2 * kW, 2 * kH));
  QImage drawn = scope::RenderScreen(scope::SceneOf(*form), 2, scope::ScreenColours());
  EXPECT_EQ(shown, drawn.convertToFormat(QImage::Format_RGB32));

  // The stretched screen image would repeat every screen pixel as a 2 × 2
  // block; the curves and the legends' glyphs drawn at the device's
  // resolution do not.
  const QImage stretched = form->PaintBox1->Canvas()
                               .Image()
                               .scaled(2 * kW, 2 * kH)
                               .convertToFormat(QImage::Format_RGB32);
  EXPECT_NE(shown, stretched);
  int unlikeBlocks = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const QRgb corner = shown.pixel(2 * x, 2 * y);
      if (shown.pixel(2 * x + 1, 2 * y) != corner || shown.pixel(2 * x, 2 * y + 1) != corner ||
          shown.pixel(2 * x + 1, 2 * y + 1) != corner)
        ++unlikeBlocks;
    }
  EXPECT_GT(unlikeBlocks, 500) << "device pixels finer than the screen's";
}

TEST_F(RatioTwoTest, GraticuleLinesAreTwoDevicePixelsWideWhereTheScreensAreOne) {
  const QImage shown = Shown();
  const QColor silver = widgets::colors::clSilver;
  // Row 240 is a division line; column 300 lies inside a division, away
  // from the axis ticks and the traces.
  for (int dy : {0, 1}) EXPECT_EQ(shown.pixelColor(2 * 300 + 1, 2 * 240 + dy), silver) << dy;
  EXPECT_EQ(shown.pixelColor(2 * 300 + 1, 2 * 240 - 1), QColor(Qt::black));
  EXPECT_EQ(shown.pixelColor(2 * 300 + 1, 2 * 240 + 2), QColor(Qt::black));
}

TEST_F(RatioTwoTest, TheScreenImageItselfKeepsItsSize) {
  EXPECT_EQ(form->PaintBox1->Canvas().Image().size(), QSize(kW, kH));
}

TEST_F(RatioTwoTest, TheShownPictureIsTheOneCopied) {
  const QImage shown = scope::ShownPicture(*form, form->PaintBox1->devicePixelRatioF());
  EXPECT_EQ(shown.size(), QSize(2 * kW, 2 * kH));
  EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), Shown());
}

}  // namespace
