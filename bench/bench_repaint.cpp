// The oscilloscope screen's drawing layers and one whole repaint cycle into
// the off-screen image: tabulation, clear and graticule, seven traces, the
// tracking cursor with its read-out, legends.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <memory>

#include "app/form1.h"
#include "app/projector_view.h"
#include "bench_support.h"
#include "model/capture.h"
#include "model/circuit_state.h"
#include "model/curve_tables.h"
#include "repaint_floor.h"
#include "scope/form_oscillo.h"
#include "scope/oscillo_state.h"
#include "scope/screen/screen_painter.h"
#include "scope/teaching/screen_capture.h"
#include "scope/teaching/screen_tools.h"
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

// The real window's repaint cycle beside its floor, for RC at start and for
// an underdamped RLC (R = 10 ohm, m about 0.16): every channel shown, beam
// focus 1, tracking on in mid-screen following uc. BM_Repaint is
// TFormOscillo::OnPaint into the screen image; BM_RepaintShown adds the paint
// box's own paint request that hands the image to the window.
std::unique_ptr<app::TForm1> window;

app::TForm1& Window(bool rlc) {
  if (!window) {
    window = std::make_unique<app::TForm1>();
    window->show();
    QCoreApplication::processEvents();
  }
  app::TForm1& form = *window;
  (rlc ? form.RadioButton_RLC : form.RadioButton_RC)->click();
  model::SetStartValues(model::Circuit);
  if (rlc) {
    model::Circuit.Valeur_R = 10;
    model::RecomputeCoefficients(model::Circuit);
  }
  scope::TFormOscillo& scope = *form.Oscillo;
  for (widgets::TCheckBox* box : scope.ChannelBoxes()) box->SetChecked(true);
  scope.TrackBar_Focus->SetPosition(1);
  scope.ScrollBar_Tracking->SetPosition(200);
  scope.CheckBox_On->SetChecked(true);
  scope.RadioButton_Uc->SetChecked(true);
  QCoreApplication::processEvents();
  return form;
}

void BM_Repaint(benchmark::State& bench, bool rlc) {
  scope::TFormOscillo& scope = *Window(rlc).Oscillo;
  for (auto _ : bench) scope.OnPaint();
  benchmark::DoNotOptimize(scope.RepaintCount());
}
BENCHMARK_CAPTURE(BM_Repaint, RC, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Repaint, RLC, true)->Unit(benchmark::kMicrosecond);

// The same repaint with the measuring cursors on, beside BM_Repaint.
void BM_RepaintCursorsOn(benchmark::State& bench, bool rlc) {
  scope::TFormOscillo& scope = *Window(rlc).Oscillo;
  scope.Tools->PlaceCursors(100, 300);
  for (auto _ : bench) scope.OnPaint();
  scope.Tools->SetCursorsOn(false);
  benchmark::DoNotOptimize(scope.RepaintCount());
}
BENCHMARK_CAPTURE(BM_RepaintCursorsOn, RC, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RepaintCursorsOn, RLC, true)->Unit(benchmark::kMicrosecond);

// The same repaint with a long capture shown and its fitted curve drawn:
// as many points as the reader keeps of a long record (its drawing budget),
// the record of the live uc with a little noise, from 5 ms before the step
// to the screen's end.
void ShowLongCapture(scope::TFormOscillo& scope) {
  model::Capture capture;
  capture.fileName = "longue.csv";
  capture.rows = 10'000'000;
  model::CaptureChannel channel;
  channel.name = "CH1";
  channel.unit = "V";
  channel.count = capture.rows;
  const model::CircuitState& c = model::Circuit;
  const std::size_t n = model::kCaptureDrawPoints;
  const double start = -0.005, span = 0.06;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = start + span * static_cast<double>(i) / static_cast<double>(n);
    const double v = t < 0 ? 0 : c.Valeur_E * (1 - std::exp(-t / c.Constante_RC));
    channel.points.push_back({t, v + 0.2 * ((i * 7919) % 11 - 5.0) / 5});
  }
  channel.fitSamples = channel.points;
  channel.minimum = -0.2;
  channel.maximum = c.Valeur_E + 0.2;
  channel.step = 0;
  capture.timeFirst = start;
  capture.timeLast = start + span;
  capture.channels.push_back(std::move(channel));
  scope.Capture->Show(std::move(capture));
  scope.Capture->ShowFit(true);
}

void BM_RepaintCapture(benchmark::State& bench, bool rlc) {
  scope::TFormOscillo& scope = *Window(rlc).Oscillo;
  ShowLongCapture(scope);
  scope.OnPaint();
  for (auto _ : bench) scope.OnPaint();
  benchmark::DoNotOptimize(scope.RepaintCount());
  scope.Capture->Close();
}
BENCHMARK_CAPTURE(BM_RepaintCapture, RC, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RepaintCapture, RLC, true)->Unit(benchmark::kMicrosecond);

// One step of the vertical position with the long capture shown: its trace
// is laid out again from its points at each step.
void BM_PositionStepCapture(benchmark::State& bench) {
  scope::TFormOscillo& scope = *Window(false).Oscillo;
  ShowLongCapture(scope);
  int step = 0;
  for (auto _ : bench) scope.ScrollBar_PosiVertic->SetPosition(250 + (++step & 1));
  benchmark::DoNotOptimize(scope.RepaintCount());
  scope.Capture->Close();
  scope.ScrollBar_PosiVertic->SetPosition(250);
}
BENCHMARK(BM_PositionStepCapture)->Unit(benchmark::kMicrosecond);

// The same repaint with three references kept (R halved, doubled and
// quadrupled) and every reading aid on, for the 2× budget beside BM_Repaint.
void KeepThreeReferencesAllAidsOn(scope::TFormOscillo& scope) {
  const double R = model::Circuit.Valeur_R;
  for (double factor : {0.5, 2.0, 4.0}) {
    model::Circuit.Valeur_R = R * factor;
    model::RecomputeCoefficients(model::Circuit);
    scope.KeepReference();
  }
  model::Circuit.Valeur_R = R;
  model::RecomputeCoefficients(model::Circuit);
  scope.Aids = {true, true, true, true, true};
  scope.OnPaint();
}

void BM_RepaintTeaching(benchmark::State& bench, bool rlc) {
  scope::TFormOscillo& scope = *Window(rlc).Oscillo;
  KeepThreeReferencesAllAidsOn(scope);
  for (auto _ : bench) scope.OnPaint();
  benchmark::DoNotOptimize(scope.RepaintCount());
  scope.Aids = {};
  scope.ClearReferences();
}
BENCHMARK_CAPTURE(BM_RepaintTeaching, RC, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RepaintTeaching, RLC, true)->Unit(benchmark::kMicrosecond);

// The same with the measuring cursors on too: every text the screen writes
// at once, kept laid out from one repaint to the next.
void BM_RepaintTeachingCursorsOn(benchmark::State& bench, bool rlc) {
  scope::TFormOscillo& scope = *Window(rlc).Oscillo;
  KeepThreeReferencesAllAidsOn(scope);
  scope.Tools->PlaceCursors(100, 300);
  for (auto _ : bench) scope.OnPaint();
  benchmark::DoNotOptimize(scope.RepaintCount());
  scope.Tools->SetCursorsOn(false);
  scope.Aids = {};
  scope.ClearReferences();
}
BENCHMARK_CAPTURE(BM_RepaintTeachingCursorsOn, RC, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RepaintTeachingCursorsOn, RLC, true)->Unit(benchmark::kMicrosecond);

// The projector view's paint at a display's size, for an underdamped RLC
// with three references, every aid and the measuring cursors on, beside
// BM_Repaint and BM_RepaintTeaching in the same run: the screen drawn at
// the display's resolution and the band's large texts, into an image as the
// window's backing store takes them. With stepCursor, each paint follows a
// step of the active cursor, to and fro, and the window's repaint cycle:
// the view lays its texts over the screen out again at the band's size,
// and writes the read-out's new lines there and in the band.
void ProjectorPaints(benchmark::State& bench, bool stepCursor) {
  app::TForm1& form = Window(true);
  scope::TFormOscillo& scope = *form.Oscillo;
  KeepThreeReferencesAllAidsOn(scope);
  scope.Tools->PlaceCursors(100, 300);
  const QSize display(int(bench.range(0)), int(bench.range(1)));
  app::ProjectorView view(scope, form.actions());
  QImage image(display, QImage::Format_RGB32);
  int step = 0;
  for (auto _ : bench) {
    if (stepCursor) scope.Tools->StepActiveCursor((++step & 1) ? 1 : -1);
    QPainter painter(&image);
    view.Paint(painter, display);
  }
  benchmark::DoNotOptimize(image.constBits());
  scope.Tools->SetCursorsOn(false);
  scope.Aids = {};
  scope.ClearReferences();
}
void BM_ProjectorRepaint(benchmark::State& bench) { ProjectorPaints(bench, false); }
BENCHMARK(BM_ProjectorRepaint)
    ->ArgNames({"width", "height"})
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond);
void BM_ProjectorCursorStep(benchmark::State& bench) { ProjectorPaints(bench, true); }
BENCHMARK(BM_ProjectorCursorStep)
    ->ArgNames({"width", "height"})
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond);

// One step of the vertical position, to and fro, plain and with the three
// references and every aid: the references are drawn again at each step.
void BM_PositionStep(benchmark::State& bench, bool teaching) {
  scope::TFormOscillo& scope = *Window(false).Oscillo;
  if (teaching) KeepThreeReferencesAllAidsOn(scope);
  int step = 0;
  for (auto _ : bench) scope.ScrollBar_PosiVertic->SetPosition(250 + (++step & 1));
  benchmark::DoNotOptimize(scope.RepaintCount());
  scope.Aids = {};
  scope.ClearReferences();
  scope.ScrollBar_PosiVertic->SetPosition(250);
}
BENCHMARK_CAPTURE(BM_PositionStep, plain, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PositionStep, teaching, true)->Unit(benchmark::kMicrosecond);

void BM_RepaintShown(benchmark::State& bench, bool rlc) {
  scope::TFormOscillo& scope = *Window(rlc).Oscillo;
  for (auto _ : bench) {
    scope.OnPaint();
    scope.PaintBox1->repaint();
  }
  benchmark::DoNotOptimize(scope.RepaintCount());
}
BENCHMARK_CAPTURE(BM_RepaintShown, RC, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RepaintShown, RLC, true)->Unit(benchmark::kMicrosecond);

void BM_RepaintFloor(benchmark::State& bench, bool rlc) {
  model::CircuitState circuit;
  model::SetStartValues(circuit);
  if (rlc) {
    circuit.Valeur_R = 10;
    model::RecomputeCoefficients(circuit);
  }
  bench::RepaintFloor floor;
  for (auto _ : bench) {
    floor.Repaint(circuit, rlc);
    benchmark::DoNotOptimize(floor.Pixels());
    benchmark::ClobberMemory();
  }
}
BENCHMARK_CAPTURE(BM_RepaintFloor, RC, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RepaintFloor, RLC, true)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunQtBenchmarks(argc, argv, {.finished = [] { window.reset(); }});
}
