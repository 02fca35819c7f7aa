// Paths held inside the screen before Qt strokes them: a ringing trace far
// off the screen painted at once in the projector view, the SVG and the
// printed page, under every extreme setting of the front panel.
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <mutex>
#include <string>
#include <thread>

#include "app/print_report.h"
#include "app/projector_view.h"
#include "scope/screen/screen_clip.h"
#include "scope/screen/screen_export.h"
#include "scope/screen/screen_key.h"
#include "scope/screen/screen_look.h"
#include "scope/screen/screen_render_scaled.h"
#include "scope/screen/screen_scene.h"
#include "scope/teaching/screen_tools.h"
#include "test_main_window_driver.h"

namespace {

constexpr int kW = 401;
constexpr int kH = 321;

// A paint that never ends fails the run with its case's name instead of
// hanging it: far longer than any paint takes on a loaded machine, this is
// no measure of speed (the benchmarks measure that).
class Watchdog {
 public:
  explicit Watchdog(std::string what) : what_(std::move(what)) {
    thread_ = std::thread([this] {
      std::unique_lock lock(mutex_);
      if (!done_.wait_for(lock, std::chrono::seconds(60), [this] { return finished_; })) {
        std::fprintf(stderr, "still painting %s after 60 s\n", what_.c_str());
        std::abort();
      }
    });
  }
  ~Watchdog() {
    {
      std::lock_guard lock(mutex_);
      finished_ = true;
    }
    done_.notify_one();
    thread_.join();
  }

 private:
  std::string what_;
  std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  std::thread thread_;
};

TEST(ClipPolyline, LeavesALineInsideTheBoundsPointForPoint) {
  const QRectF bounds(-4, -4, 409, 329);
  const QPointF line[] = {{0.5, 160.5}, {1.5, 100.5}, {2.5, 320.5}, {400.5, 0.5}};
  scope::ClippedLine held;
  scope::ClipPolyline(line, 4, bounds, held);
  ASSERT_EQ(held.size(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(held[i], line[i]);
}

TEST(ClipPolyline, CutsWhereTheLineCrossesAndRunsAlongTheEdgeOutside) {
  const QRectF bounds(0, 0, 100, 100);
  // In at (10, 50), out across the top at x = 20, back in at x = 40: the
  // peak at (30, -50) is held on the top edge, in the run along it.
  const QPointF line[] = {{10, 50}, {30, -50}, {50, 50}, {60, 250}, {70, 50}};
  scope::ClippedLine held;
  scope::ClipPolyline(line, 5, bounds, held);
  const QPointF expected[] = {{10, 50},    {20, 0},     {40, 0}, {50, 50},
                              {52.5, 100}, {67.5, 100}, {70, 50}};
  ASSERT_EQ(held.size(), 7);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(held[i], expected[i]) << i;
}

TEST(ClipPolyline, LeavesOutPointsThatAreNotFiniteAndHoldsTheFarOnes) {
  const QRectF bounds(0, 0, 100, 100);
  const qreal nan = std::numeric_limits<qreal>::quiet_NaN();
  const qreal inf = std::numeric_limits<qreal>::infinity();
  const QPointF line[] = {{10, 10}, {nan, 20}, {20, inf}, {30, -1e300}, {40, 40}};
  scope::ClippedLine held;
  scope::ClipPolyline(line, 5, bounds, held);
  ASSERT_FALSE(held.isEmpty());
  for (const QPointF& p : held) {
    EXPECT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y()));
    EXPECT_TRUE(bounds.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(p)) << p.x() << ", " << p.y();
  }
  EXPECT_EQ(held.front(), QPointF(10, 10));
  EXPECT_EQ(held.back(), QPointF(40, 40));
}

// A trace ringing ±90,000 rows over eight columns, as the projector view's
// freeze left Courbe_I, comes back as a few points a swing on the edges.
TEST(ClipPolyline, HoldsAFarRingingTraceToAFewPointsASwing) {
  QVector<QPointF> line;
  for (int x = 0; x <= 400; ++x)
    line.append(QPointF(x + 0.5, 160.5 + 90000 * std::exp(-x / 300.0) * std::sin(x * 0.8)));
  const QRectF bounds = scope::ClipBounds(QRectF(0, 0, kW, kH), QTransform::fromScale(4.6, 4.6), 1);
  scope::ClippedLine held;
  scope::ClipPolyline(line.data(), line.size(), bounds, held);
  for (const QPointF& p : held) EXPECT_TRUE(bounds.contains(p));
  EXPECT_LE(held.size(), 6 * line.size());
}

// What the pen shows of a line is the same held or not: drawn antialiased
// with round joins, as the vector drawing draws the traces, with swings that
// Qt still strokes in a fraction of a second.
TEST(ClipPolyline, ShowsThePixelsTheWholeLineShows) {
  QVector<QPointF> line;
  for (int x = 0; x <= 400; ++x)
    line.append(QPointF(x + 0.5, 160.5 + 400 * std::exp(-x / 150.0) * std::sin(x * 0.3)));
  const auto draw = [](const QPointF* points, qsizetype n) {
    QImage image(kW * 2, kH * 2, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.scale(2, 2);
    painter.setClipRect(QRect(0, 0, kW, kH));
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(Qt::white, 3);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.drawPolyline(points, static_cast<int>(n));
    return image;
  };
  const QImage whole = draw(line.data(), line.size());
  QImage scratch(1, 1, QImage::Format_RGB32);
  QPainter probe(&scratch);
  probe.scale(2, 2);
  const QRectF bounds = scope::ClipBounds(QRectF(0, 0, kW, kH), probe.deviceTransform(), 3);
  probe.end();
  scope::ClippedLine held;
  scope::ClipPolyline(line.data(), line.size(), bounds, held);
  const QImage clipped = draw(held.data(), held.size());
  // The same coverage but for the rasteriser's rounding of the antialiasing.
  int lit = 0;
  for (int y = 0; y < whole.height(); ++y)
    for (int x = 0; x < whole.width(); ++x) {
      lit += qRed(whole.pixel(x, y)) > 0;
      EXPECT_LE(std::abs(qRed(whole.pixel(x, y)) - qRed(clipped.pixel(x, y))), 2) << x << ", " << y;
    }
  EXPECT_GT(lit, 2 * 400 * 6);  // the line is drawn
}

// Every coordinate of the SVG's polylines and rectangles, in the screen's
// logical pixels.
std::vector<double> SvgCoordinates(const QByteArray& svg) {
  std::vector<double> numbers;
  QXmlStreamReader reader(svg);
  static const QRegularExpression number(QStringLiteral("[-+]?[0-9.]+(?:[eE][-+]?[0-9]+)?|nan|inf"),
                                         QRegularExpression::CaseInsensitiveOption);
  while (!reader.atEnd()) {
    if (reader.readNext() != QXmlStreamReader::StartElement) continue;
    const auto attributes = reader.attributes();
    QStringList values;
    if (reader.name() == QLatin1String("polyline") || reader.name() == QLatin1String("polygon"))
      values << attributes.value(QStringLiteral("points")).toString();
    if (reader.name() == QLatin1String("rect"))
      for (const char* a : {"x", "y", "width", "height"})
        values << attributes.value(QLatin1String(a)).toString();
    for (const QString& v : values)
      for (auto it = number.globalMatch(v); it.hasNext();) {
        const QString text = it.next().captured();
        bool ok = false;
        const double x = text.toDouble(&ok);
        numbers.push_back(ok ? x : std::numeric_limits<double>::quiet_NaN());
      }
  }
  return numbers;
}

// The extremes of the front panel, each set through its control.
struct Extreme {
  const char* name;
  std::function<void(app::TForm1&)> set;
};

// A value as the recomputation after an edit takes it, past the edits'
// units and bounds.
void Values(app::TForm1& f, double R, double L, double C) {
  model::Circuit.Valeur_R = R;
  model::Circuit.Valeur_L = L;
  model::Circuit.Valeur_C = C;
  f.Faire_CalculsEtcourbes();
}
void Value(widgets::TEdit* edit, const char* text) { driver::Apply(edit, QString::fromUtf8(text)); }
void Bar(widgets::TScrollBar* bar, bool top) {
  driver::DragTo(bar, top ? bar->maximum() : bar->minimum());
}

// An RLC that rings hard, a pseudo-period of eight columns at 5 ms/div,
// read through the largest probe.
void Ringing(app::TForm1& f) {
  f.RadioButton_RLC->click();
  Values(f, 0.1, 1e-3, 25e-6);
  f.Oscillo->RadButSondeCour_x100->click();
}

const Extreme kExtremes[] = {
    {"Shortest_time_base", [](app::TForm1& f) { f.Oscillo->Button_01micro->click(); }},
    {"Longest_time_base", [](app::TForm1& f) { f.Oscillo->Button_5s->click(); }},
    {"Smallest_volts_largest_E",
     [](app::TForm1& f) {
       Value(f.Edit_Valeur_E, "1000000");
       f.Oscillo->Button_01V->click();
     }},
    {"Freeze_of_the_projector",  // 1 V/div, probe ×100, 5 ms/div: rows of ±90,000 pixels
     [](app::TForm1& f) {
       Value(f.Edit_Valeur_E, "100");
       f.Oscillo->Button_1V->click();
       f.Oscillo->Button_5ms->click();
     }},
    {"Positions_at_their_first_ends",
     [](app::TForm1& f) {
       f.Oscillo->Button_01V->click();
       Bar(f.Oscillo->ScrollBar_PosiVertic, false);
       Bar(f.Oscillo->ScrollBar_PosiHori, false);
     }},
    {"Positions_at_their_last_ends",
     [](app::TForm1& f) {
       f.Oscillo->Button_01V->click();
       Bar(f.Oscillo->ScrollBar_PosiVertic, true);
       Bar(f.Oscillo->ScrollBar_PosiHori, true);
     }},
    {"Verniers_at_their_first_ends",
     [](app::TForm1& f) {
       Bar(f.Oscillo->ScrollBarVernierTemps, false);
       Bar(f.Oscillo->ScrollBarVernierTension, false);
     }},
    {"Verniers_at_their_last_ends",
     [](app::TForm1& f) {
       f.Oscillo->Button_01V->click();
       Bar(f.Oscillo->ScrollBarVernierTemps, true);
       Bar(f.Oscillo->ScrollBarVernierTension, true);
     }},
    {"Widest_beam_largest_E_smallest_volts",
     [](app::TForm1& f) {
       Value(f.Edit_Valeur_E, "-1000000");
       Value(f.Edit_Valeur_uc0, "1000000");
       f.Oscillo->Button_01V->click();
       f.Oscillo->TrackBar_Focus->setValue(f.Oscillo->TrackBar_Focus->maximum());
     }},
};

class ExtremeSettings : public MainWindowTest, public ::testing::WithParamInterface<Extreme> {};

TEST_P(ExtremeSettings, PaintWithEveryPathInsideTheScreen) {
  app::TForm1& f = *form;
  scope::TFormOscillo& o = *f.Oscillo;
  Ringing(f);
  for (widgets::TCheckBox* box : o.ChannelBoxes())
    if (!box->Checked()) driver::ClickIndicator(box);
  if (!o.CheckBox_PosiHori->Checked()) driver::ClickIndicator(o.CheckBox_PosiHori);
  if (!o.CheckBox_On->Checked()) driver::ClickIndicator(o.CheckBox_On);
  o.Aids = {true, true, true, true, true};
  for (const double R : {0.5, 1.0, 2.0}) {
    Values(f, R, 1e-3, 25e-6);
    o.KeepReference();
  }
  Values(f, 0.1, 1e-3, 25e-6);
  o.Tools->SetCursorsOn(true);
  o.Tools->PlaceCursors(3, 397);
  GetParam().set(f);
  o.OnPaint();
  ASSERT_EQ(o.References.Count(), 3);
  const scope::ScreenScene scene = scope::SceneOf(o);

  for (const QSize display : {QSize(1920, 1080), QSize(3840, 2160), QSize(1024, 768)}) {
    app::ProjectorView view(o, f.actions());
    QImage image(display, QImage::Format_RGB32);
    QPainter painter(&image);
    const Watchdog watchdog(std::string(GetParam().name) + " in the projector view");
    view.Paint(painter, display);
  }
  {
    const Watchdog watchdog(std::string(GetParam().name) + " as SVG");
    for (const scope::ScreenLook& look : {scope::ScreenColours(), scope::PaperColours()}) {
      const QByteArray svg = scope::SvgBytes(scene, look, true);
      ASSERT_FALSE(svg.isEmpty());
      // Held within three pen widths and two pixels of the screen.
      const double margin = 3 * std::max(1, scene.settings.penWidth) + 2 + 1e-6;
      for (const double v : SvgCoordinates(svg)) {
        ASSERT_TRUE(std::isfinite(v));
        EXPECT_GE(v, -margin);
        EXPECT_LE(v, kW + margin + scope::KeyStripHeight(scene));
      }
    }
  }
  {
    QImage page(1240, 1754, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    app::ReportText text;
    text.circuit = QStringLiteral("RLC");
    const Watchdog watchdog(std::string(GetParam().name) + " on the printed page");
    app::PaintReport(painter, QRectF(60, 60, 1120, 1634), scene, text);
  }
}

INSTANTIATE_TEST_SUITE_P(FrontPanel, ExtremeSettings, ::testing::ValuesIn(kExtremes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
