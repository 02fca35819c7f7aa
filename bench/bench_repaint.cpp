// The oscilloscope screen's drawing layers and one whole repaint cycle into
// the off-screen image: tabulation, clear and graticule, seven traces, the
// tracking cursor with its read-out, legends.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "model/circuit_state.h"
#include "model/curve_tables.h"
#include "scope/oscillo_state.h"
#include "scope/screen_painter.h"
#include "widgets/canvas.h"
#include "widgets/colors.h"
#include "widgets/fonts.h"

namespace {

constexpr int kW = 401;
constexpr int kH = 321;

// The oscilloscope at start: 20 V per division, probe x30, 5 ms per division.
model::TabulationSettings StartSettings() {
  return model::TabulationSettings{kH / 160.0, 1.0, 30, 0, 0.05, kW, kH, 100};
}

scope::OscilloState StartState() {
  scope::OscilloState state;
  scope::SetStartValues(state, kH);
  return state;
}

// Every channel shown, tracking on in mid-screen following uc; the beam
// focus is 2 at start.
scope::TraceSettings AllChannelsTracking(int penWidth) {
  scope::TraceSettings settings;
  settings.checked.fill(true);
  settings.penWidth = penWidth;
  settings.trackingOn = true;
  settings.trackingColumn = 200;
  settings.followed = scope::Followed::Uc;
  return settings;
}

// The screen as the paint box hands it over: black brush, 8 pt font.
struct Screen {
  Screen() : canvas(kW, kH) {
    canvas.SetBrushColor(widgets::colors::clBlack);
    canvas.SetFont(widgets::InterfaceFont(widgets::kDefaultFontHeight));
    model::SetStartValues(circuit);
    model::Tabulate(circuit, model::CircuitKind::RC, StartSettings(), tables);
  }
  widgets::TCanvas canvas;
  model::CircuitState circuit;
  model::CurveTables tables{};
  scope::OscilloState state = StartState();
};

void BM_ScreenAndGraticule(benchmark::State& bench) {
  Screen screen;
  for (auto _ : bench) {
    scope::DrawScreenAndGraticule(screen.canvas, kW, kH);
  }
  benchmark::DoNotOptimize(screen.canvas.Image().constBits());
}
BENCHMARK(BM_ScreenAndGraticule)->Unit(benchmark::kMicrosecond);

void BM_TracesAndCursor(benchmark::State& bench) {
  Screen screen;
  const scope::TraceSettings settings = AllChannelsTracking(static_cast<int>(bench.range(0)));
  for (auto _ : bench) {
    scope::DrawTracesAndCursor(screen.canvas, screen.tables, screen.state, settings);
  }
  benchmark::DoNotOptimize(screen.canvas.Image().constBits());
}
BENCHMARK(BM_TracesAndCursor)->ArgName("focus")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_WholeRepaintCycle(benchmark::State& bench) {
  Screen screen;
  const model::TabulationSettings tabulation = StartSettings();
  const scope::TraceSettings settings = AllChannelsTracking(static_cast<int>(bench.range(0)));
  for (auto _ : bench) {
    model::Tabulate(screen.circuit, model::CircuitKind::RC, tabulation, screen.tables);
    scope::DrawScreenAndGraticule(screen.canvas, kW, kH);
    scope::DrawTracesAndCursor(screen.canvas, screen.tables, screen.state, settings);
  }
  benchmark::DoNotOptimize(screen.canvas.Image().constBits());
}
BENCHMARK(BM_WholeRepaintCycle)->ArgName("focus")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunQtBenchmarks(argc, argv); }
