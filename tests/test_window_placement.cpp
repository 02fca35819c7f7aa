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

namespace {

// A tool window of 800 × 320 ("Mesures" with the cursors' read-out) beside a main window of 1280 × 755 (framed),
// the value controls at its right and the oscilloscope's screen at its
// top left, the formula sheet between them.
struct ToolCase {
  const char* name;
  QRect available;
  QPoint mainAt;  // the main window's frame
  bool beside;    // the desktop has room beside it
};

const ToolCase kToolCases[] = {
    {"wide desktop, main window at the left", QRect(0, 0, 2560, 1440), QPoint(0, 100), true},
    {"wide desktop, main window at the right", QRect(0, 0, 2560, 1440), QPoint(1280, 100), true},
    {"full HD, centred", QRect(0, 0, 1920, 1040), QPoint(320, 142), false},
    {"1366 x 768", QRect(0, 0, 1366, 728), QPoint(43, 0), false},
    {"1024 x 768, scrolled main window", QRect(0, 0, 1024, 768), QPoint(0, 0), false},
};

TEST(ToolWindowPlacement, BesideTheMainWindowOrOverTheSheetCoveringNoControl) {
  const QSize tool(800, 320);
  for (const ToolCase& c : kToolCases) {
    SCOPED_TRACE(c.name);
    const QRect main(c.mainAt, QSize(1280, 755));
    // Client rectangles, moved with the main window, cut to the desktop.
    const auto at = [&](int x, int y, int w, int h) {
      return QRect(c.mainAt + QPoint(1 + x, 24 + y), QSize(w, h)).intersected(c.available);
    };
    std::vector<QRect> avoid = {at(24, 24, 401, 321), at(880, 0, 233, 705)};
    if (!at(1120, 2, 153, 407).isEmpty()) avoid.push_back(at(1120, 2, 153, 407));
    const QRect sheet = at(544, 138, 329, 497);
    const QPoint p = widgets::ToolWindowPosition(tool, main, c.available, avoid, sheet);
    const QRect frame(p, tool);
    EXPECT_TRUE(c.available.contains(frame));
    // Clear of each control by a gap, not edge to edge, where there is room.
    for (const QRect& r : avoid) EXPECT_FALSE(frame.intersects(r.adjusted(-8, -8, 8, 8)));
    EXPECT_EQ(!frame.intersects(main), c.beside);
    if (c.beside) {
      EXPECT_EQ(frame.top(), main.top());
    }
  }
}

TEST(ToolWindowPlacement, WhereNothingIsClearItCoversTheLeast) {
  const QRect desktop(0, 0, 800, 600), main(0, 0, 800, 600);
  // Two controls that leave a free band narrower than the window.
  const std::vector<QRect> avoid = {QRect(0, 0, 300, 600), QRect(500, 0, 300, 600)};
  const QSize tool(300, 200);
  const QRect frame(widgets::ToolWindowPosition(tool, main, desktop, avoid, QRect()), tool);
  EXPECT_TRUE(desktop.contains(frame));
  long long covered = 0;
  for (const QRect& r : avoid) {
    const QRect part = frame.intersected(r);
    covered += part.isEmpty() ? 0 : 1LL * part.width() * part.height();
  }
  EXPECT_EQ(covered, 100LL * 200) << "the free band's 200 columns, 100 columns on a control";
}

}  // namespace
