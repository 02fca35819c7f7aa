// Texts over the screen never over one another: the legends, the cursors'
// labels and read-out, the references' key and the reading aids' labels,
// each inside the screen, for one to three references, the cursors at each
// corner's columns and every aid, in RC and in the three RLC regimes. The
// pictures at every scale, the SVG and the printed page draw the boxes of
// the same scene; the projector view places the texts again at its band's
// size, on a projector's four displays and on one too short for it.
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QRect>
#include <algorithm>
#include <string>
#include <vector>

#include "app/projector_view.h"
#include "model/capture.h"
#include "scope/screen/screen_scene.h"
#include "scope/screen/screen_shapes.h"
#include "scope/screen/text_placement.h"
#include "scope/teaching/screen_capture.h"
#include "scope/teaching/screen_tools.h"
#include "support/capture_files.h"
#include "test_main_window_driver.h"
#include "widgets/fonts.h"

namespace {

constexpr int kW = 401;
constexpr int kH = 321;

struct Named {
  std::string name;
  QRect box;
};

// Every text's box on the screen as the scene draws it, the key's dash
// samples with their texts.
std::vector<Named> TextBoxes(const scope::ScreenScene& scene) {
  std::vector<Named> boxes;
  if (scene.withLegends)
    for (const scope::Legend& legend : scope::Legends(scene))
      boxes.push_back({"legend " + legend.text->toStdString(), legend.box});
  if (const std::optional<scope::MeasureShapes> cursors = scope::MeasureCursors(scene)) {
    boxes.push_back({"cursor label A", cursors->texts[0].box});
    boxes.push_back({"cursor label B", cursors->texts[1].box});
    boxes.push_back({"read-out", cursors->box.toAlignedRect()});
  }
  const scope::TeachingOverlay& teaching = *scene.teaching;
  for (int i = 0; i < teaching.aids.textCount; ++i)
    boxes.push_back(
        {"aid " + teaching.aids.texts[i].text.toStdString(), teaching.aids.texts[i].box});
  QRect key;
  for (int i = 0; i < teaching.key.textCount; ++i) key |= teaching.key.texts[i].box;
  for (const QPoint& p : teaching.key.points) key |= QRect(p, QSize(1, 1));
  if (!key.isEmpty()) boxes.push_back({"key", key});
  QRect capture;
  for (int i = 0; i < teaching.captureKey.textCount; ++i)
    capture |= teaching.captureKey.texts[i].box;
  for (const QPoint& p : teaching.captureKey.points) capture |= QRect(p, QSize(1, 1));
  if (!capture.isEmpty()) boxes.push_back({"capture's key", capture});
  return boxes;
}

struct Circuit {
  const char* name;
  model::CircuitKind kind;
  double R, L, C;
};

const Circuit kCircuits[] = {
    {"RC", model::CircuitKind::RC, 100, 0.1, 1e-4},
    {"RLC_underdamped", model::CircuitKind::RLC, 20, 0.1, 1e-4},
    {"RLC_critical", model::CircuitKind::RLC, 63.2456, 0.1, 1e-4},
    {"RLC_overdamped", model::CircuitKind::RLC, 200, 0.1, 1e-4},
};

struct Cursors {
  const char* name;
  int a, b;
};

// The columns of each corner: both at the left, both at the right, one at
// each end, both in the middle.
const Cursors kCursors[] = {
    {"left", 2, 30}, {"right", 370, 400}, {"ends", 0, 400}, {"middle", 180, 220}, {"none", -1, -1}};

class Overlaps
    : public MainWindowTest,
      public ::testing::WithParamInterface<std::tuple<Circuit, Cursors, int, bool, int, bool>> {};

// The screen with one to three references of a circuit, the traces at a
// position, every aid, a capture and the cursors at their columns.
void ShowCrowdedScreen(app::TForm1& f, const Circuit& circuit, const Cursors& cursors,
                       int references, bool everyChannel, int position, bool capture) {
  scope::TFormOscillo& o = *f.Oscillo;
  if (everyChannel)
    for (widgets::TCheckBox* box : o.ChannelBoxes()) box->SetChecked(true);
  (circuit.kind == model::CircuitKind::RC ? f.RadioButton_RC : f.RadioButton_RLC)->click();
  for (int r = 0; r < references; ++r) {
    model::Circuit.Valeur_R = circuit.R * (2 + r);
    model::Circuit.Valeur_L = circuit.L;
    model::Circuit.Valeur_C = circuit.C;
    f.Faire_CalculsEtcourbes();
    o.KeepReference();
  }
  model::Circuit.Valeur_R = circuit.R;
  f.Faire_CalculsEtcourbes();
  // The traces high, in the middle or low on the screen.
  o.ScrollBar_PosiVertic->setValue(position);
  o.Aids = {true, true, true, true, true};
  if (capture)
    o.Capture->Show(capture_files::ReadCapture(
        capture_files::FirstOrderText(0.01, 30, -0.005, 2e-5, 4000), "mesure du 12.csv"));
  if (cursors.a >= 0) o.Tools->PlaceCursors(cursors.a, cursors.b);
  o.OnPaint();
}

void ExpectApartOnTheScreen(const std::vector<Named>& boxes, bool capture, bool cursors) {
  ASSERT_GE(boxes.size(), 1u);
  const auto has = [&](const char* name) {
    return std::any_of(boxes.begin(), boxes.end(), [&](const Named& n) { return n.name == name; });
  };
  EXPECT_TRUE(has("key"));
  EXPECT_EQ(has("capture's key"), capture);
  EXPECT_EQ(has("read-out"), cursors);
  const QRect screen(0, 0, kW, kH);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_TRUE(screen.contains(boxes[i].box)) << boxes[i].name << " leaves the screen";
    for (std::size_t j = i + 1; j < boxes.size(); ++j)
      EXPECT_FALSE(boxes[i].box.intersects(boxes[j].box))
          << boxes[i].name << " meets " << boxes[j].name;
  }
}

TEST_P(Overlaps, NoTextMeetsAnotherAndEachIsOnTheScreen) {
  const auto& [circuit, cursors, references, everyChannel, position, capture] = GetParam();
  ShowCrowdedScreen(*form, circuit, cursors, references, everyChannel, position, capture);
  const std::vector<Named> boxes = TextBoxes(scope::SceneOf(*form->Oscillo));
  ASSERT_GE(boxes.size(), 2u);
  ExpectApartOnTheScreen(boxes, capture, cursors.a >= 0);
}

INSTANTIATE_TEST_SUITE_P(TeachingTexts, Overlaps,
                         ::testing::Combine(::testing::ValuesIn(kCircuits),
                                            ::testing::ValuesIn(kCursors),
                                            ::testing::Values(1, 2, 3), ::testing::Bool(),
                                            ::testing::Values(130, 370), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_cursors_" +
                                  std::get<1>(info.param).name + "_" +
                                  std::to_string(std::get<2>(info.param)) + "_references" +
                                  (std::get<3>(info.param) ? "_every_channel" : "") + "_position_" +
                                  std::to_string(std::get<4>(info.param)) +
                                  (std::get<5>(info.param) ? "_capture" : "");
                         });

struct Display {
  const char* name;
  int width, height;
  bool roomy;  ///< a projector's display, with room for the texts at the band's size
};

class ProjectorOverlaps
    : public MainWindowTest,
      public ::testing::WithParamInterface<std::tuple<Circuit, Cursors, int, bool, Display>> {};

// In the projector view the texts over the screen are written as high as
// the band's lines, which the back of a room reads; where they do not all
// fit so (the cursors' read-out and a capture's key beside three
// references on a small display), smaller, but never below the window's own
// size, and apart from one another inside the screen in every case.
TEST_P(ProjectorOverlaps, TextsAtTheBandsSizeApartOnTheScreen) {
  const auto& [circuit, cursors, references, capture, display] = GetParam();
  ShowCrowdedScreen(*form, circuit, cursors, references, false, 250, capture);
  app::ProjectorView view(*form->Oscillo, form->actions());
  const QSize size(display.width, display.height);
  const scope::ScreenScene scene = view.Scene(size);
  ExpectApartOnTheScreen(TextBoxes(scene), capture, cursors.a >= 0);
  const app::ProjectorLayout layout = app::LayOutProjector(size, QSize(kW, kH));
  const double scale = double(layout.screen.width()) / kW;
  const double band = QFontMetricsF(widgets::InterfaceFont(layout.textPixels, true)).height();
  const double window = QFontMetrics(form->Oscillo->PaintBox1->CanvasFont()).height() * scale;
  const scope::TeachingOverlay& teaching = *scene.teaching;
  ASSERT_GT(teaching.key.textCount, 0);
  const double key = teaching.key.texts[0].box.height() * scale;
  // Every text over the screen at the key's size.
  for (const scope::OverlayLayer* layer : {&teaching.key, &teaching.aids, &teaching.captureKey})
    for (int i = 0; i < layer->textCount; ++i)
      EXPECT_EQ(layer->texts[i].box.height(), teaching.key.texts[0].box.height())
          << layer->texts[i].text.toStdString();
  if (const std::optional<scope::MeasureShapes> shapes = scope::MeasureCursors(scene)) {
    for (const scope::Legend& text : shapes->texts)
      EXPECT_EQ(text.box.height(), teaching.key.texts[0].box.height()) << text.text->toStdString();
  }
  EXPECT_GE(key, window * 0.999);
  EXPECT_LE(key, band * 1.1);
  // On a projector's display the key stands at the band's size.
  if (display.roomy) {
    EXPECT_NEAR(key / band, 1.0, 0.1) << "key " << key << " band " << band;
  }
}

INSTANTIATE_TEST_SUITE_P(
    ProjectorTexts, ProjectorOverlaps,
    ::testing::Combine(::testing::Values(kCircuits[0], kCircuits[1]), ::testing::ValuesIn(kCursors),
                       ::testing::Values(1, 3), ::testing::Bool(),
                       ::testing::Values(Display{"XGA", 1024, 768, true},
                                         Display{"HD", 1280, 720, true},
                                         Display{"FullHD", 1920, 1080, true},
                                         Display{"UHD", 3840, 2160, true},
                                         // So short that the band's size leaves no room.
                                         Display{"short", 1024, 240, false})),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + "_cursors_" +
             std::get<1>(info.param).name + "_" + std::to_string(std::get<2>(info.param)) +
             "_references" + (std::get<3>(info.param) ? "_capture_" : "_") +
             std::get<4>(info.param).name;
    });

// Whether the boxes all stand apart: the projector view shrinks its texts
// until they do. A box meeting another, or leaving the screen, says no.
TEST(TextPlacement, AllApartSaysWhetherEveryBoxStandsClear) {
  scope::ScreenContent nothing;
  scope::TextPlacement placement(kW, kH, 4, 290, nothing);
  EXPECT_TRUE(placement.AllApart()) << "no box at all";
  placement.Reserve(QRect(10, 10, 50, 20));
  placement.Reserve(QRect(100, 10, 50, 20));
  EXPECT_TRUE(placement.AllApart());
  placement.Reserve(QRect(140, 25, 50, 20));
  EXPECT_FALSE(placement.AllApart()) << "the third meets the second";
  placement.Reset(kW, kH, 4, 290, nothing);
  placement.Reserve(QRect(kW - 20, 10, 50, 20));
  EXPECT_FALSE(placement.AllApart()) << "a box past the right edge";
}

// The placement on its own: a corner taken goes to the next free one that
// covers the fewest trace pixels, and with every corner taken a box is
// stacked under (or over) the others.
TEST(TextPlacement, FreeCornerThenStacked) {
  scope::ScreenContent nothing;
  scope::TextPlacement placement(kW, kH, 4, 290, nothing);
  const QSize size(100, 40);
  const QRect first = placement.InCorner(size);
  EXPECT_EQ(first.topLeft(), QPoint(4, 4));
  const QRect second = placement.InCorner(size, {scope::Corner::TopLeft, scope::Corner::TopRight});
  EXPECT_EQ(second.topLeft(), QPoint(kW - 4 - 100, 4));
  const QRect third = placement.InCorner(size, {scope::Corner::TopLeft, scope::Corner::TopRight});
  EXPECT_EQ(third.topLeft(), QPoint(4, first.bottom() + 2)) << "under the first";
  for (const QRect& a : placement.Boxes())
    for (const QRect& b : placement.Boxes())
      if (&a != &b) {
        EXPECT_FALSE(a.intersects(b));
      }
  EXPECT_TRUE(placement.AllApart());
  // An anchored text moves off a box it meets.
  const QRect moved = placement.Near({QRect(10, 10, 20, 10), QRect(10, 200, 20, 10)});
  EXPECT_EQ(moved, QRect(10, 200, 20, 10));
}

}  // namespace
