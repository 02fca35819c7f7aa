// The main window's two commonest actions on the real window: one arrow step
// of the resistance bar (handler, recompute, read-out and oscilloscope
// repaint) and one switch of circuit by its radio button.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <memory>

#include "app/form1.h"
#include "bench_support.h"
#include "scope/form_oscillo.h"

namespace {

/// The window, shown and settled, shared by the benchmarks; it must go
/// before the application object does.
std::unique_ptr<app::TForm1> window;

app::TForm1& Window() {
  if (!window) {
    window = std::make_unique<app::TForm1>();
    window->show();
    QCoreApplication::processEvents();
  }
  return *window;
}

// Up and down in turn, so that the bar never reaches an end.
void StepResistanceBar(app::TForm1& form, bool up) {
  form.ScrollBar_R->triggerAction(up ? QAbstractSlider::SliderSingleStepSub
                                     : QAbstractSlider::SliderSingleStepAdd);
}

void BM_ResistanceBarStep(benchmark::State& state) {
  app::TForm1& form = Window();
  bool up = true;
  for (auto _ : state) {
    StepResistanceBar(form, up);
    up = !up;
  }
  benchmark::DoNotOptimize(form.RecomputeCount());
}
BENCHMARK(BM_ResistanceBarStep)->Unit(benchmark::kMicrosecond);

// The same step with the window's pending paint and layout events handled,
// as the event loop does before the next user action.
void BM_ResistanceBarStepShown(benchmark::State& state) {
  app::TForm1& form = Window();
  bool up = true;
  for (auto _ : state) {
    StepResistanceBar(form, up);
    up = !up;
    QCoreApplication::processEvents();
  }
  benchmark::DoNotOptimize(form.Oscillo->RepaintCount());
}
BENCHMARK(BM_ResistanceBarStepShown)->Unit(benchmark::kMicrosecond);

void BM_CircuitSwitch(benchmark::State& state) {
  app::TForm1& form = Window();
  bool toRl = true;
  for (auto _ : state) {
    (toRl ? form.RadioButton_RL : form.RadioButton_RC)->click();
    toRl = !toRl;
  }
  benchmark::DoNotOptimize(form.RecomputeCount());
}
BENCHMARK(BM_CircuitSwitch)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunQtBenchmarks(argc, argv, {.finished = [] { window.reset(); }});
}
