// "Vue projecteur": the screen alone at the display's resolution, by the
// vector drawing, on 1024 × 768, 1920 × 1080 and 3840 × 2160, with the
// large texts under it; the window's shortcuts in it; F11 and Escape.
#include <QAction>
#include <QFontMetricsF>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <string>

#include "app/projector_view.h"
#include "app/teaching_actions.h"
#include "scope/screen/screen_look.h"
#include "scope/teaching/screen_tools.h"
#include "test_main_window_driver.h"
#include "widgets/fonts.h"

namespace {

constexpr int kW = 401;
constexpr int kH = 321;

struct Display {
  const char* name;
  int width, height;  // logical pixels of the widget
  int ratio;          // device pixels per logical pixel
};

class ProjectorDisplays : public MainWindowTest, public ::testing::WithParamInterface<Display> {};

TEST_P(ProjectorDisplays, DrawsTheScreenAtTheDisplaysResolution) {
  const Display& d = GetParam();
  const QSize display(d.width, d.height);
  const app::ProjectorLayout layout = app::LayOutProjector(display, QSize(kW, kH));
  // As large as the display allows with the screen's proportions and the
  // texts' band, centred.
  EXPECT_NEAR(double(layout.screen.width()) / layout.screen.height(), double(kW) / kH, 0.01);
  EXPECT_GE(layout.screen.height(), d.height * 3 / 4);
  EXPECT_NEAR(layout.screen.center().x(), d.width / 2.0, 1.0);
  EXPECT_GE(layout.band.top(), layout.screen.bottom());
  EXPECT_LE(layout.band.bottom(), d.height);
  EXPECT_GE(layout.textPixels, d.height / 25);

  app::ProjectorView view(*form->Oscillo, form->actions());
  QImage image(display * d.ratio, QImage::Format_RGB32);
  image.setDevicePixelRatio(d.ratio);
  QPainter painter(&image);
  view.Paint(painter, display);
  painter.end();
  // Each vertical division line where the scale puts it, in device pixels,
  // as thin as the scale makes one screen pixel, black half a division away.
  const double scale = double(layout.screen.width()) / kW * d.ratio;
  const int left = layout.screen.left() * d.ratio;
  const int row = layout.screen.top() * d.ratio + int(std::lround(20.5 * scale));
  for (int i = 1; i < 10; i += 2) {
    if (i == 5) continue;  // the centre axis carries ticks
    const double centre = left + (i * 40 + 0.5) * scale;
    int lit = 0;
    for (int x = int(centre - 2 * scale); x <= int(centre + 2 * scale); ++x) {
      const QColor c = image.pixelColor(x, row);
      lit += c.red() > 96;
    }
    EXPECT_GE(lit, int(scale) - 1) << "line " << i;
    EXPECT_LE(lit, int(std::ceil(scale)) + 2) << "line " << i << " is one screen pixel wide";
    EXPECT_EQ(image.pixel(int(centre + 20 * scale), row), qRgb(0, 0, 0));
  }
  EXPECT_EQ(image.pixel(int(left + 40 * 3.5 * scale), row), qRgb(0, 0, 0));
  // The large white texts in the band.
  int white = 0;
  for (int y = layout.band.top() * d.ratio; y < layout.band.bottom() * d.ratio; ++y)
    for (int x = layout.band.left() * d.ratio; x < layout.band.right() * d.ratio; x += 2)
      white += image.pixel(x, y) == qRgb(255, 255, 255);
  EXPECT_GT(white, layout.textPixels * 20 * d.ratio * d.ratio);
}

INSTANTIATE_TEST_SUITE_P(Projectors, ProjectorDisplays,
                         ::testing::Values(Display{"XGA", 1024, 768, 1},
                                           Display{"HD", 1280, 720, 1},
                                           Display{"FullHD", 1920, 1080, 1},
                                           Display{"UHD", 3840, 2160, 1},
                                           Display{"UHD_at_ratio_two", 1920, 1080, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every line of the band whole inside the display, the cursors' read-out
// included: scaled down, or on two rows, rather than cut; never below half
// the band's size.
TEST_P(ProjectorDisplays, BandLinesFitTheDisplayWithTheCursorsOn) {
  const Display& d = GetParam();
  form->RadioButton_RLC->click();
  form->Oscillo->Tools->PlaceCursors(37, 351);
  form->Oscillo->CheckBox_On->SetChecked(true);
  const app::ProjectorLayout layout = app::LayOutProjector(QSize(d.width, d.height), QSize(kW, kH));
  const QStringList lines = app::ProjectorTexts(*form->Oscillo);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_GT(lines[0].size(), 100) << "the read-out is in the first line";
  const QSize slot(layout.band.width(), layout.band.height() / 2);
  for (const QString& line : lines) {
    const app::FittedLine fitted = app::FitBandLine(line, slot, layout.textPixels);
    EXPECT_EQ(fitted.rows.join(QLatin1Char(' ')).simplified(), line.simplified());
    EXPECT_GE(fitted.pixels, layout.textPixels / 2) << line.toStdString();
    EXPECT_LE(fitted.pixels, layout.textPixels);
    const QFontMetricsF metrics(widgets::InterfaceFont(fitted.pixels, true));
    for (const QString& row : fitted.rows)
      EXPECT_LE(metrics.horizontalAdvance(row), slot.width()) << row.toStdString();
    EXPECT_LE(metrics.height() * fitted.rows.size(), slot.height() + 1);
  }
}

// Kept references read at the back of a room: two screen pixels wide, in a
// light form of the channel's colour, not the live trace's own.
TEST_F(MainWindowTest, ProjectorDrawsReferencesWideAndLight) {
  const scope::ScreenLook look = scope::ProjectorColours();
  const scope::ScreenLook screen = scope::ScreenColours();
  EXPECT_EQ(look.referenceWidth, 2);
  for (int c = 0; c < scope::kChannelCount; ++c) {
    EXPECT_NE(look.references[c].rgb(), look.traces[c].rgb());
    EXPECT_GT(look.references[c].lightness(), screen.references[c].lightness());
    EXPECT_GE(look.references[c].lightness(), 128) << c;
  }
  model::Circuit.Valeur_R = 1000;
  form->Faire_CalculsEtcourbes();
  form->Oscillo->KeepReference();
  model::Circuit.Valeur_R = 100;
  form->Faire_CalculsEtcourbes();
  const QSize display(1920, 1080);
  app::ProjectorView view(*form->Oscillo, form->actions());
  QImage image(display, QImage::Format_RGB32);
  QPainter painter(&image);
  view.Paint(painter, display);
  painter.end();
  const QRgb reference = look.references[int(scope::Channel::Uc)].rgb();
  int lit = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) lit += image.pixel(x, y) == reference;
  // A dashed trace across the screen, about 2 × 2.7 device pixels thick.
  EXPECT_GT(lit, 1500);
}

// Escape closes the view from inside its own key handling: it goes once
// that handling is over, never under it.
TEST_F(MainWindowTest, ProjectorViewClosedByItsOwnKeyIsDeletedAfterIt) {
  auto* teaching = form->findChild<app::TeachingActions*>();
  ASSERT_NE(teaching, nullptr);
  teaching->projectorView->setChecked(true);
  QPointer<app::ProjectorView> view = teaching->Projector();
  ASSERT_NE(view, nullptr);
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(view, &escape);
  EXPECT_EQ(teaching->Projector(), nullptr);
  EXPECT_FALSE(teaching->projectorView->isChecked());
  ASSERT_FALSE(view.isNull()) << "deleted inside its own key handler";
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(view, &release);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(view.isNull());
}

TEST_F(MainWindowTest, ProjectorTextsNameScalesAndKeyFigures) {
  const QStringList lines = app::ProjectorTexts(*form->Oscillo);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("5ms/Div    20V/Div"))) << lines[0].toStdString();
  EXPECT_EQ(lines[1].toStdString(), "Circuit RC : τ = RC = 10,00 ms");
  form->RadioButton_RLC->click();
  // R = 100 Ω, L = 0,1 H, C = 100 µF: m = 50·sqrt(1E-3) = 1,581, w0 = 316,228 rad/s.
  EXPECT_EQ(app::ProjectorTexts(*form->Oscillo)[1].toStdString(),
            "Circuit RLC : m = 1,581 ; ω0 = 316,228 rad/s ; régime apériodique");
  form->Oscillo->CheckBox_On->SetChecked(true);
  EXPECT_TRUE(app::ProjectorTexts(*form->Oscillo)[0].contains(QStringLiteral("Tracking :(")));
}

TEST_F(MainWindowTest, ProjectorViewTakesTheWindowsShortcutsAndReturns) {
  auto* teaching = form->findChild<app::TeachingActions*>();
  ASSERT_NE(teaching, nullptr);
  QTest::keyClick(form.get(), Qt::Key_F11);
  app::ProjectorView* view = teaching->Projector();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
  EXPECT_TRUE(view->isFullScreen());
  EXPECT_EQ(view->screen(), form->screen());
  for (QAction* action : form->actions()) EXPECT_TRUE(view->actions().contains(action));
  // Heard as the screen with the circuit's key figures.
  EXPECT_EQ(view->accessibleDescription(), form->Oscillo->ScreenDescription() +
                                               QStringLiteral(" Circuit RC : τ = RC = 10,00 ms."));
  // A shortcut pressed in the view acts on the window: framing.
  form->Oscillo->Button_01micro->click();
  view->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(view));
  QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(scope::Scope.Texte_TempsDiv.toStdString(), "5ms/Div");
  QTest::keyClick(view, Qt::Key_R, Qt::ControlModifier);
  EXPECT_EQ(form->Oscillo->References.Count(), 1);
  // The cursors' shortcut, and the screen's keys that move them.
  QTest::keyClick(view, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_TRUE(form->Oscillo->Tools->Cursors().on);
  const int column = form->Oscillo->Tools->ActiveColumn();
  QTest::keyClick(view, Qt::Key_Right);
  EXPECT_EQ(form->Oscillo->Tools->ActiveColumn(), column + 1);
  QTest::keyClick(view, Qt::Key_Escape);
  EXPECT_EQ(teaching->Projector(), nullptr);
  EXPECT_FALSE(teaching->projectorView->isChecked());
  // The main window is active again.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  QTest::keyClick(form.get(), Qt::Key_F11);
  ASSERT_NE(teaching->Projector(), nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(teaching->Projector()));
  teaching->Projector()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(teaching->Projector()));
  QTest::keyClick(teaching->Projector(), Qt::Key_F11);
  EXPECT_EQ(teaching->Projector(), nullptr);
}

}  // namespace
