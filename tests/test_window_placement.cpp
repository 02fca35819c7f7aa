// The first placement of the main window: centred at its own size where the
// screen has room, otherwise no larger than the screen's available area with
// its title bar on it.
#include <gtest/gtest.h>

#include <QScreen>
#include <QTest>
#include <algorithm>

#include "app/form1.h"
#include "support/app_recorder.h"
#include "widgets/window_placement.h"

namespace {

// The main window's client area.
constexpr QSize kClient(1278, 730);

// One screen to try. QMargins takes its sides as left, top, right, bottom, so the second number of
// each frame is the title bar's height.
struct PlacementCase {
  const char* name;
  QRect available;  // the screen less its panels
  QMargins frame;   // borders and title bar
};

// Only the first three screens have room for the full client. The third has none to spare: 1280 -
// 1 - 1 = 1278 and 755 - 24 - 1 = 730. The others cut the height, the width or both.
const PlacementCase kCases[] = {
    {"full HD, bottom panel", QRect(0, 0, 1920, 1040), QMargins(1, 24, 1, 1)},
    {"full HD, unframed", QRect(0, 0, 1920, 1080), QMargins()},
    {"exactly room enough", QRect(0, 0, 1280, 755), QMargins(1, 24, 1, 1)},
    {"1366 x 768 laptop, title bar and panel", QRect(0, 0, 1366, 728), QMargins(1, 30, 1, 1)},
    {"1920 x 1080 at 150 %", QRect(0, 0, 1280, 720), QMargins(1, 24, 1, 1)},
    {"1280 x 720, panel at the top", QRect(0, 32, 1280, 688), QMargins(1, 24, 1, 1)},
    {"small screen right of a large one", QRect(1920, 0, 1280, 720), QMargins(4, 28, 4, 4)},
    {"narrow and tall", QRect(0, 0, 1024, 1280), QMargins(1, 24, 1, 1)},
};

TEST(WindowPlacement, NoLargerThanTheScreenWithTheTitleBarOnIt) {
  for (const PlacementCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const widgets::WindowPlacement p = widgets::FirstPlacement(kClient, c.frame, c.available);
    // The frame takes its share first: 1366 x 728 less (1, 30, 1, 1) leaves 1364 x 697, so the
    // width stays 1278 and the height drops to 697.
    const QSize room = c.available.size().shrunkBy(c.frame);
    EXPECT_EQ(p.clientSize.width(), std::min(kClient.width(), room.width()));
    EXPECT_EQ(p.clientSize.height(), std::min(kClient.height(), room.height()));
    // framePosition is the frame's outer corner, not the client's, so the client size grows by the
    // margins before the rectangles are compared.
    const QRect outer(p.framePosition, p.clientSize.grownBy(c.frame));
    EXPECT_TRUE(c.available.contains(outer)) << "the whole frame, title bar first, on the screen";
  }
}

TEST(WindowPlacement, CentredAtItsOwnSizeWhereItFits) {
  for (const PlacementCase& c : kCases) {
    const QSize room = c.available.size().shrunkBy(c.frame);
    if (room.width() < kClient.width() || room.height() < kClient.height()) continue;
    SCOPED_TRACE(c.name);
    const widgets::WindowPlacement p = widgets::FirstPlacement(kClient, c.frame, c.available);
    EXPECT_EQ(p.clientSize, kClient);
    const QRect outer(p.framePosition, kClient.grownBy(c.frame));
    // One pixel of slack, since an odd remainder cannot be halved: 1040 - 755 leaves 285, thus 142
    // above and 143 below, or the reverse.
    EXPECT_LE(std::abs(outer.center().x() - c.available.center().x()), 1);
    EXPECT_LE(std::abs(outer.center().y() - c.available.center().y()), 1);
  }
}

TEST(WindowPlacement, CentredAlongTheSideThatFits) {
  const QRect laptop(0, 0, 1366, 728);
  const QMargins frame(1, 30, 1, 1);
  const widgets::WindowPlacement p = widgets::FirstPlacement(kClient, frame, laptop);
  const QRect outer(p.framePosition, p.clientSize.grownBy(frame));
  // The cut height and its frame fill the screen (697 + 31 = 728), so the top edges meet, while
  // the width leaves 1366 - 1280 = 86 to share.
  EXPECT_EQ(outer.top(), laptop.top());
  EXPECT_LE(std::abs(outer.center().x() - laptop.center().x()), 1);
}

TEST(WindowPlacement, TheMainWindowOnTheTestScreenOpensAtItsOwnSize) {
  AppRecorder recorder;
  app::TForm1 form;
  const QSize room = form.screen()->availableGeometry().size();
  ASSERT_GE(room.width(), kClient.width()) << "the tests' screen is full HD";
  ASSERT_GE(room.height(), kClient.height());
  // QWidget::size() leaves out the window frame, so it compares directly with the client size.
  EXPECT_EQ(form.size(), kClient);
}

}  // namespace
