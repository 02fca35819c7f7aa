// An opened capture on the screen: one more trace in its own colour, under
// the live traces and over the references, through the time base, volts,
// positions and probe of the live traces; its key at the top; its fitted
// curve dashed when asked; the same in the pictures at every scale, the SVG
// and the printed page; its words in the screen's description; its step
// shifted by the keys.
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QSvgRenderer>
#include <array>
#include <cmath>

#include "app/capture_actions.h"
#include "app/print_report.h"
#include "model/capture.h"
#include "scope/form_oscillo.h"
#include "scope/oscillo_state.h"
#include "scope/screen/screen_export.h"
#include "scope/screen/screen_key.h"
#include "scope/screen/screen_look.h"
#include "scope/screen/screen_scene.h"
#include "scope/teaching/screen_capture.h"
#include "support/capture_files.h"
#include "test_main_window_driver.h"
#include "widgets/colors.h"

namespace {

constexpr int kW = 401, kH = 321;

// Pixels within a few levels of a colour: an antialiased text or line.
int CountNear(const QImage& image, const QColor& want, QRect area = QRect(), int tolerance = 40) {
  if (area.isNull()) area = image.rect();
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      n += std::abs(c.red() - want.red()) < tolerance &&
           std::abs(c.green() - want.green()) < tolerance &&
           std::abs(c.blue() - want.blue()) < tolerance;
    }
  return n;
}

int Count(const QImage& image, QRgb colour, QRect area = QRect()) {
  if (area.isNull()) area = image.rect();
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += image.pixel(x, y) == colour;
  return n;
}

class CaptureScreen : public MainWindowTest {
 protected:
  scope::TFormOscillo& Oscillo() { return *form->Oscillo; }
  scope::ScreenCapture& Capture() { return *Oscillo().Capture; }
  const QImage& Screen() { return Oscillo().PaintBox1->Canvas().Image(); }

  // Shows the capture read from these bytes.
  void Show(const QByteArray& bytes, const char* name = "charge.txt") {
    model::Capture capture = capture_files::ReadCapture(bytes, name);
    ASSERT_FALSE(capture.channels.empty());
    Capture().Show(std::move(capture));
  }
  // The live traces off, so that only the capture is drawn.
  void LiveTracesOff() {
    for (widgets::TCheckBox* box : Oscillo().ChannelBoxes()) box->SetChecked(false);
  }
  // The row the live traces' rules give a value at the screen's settings.
  double RowOf(double value, bool current = false) const {
    const scope::OscilloState& s = scope::Scope;
    const double perUnit = s.Echelle_Verticale * s.Vernier_Tension * (current ? s.Gain_Sonde : 1);
    return kH / 2 + s.Decalage_Vertical - perUnit * value;
  }
  double SecondsPerColumn() const { return scope::Scope.Duree_Ecran / kW; }

  // Columns, of those given, where the capture's colour is within a row of
  // the expected one.
  int ColumnsOnRows(const QImage& image, int from, int to, const std::function<double(int)>& row,
                    QRgb colour) {
    int hits = 0;
    for (int x = from; x < to; ++x) {
      const int y = static_cast<int>(std::lround(row(x)));
      bool hit = false;
      for (int dy = -1; dy <= 1; ++dy)
        hit = hit || (y + dy >= 0 && y + dy < image.height() && image.pixel(x, y + dy) == colour);
      hits += hit;
    }
    return hits;
  }

  const QRgb orange = scope::ScreenColours().capture.rgb();
};

TEST_F(CaptureScreen, ItsColourIsNoOtherInksColour) {
  for (const scope::ScreenLook& look : {scope::ScreenColours(), scope::PaperColours()}) {
    std::vector<QColor> others(look.traces.begin(), look.traces.end());
    others.insert(others.end(), look.references.begin(), look.references.end());
    others.insert(others.end(), {look.background, look.graticule, look.cursor, look.measure,
                                 look.legendText, look.aid, look.keyText});
    for (const QColor& other : others) EXPECT_NE(other.rgb(), look.capture.rgb());
  }
}

TEST_F(CaptureScreen, DrawnThroughTheTimeBaseAndTheVolts) {
  const double tau = 0.01, final = 30;
  Show(capture_files::FirstOrderText(tau, final, -0.005, 2e-5, 4000));
  LiveTracesOff();
  // Column x shows the capture at x columns' time after its step instant.
  const double step = Capture().StepInstant();
  const auto expected = [&](int x) {
    const double t = x * SecondsPerColumn() + step;
    return RowOf(t < 0 ? 0 : final * (1 - std::exp(-t / tau)));
  };
  EXPECT_GT(ColumnsOnRows(Screen(), 0, kW, expected, orange), kW - 4);
  // Another time base and volts: the same rules, the record ending at 3/4
  // of the screen.
  Oscillo().Button_10ms->click();
  Oscillo().Button_10V->click();
  const int end = static_cast<int>((Capture().Data().timeLast - step) / SecondsPerColumn());
  ASSERT_LT(end, kW - 50);
  EXPECT_GT(ColumnsOnRows(Screen(), 0, end, expected, orange), end - 4);
  EXPECT_EQ(ColumnsOnRows(Screen(), end + 3, kW, expected, orange), 0);
  // Nothing of it away from its rows.
  int stray = 0;
  for (int x = 40; x < kW; ++x)
    for (int y = 0; y < kH; ++y)
      stray += Screen().pixel(x, y) == orange && std::abs(y - expected(x)) > 3 && y > 20;
  EXPECT_EQ(stray, 0);
}

TEST_F(CaptureScreen, ACurrentGoesThroughTheProbe) {
  Show(capture_files::CaptureText(
      -0.01, 1e-4, 800, [](double) { return 0.5; }, "A"));
  LiveTracesOff();
  ASSERT_TRUE(scope::IsCurrentChannel(Capture().Channel()));
  EXPECT_GT(ColumnsOnRows(
                Screen(), 0, kW, [&](int) { return RowOf(0.5, true); }, orange),
            390);
  Oscillo().RadButSondeCour_x10->SetChecked(true);
  EXPECT_GT(ColumnsOnRows(
                Screen(), 0, kW, [&](int) { return RowOf(0.5, true); }, orange),
            390);
}

// Before the step the samples stand at negative times: on the screen only
// while the horizontal position shows them.
TEST_F(CaptureScreen, SamplesBeforeTheStepOnlyLeftOfTheShift) {
  Show(capture_files::CaptureText(-0.02, 1e-4, 700, [](double t) { return t < 0 ? -20.0 : 20.0; }));
  LiveTracesOff();
  const double before = RowOf(-20), after = RowOf(20);
  EXPECT_EQ(ColumnsOnRows(
                Screen(), 2, kW, [&](int) { return before; }, orange),
            0);
  EXPECT_GT(ColumnsOnRows(
                Screen(), 2, kW, [&](int) { return after; }, orange),
            kW - 4);
  Oscillo().CheckBox_PosiHori->SetChecked(true);
  Oscillo().ScrollBar_PosiHori->SetPosition(80);
  const int shift = scope::Scope.Decalage_Horizontal;
  ASSERT_GT(shift, 20);
  EXPECT_GE(ColumnsOnRows(
                Screen(), 0, shift - 2, [&](int) { return before; }, orange),
            shift - 3);
  EXPECT_GT(ColumnsOnRows(
                Screen(), shift + 2, kW, [&](int) { return after; }, orange),
            kW - shift - 6);
}

TEST_F(CaptureScreen, UnderTheLiveTracesAndOverTheReferences) {
  // The live uc of the start circuit, captured as it is: the two coincide.
  const model::CircuitState& c = model::Circuit;
  Show(capture_files::FirstOrderText(c.Constante_RC, c.Valeur_E, -0.005, 2e-5, 4000));
  const QImage& image = Screen();
  const model::CurveTable& uc = model::Curves.Courbe_Uc;
  int live = 0;
  for (int x = 5; x < kW - 5; ++x) live += image.pixel(x, uc[x]) == widgets::colors::clRed.rgb();
  EXPECT_GT(live, kW - 20) << "the live trace over the capture";
  EXPECT_GT(Count(image, orange), 20) << "where the rounding puts it off the live row";
  // A reference of the same circuit lies under both.
  Oscillo().KeepReference();
  const QRgb dim = scope::ScreenColours().references[int(scope::Channel::Uc)].rgb();
  int hidden = 0, orangeOnRow = 0;
  for (int x = 5; x < kW - 5; ++x) {
    hidden += image.pixel(x, uc[x]) == dim;
    orangeOnRow += image.pixel(x, uc[x]) == orange;
  }
  EXPECT_EQ(hidden, 0);
  EXPECT_EQ(orangeOnRow, 0);
}

TEST_F(CaptureScreen, KeyAtTheTopNamesTheFileAndTheChannel) {
  Show(capture_files::FirstOrderText(0.01, 30, -0.005, 1e-4, 600), "mesure du 12.csv");
  const scope::OverlayLayer& key = Oscillo().Teaching().captureKey;
  ASSERT_EQ(key.textCount, 1);
  EXPECT_EQ(key.texts[0].text, QStringLiteral("Capture : mesure du 12.csv, CH1"));
  EXPECT_LT(key.texts[0].box.top(), 10);
  EXPECT_GT(CountNear(Screen(), scope::ScreenColours().capture, key.texts[0].box), 20)
      << "written in the capture's colour";
  // Below the cursors' labels while they are shown.
  Oscillo().Tools->SetCursorsOn(true);
  EXPECT_GE(key.texts[0].box.top(), 2 * QFontMetrics(Oscillo().PaintBox1->CanvasFont()).height());
}

TEST_F(CaptureScreen, FittedCurveDashedWhenAsked) {
  Show(capture_files::FirstOrderText(0.01, 30, -0.005, 2e-5, 4000));
  LiveTracesOff();
  EXPECT_TRUE(Oscillo().Teaching().fit.Empty());
  auto* actions = form->findChild<app::CaptureActions*>();
  actions->showFit->trigger();
  ASSERT_TRUE(Capture().FitShown());
  const model::CaptureFit& fit = Capture().Fit(model::CircuitKind::RC);
  ASSERT_TRUE(fit.converged) << fit.failure;
  const scope::OverlayLayer& layer = Oscillo().Teaching().fit;
  ASSERT_GT(layer.lines.size(), 40u) << "dashes";
  for (const scope::OverlayLayer::Line& line : layer.lines) {
    EXPECT_LE(line.count, scope::kFitDashOn);
    EXPECT_EQ(line.ink.kind, scope::Ink::Kind::Capture);
    for (int i = 0; i < line.count; ++i) {
      const QPoint p = layer.points[line.first + i];
      const double row = RowOf(model::FittedValueAt(fit, p.x() * SecondsPerColumn()));
      EXPECT_NEAR(p.y(), row, 0.5 + 1e-9);
    }
  }
  actions->showFit->trigger();
  EXPECT_TRUE(Oscillo().Teaching().fit.Empty());
}

TEST_F(CaptureScreen, AFitThatFailsDrawsNothingAndSaysSo) {
  // A flat record has no step to fit.
  Show(capture_files::CaptureText(-0.01, 1e-4, 500, [](double) { return 5.0; }));
  Capture().ShowFit(true);
  const model::CaptureFit& fit = Capture().Fit(model::CircuitKind::RC);
  ASSERT_FALSE(fit.converged);
  EXPECT_TRUE(Oscillo().Teaching().fit.Empty());
  EXPECT_TRUE(Oscillo().ScreenDescription().contains(QStringLiteral("ajustement impossible")));
}

TEST_F(CaptureScreen, InThePicturesAtEveryScaleAndInTheSvg) {
  Show(capture_files::FirstOrderText(0.01, 30, -0.005, 2e-5, 4000));
  Capture().ShowFit(true);
  LiveTracesOff();
  for (int scale : {1, 2, 4}) {
    SCOPED_TRACE(scale);
    for (bool paper : {false, true}) {
      const QRgb colour = (paper ? scope::PaperColours() : scope::ScreenColours()).capture.rgb();
      const QImage picture = scope::SavedPicture(Oscillo(), scale, paper);
      ASSERT_EQ(picture.width(), kW * scale);
      // Trace, fitted dashes and key, wider at a larger scale.
      EXPECT_GT(Count(picture, colour), 400 * scale) << "paper " << paper;
      const QRect key(0, 0, 200 * scale, 16 * scale);
      EXPECT_GT(CountNear(picture, QColor::fromRgb(colour), key), 20 * scale * scale)
          << "the key, paper " << paper;
    }
  }
  const QByteArray svg = scope::SvgBytes(scope::SceneOf(Oscillo()), scope::ScreenColours());
  EXPECT_TRUE(svg.contains("id=\"capture\"")) << svg.left(2000).toStdString();
  EXPECT_TRUE(svg.contains("<title>Capture : charge.txt, CH1</title>"));
  EXPECT_TRUE(svg.contains("id=\"ajustement_1\""));
  EXPECT_TRUE(svg.contains("Capture : charge.txt, CH1</text>") ||
              svg.contains(">Capture : charge.txt, CH1<"));
  QSvgRenderer renderer(svg);
  ASSERT_TRUE(renderer.isValid());
  QImage drawn(kW, kH, QImage::Format_RGB32);
  drawn.fill(Qt::black);
  QPainter painter(&drawn);
  renderer.render(&painter);
  painter.end();
  EXPECT_GT(CountNear(drawn, scope::ScreenColours().capture), 150);
}

// With the live traces named first in the SVG's order, a capture and a
// reference shift no name: each channel's polyline keeps its own id.
TEST_F(CaptureScreen, SvgNamesTheTracesAfterAReferenceAndTheCapture) {
  // The polyline named as a channel's, with its points.
  const auto named = [](const QByteArray& svg, const char* id) {
    const qsizetype at = svg.indexOf(QByteArray("id=\"") + id + '"');
    if (at < 0) return QByteArray();
    const qsizetype start = svg.lastIndexOf("<polyline", at);
    return svg.mid(start, at - start);
  };
  const QByteArray plain = scope::SvgBytes(scope::SceneOf(Oscillo()), scope::ScreenColours());
  Oscillo().KeepReference();
  model::Circuit.Valeur_R = 200;
  form->Faire_CalculsEtcourbes();
  model::Circuit.Valeur_R = 100;
  form->Faire_CalculsEtcourbes();
  Show(capture_files::FirstOrderText(0.01, 30, -0.005, 2e-5, 4000));
  const QByteArray taught = scope::SvgBytes(scope::SceneOf(Oscillo()), scope::ScreenColours());
  for (const char* id : {"trace_Tension_E", "trace_Tension_uc"}) {
    ASSERT_FALSE(named(plain, id).isEmpty()) << id;
    EXPECT_EQ(named(taught, id), named(plain, id)) << id;
  }
}

TEST_F(CaptureScreen, InThePrintedPage) {
  constexpr int kDpi = 150;
  const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                           QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
  Show(capture_files::FirstOrderText(0.01, 30, -0.005, 2e-5, 4000));
  QImage image(layout.fullRectPixels(kDpi).size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.translate(layout.paintRectPixels(kDpi).topLeft());
  app::ReportText text;
  text.circuit = QStringLiteral("RC");
  app::PaintReport(painter, app::ReportArea(layout, kDpi), scope::SceneOf(Oscillo()), text);
  painter.end();
  EXPECT_GT(CountNear(image, scope::PaperColours().capture, QRect(), 12), 200);
}

TEST_F(CaptureScreen, TheDescriptionNamesItsPointsChannelAndFit) {
  const QString plain = Oscillo().ScreenDescription();
  Show(capture_files::FirstOrderText(0.01, 30, -0.005, 2e-5, 4000));
  const QString text = Oscillo().ScreenDescription();
  ASSERT_TRUE(text.startsWith(plain));
  const model::CaptureFit& fit = Capture().Fit(model::CircuitKind::RC);
  ASSERT_TRUE(fit.converged);
  EXPECT_EQ(text.mid(plain.size()),
            QStringLiteral(" Capture : charge.txt, CH1, 4\u202F000 points ; ajustement : τ = ") +
                scope::FittedText(fit.tau, model::MeasureUnit::Second) +
                QStringLiteral(", valeur initiale = ") +
                scope::FittedText(fit.initial, model::MeasureUnit::Volt) +
                QStringLiteral(", valeur finale = ") +
                scope::FittedText(fit.final, model::MeasureUnit::Volt) +
                QStringLiteral(", écart quadratique moyen = ") +
                QString::fromStdString(model::MeasureText(fit.rms, model::MeasureUnit::Volt)) +
                QLatin1Char('.'));
  Capture().Close();
  EXPECT_EQ(Oscillo().ScreenDescription(), plain);
}

TEST_F(CaptureScreen, AltArrowsShiftTheStepAndAltHomePutsItBack) {
  Show(capture_files::FirstOrderText(0.01, 30, -0.005, 2e-5, 4000));
  widgets::TPaintBox* screen = Oscillo().PaintBox1;
  screen->setFocus();
  const double column = SecondsPerColumn();
  const double detected = Capture().StepInstant();
  QTest::keyClick(screen, Qt::Key_Right, Qt::AltModifier);
  EXPECT_NEAR(Capture().StepInstant(), detected - column, 1e-12);
  QTest::keyClick(screen, Qt::Key_Left, Qt::AltModifier | Qt::ShiftModifier);
  EXPECT_NEAR(Capture().StepInstant(), detected - column + 40 * column, 1e-12);
  QTest::keyClick(screen, Qt::Key_Home, Qt::AltModifier);
  EXPECT_EQ(Capture().StepInstant(), detected);
  // Without a capture the keys do nothing of the kind.
  Capture().Close();
  const QImage before = Screen().copy();
  QTest::keyClick(screen, Qt::Key_Right, Qt::AltModifier);
  EXPECT_EQ(Screen(), before);
}

TEST_F(CaptureScreen, ARightShiftMovesTheTraceRight) {
  Show(capture_files::CaptureText(-0.02, 1e-4, 700, [](double t) { return t < 0 ? 0.0 : 20.0; }));
  LiveTracesOff();
  const auto firstHigh = [&] {
    const int row = static_cast<int>(std::lround(RowOf(20)));
    for (int x = 0; x < kW; ++x)
      if (Screen().pixel(x, row) == orange) return x;
    return -1;
  };
  const int at = firstHigh();
  for (int i = 0; i < 10; ++i) QTest::keyClick(Oscillo().PaintBox1, Qt::Key_Right, Qt::AltModifier);
  EXPECT_EQ(firstHigh(), at + 10);
}

// The key keeps clear of the other texts over the screen: the references'
// key, the cursors' read-out and labels, wherever the traces leave room.
TEST_F(CaptureScreen, KeyCoversNoOtherText) {
  Oscillo().KeepReference();
  model::Circuit.Valeur_R = 220;
  form->Faire_CalculsEtcourbes();
  Show(capture_files::FirstOrderText(0.01, 30, -0.005, 1e-4, 600));
  for (const std::array<int, 2>& columns :
       {std::array{20, 380}, std::array{200, 390}, std::array{5, 10}}) {
    Oscillo().Tools->PlaceCursors(columns[0], columns[1]);
    const scope::TeachingOverlay& t = Oscillo().Teaching();
    ASSERT_EQ(t.captureKey.textCount, 1);
    const QRect key = t.captureKey.texts[0].box;
    EXPECT_LT(key.top(), kH / 2) << "at the top";
    for (int i = 0; i < t.key.textCount; ++i) EXPECT_FALSE(key.intersects(t.key.texts[i].box));
    EXPECT_FALSE(key.intersects(Oscillo().Overlay().readout)) << columns[0];
  }
}

// "Ajouter la légende": the key strip under a saved picture names the
// capture after the channels, its sample in the capture's colour.
TEST_F(CaptureScreen, InTheKeyStripOfTheSavedPictures) {
  Show(capture_files::FirstOrderText(0.01, 30, -0.005, 1e-4, 600));
  const QList<scope::KeyEntry> entries = scope::KeyEntries(scope::SceneOf(Oscillo()));
  ASSERT_GE(entries.size(), 3);
  EXPECT_EQ(entries[2].channel, scope::kCaptureKeyEntry) << "after E and uc";
  EXPECT_EQ(entries[2].text, QStringLiteral("Capture : charge.txt, CH1"));
  for (int scale : {1, 2}) {
    const QImage plain = scope::SavedPicture(Oscillo(), scale, true, false);
    const QImage keyed = scope::SavedPicture(Oscillo(), scale, true, true);
    const QRect strip(0, plain.height(), keyed.width(), keyed.height() - plain.height());
    EXPECT_GT(Count(keyed, scope::PaperColours().capture.rgb(), strip), 10 * scale) << scale;
  }
  Capture().Close();
  for (const scope::KeyEntry& entry : scope::KeyEntries(scope::SceneOf(Oscillo())))
    EXPECT_NE(entry.channel, scope::kCaptureKeyEntry);
}

}  // namespace
