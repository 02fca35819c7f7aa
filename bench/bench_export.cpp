// Results out of the window: "Copier l'écran" and the CSV export, one
// repaint of the screen at device pixel ratio 1 beside one at ratio 2, and
// the vector drawing at 4K with the screen's rows beside the analytic one.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <memory>
#include <string>

#include "bench_support.h"
#include "model/circuit_state.h"
#include "model/curves_csv.h"
#include "scope/form_oscillo.h"
#include "scope/oscillo_state.h"
#include "scope/screen/screen_export.h"
#include "scope/screen/screen_raster.h"
#include "scope/screen/screen_render_scaled.h"
#include "scope/screen/screen_scene.h"

namespace {

constexpr int kW = 401;
constexpr int kH = 321;

// The oscilloscope on its own, every channel shown and tracking on, as the
// repaint benchmark draws it; kept between benchmarks.
std::unique_ptr<scope::TFormOscillo> oscillo;

scope::TFormOscillo& Oscillo() {
  if (!oscillo) {
    model::SetStartValues(model::Circuit);
    oscillo = std::make_unique<scope::TFormOscillo>();
    for (widgets::TCheckBox* box : oscillo->ChannelBoxes()) box->SetChecked(true);
    oscillo->CheckBox_On->SetChecked(true);
    oscillo->ScrollBar_Tracking->SetPosition(200);
    oscillo->OnPaint();
  }
  return *oscillo;
}

// At ratio 1 the screen image itself; at ratio 2 the picture drawn afresh
// at the device's resolution.
void BM_CopyScreen(benchmark::State& bench) {
  scope::TFormOscillo& form = Oscillo();
  QClipboard* clipboard = QApplication::clipboard();
  const qreal ratio = static_cast<qreal>(bench.range(0));
  for (auto _ : bench) clipboard->setImage(scope::ShownPicture(form, ratio));
}
BENCHMARK(BM_CopyScreen)->ArgName("ratio")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_CurvesCsv(benchmark::State& bench) {
  model::CircuitState circuit;
  model::SetStartValues(circuit);
  circuit.Valeur_R = 20;  // underdamped RLC: exponentials, cosines and sines
  model::RecomputeCoefficients(circuit);
  const model::CsvTiming timing{0.05, 100, kW, 0};
  for (auto _ : bench) {
    std::string csv = model::CurvesCsv(circuit, model::CircuitKind::RLC, timing);
    benchmark::DoNotOptimize(csv.data());
  }
}
BENCHMARK(BM_CurvesCsv)->Unit(benchmark::kMicrosecond);

// What a paint request of the screen does at each ratio: the whole repaint
// cycle into the screen image, then the picture put into the window's
// backing store, the image itself at ratio 1, the drawing at the device's
// resolution above it.
void BM_ScreenRepaint(benchmark::State& bench) {
  scope::TFormOscillo& form = Oscillo();
  const int ratio = static_cast<int>(bench.range(0));
  QImage backingStore(kW * ratio, kH * ratio, QImage::Format_ARGB32_Premultiplied);
  backingStore.setDevicePixelRatio(ratio);
  widgets::TPaintBox::ScaledPaint scaledPaint = scope::ScaledScreenPaint(form);
  for (auto _ : bench) {
    form.OnPaint();
    QPainter painter(&backingStore);
    if (ratio > 1)
      scaledPaint(painter);
    else
      painter.drawImage(0, 0, form.PaintBox1->Canvas().Image());
  }
  benchmark::DoNotOptimize(backingStore.constBits());
}
BENCHMARK(BM_ScreenRepaint)->ArgName("ratio")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The drawing at ratio 2 alone, without the repaint cycle and the copy into
// the window.
void BM_ScreenRasterRatioTwo(benchmark::State& bench) {
  scope::TFormOscillo& form = Oscillo();
  scope::ScreenRaster raster;
  for (auto _ : bench) {
    const QImage& picture = raster.Draw(scope::SceneOf(form), 2, scope::ScreenColours());
    benchmark::DoNotOptimize(picture.constBits());
  }
}
BENCHMARK(BM_ScreenRasterRatioTwo)->Unit(benchmark::kMicrosecond);

// The vector drawing of the screen at the projector's 3840 × 2160 (the
// screen's rows, as the projector view draws them) beside the same drawing
// with the curves from the analytic solution, as the SVG and the printed
// page draw them (device pixels of a ninth of a screen pixel, so a
// tolerance of 0.05 screen pixel), on one RLC underdamped circuit.
void BM_VectorScreen4K(benchmark::State& bench) {
  scope::TFormOscillo& form = Oscillo();
  const model::CircuitState saved = model::Circuit;
  model::Circuit.Valeur_R = 20;
  model::RecomputeCoefficients(model::Circuit);
  form.OnPaint();
  QImage display(3840, 2160, QImage::Format_ARGB32_Premultiplied);
  scope::ScreenScene scene = scope::SceneOf(form);
  scene.analyticCurves = bench.range(0) != 0;
  const qreal scale = std::min(3840.0 / kW, 2160.0 / kH);
  for (auto _ : bench) {
    QPainter painter(&display);
    painter.scale(scale, scale);
    scope::PaintScreen(painter, scene, scope::ScreenColours());
  }
  benchmark::DoNotOptimize(display.constBits());
  model::Circuit = saved;
  form.OnPaint();
}
BENCHMARK(BM_VectorScreen4K)->ArgName("analytic")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunQtBenchmarks(argc, argv, {.finished = [] { oscillo.reset(); }});
}
