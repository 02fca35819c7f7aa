// The error box as the user sees it: the whole message, whatever it holds,
// in a box that fits the screen, and boxes that leave nothing behind them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

namespace {

// Qt's pixmap cache keys the style's pictures by the palette's cache key: a
// widget that holds a copy of the palette with a key of its own makes the
// style draw and keep its pictures once more.
TEST(ErrorBoxPalette, NewBoxesShareTheApplicationPalette) {
  const qint64 application = QApplication::palette().cacheKey();
  for (int n = 0; n < 2; ++n) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Veltrane"), QStringLiteral("Texte."),
                    QMessageBox::Ok);
    box.ensurePolished();
    EXPECT_EQ(box.palette().cacheKey(), application) << "box " << n;
    for (QWidget* child : box.findChildren<QWidget*>()) {
      child->ensurePolished();
      EXPECT_EQ(child->palette().cacheKey(), application)
          << "box " << n << ", " << child->metaObject()->className();
    }
  }
}

TEST(ErrorBoxPalette, IsTheStandardPaletteOfTheStyle) {
  const QPalette standard = QApplication::style()->standardPalette();
  const QPalette palette = QApplication::palette();
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
      const auto r = QPalette::ColorRole(role);
      EXPECT_EQ(palette.color(group, r), standard.color(group, r))
          << "group " << group << ", role " << role;
    }
  }
}

}  // namespace
