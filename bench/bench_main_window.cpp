// The main window's two commonest actions on the real window: one arrow step
// of the resistance bar (handler, recompute, read-out and oscilloscope
// repaint, and with the measurements window open) and one switch of circuit
// by its radio button.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <chrono>
#include <memory>
#include <string>
#include <utility>

#include "app/form1.h"
#include "app/measures_window.h"
#include "app/screen_actions.h"
#include "bench_support.h"
#include "model/circuit_state.h"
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

// The same shown step with the "Mesures" window open, which reads the screen
// again and rewrites its changed cells at every repaint; closed after, so
// the benchmarks that follow see the window as it starts.
void BM_ResistanceBarStepShownWithMeasures(benchmark::State& state) {
  app::TForm1& form = Window();
  auto* actions = form.findChild<app::ScreenActions*>();
  actions->OpenMeasures();
  QCoreApplication::processEvents();
  bool up = true;
  for (auto _ : state) {
    StepResistanceBar(form, up);
    up = !up;
    QCoreApplication::processEvents();
  }
  benchmark::DoNotOptimize(actions->Measures()->Rows().size());
  actions->Measures()->close();
  QCoreApplication::processEvents();
}
BENCHMARK(BM_ResistanceBarStepShownWithMeasures)->Unit(benchmark::kMicrosecond);

// One change of circuit by its radio button, from one circuit to another,
// with the window's pending paint and layout events handled (the pictures
// that appear, the controls enabled or disabled, the read-outs, the
// oscilloscope). Only that step is timed; the way back is not.
widgets::TRadioButton* CircuitButton(app::TForm1& form, model::CircuitKind kind) {
  switch (kind) {
    case model::CircuitKind::RL:
      return form.RadioButton_RL;
    case model::CircuitKind::RC:
      return form.RadioButton_RC;
    case model::CircuitKind::RLC:
      break;
  }
  return form.RadioButton_RLC;
}

void BM_CircuitSwitch(benchmark::State& state, model::CircuitKind from, model::CircuitKind to) {
  app::TForm1& form = Window();
  for (auto _ : state) {
    CircuitButton(form, from)->click();
    QCoreApplication::processEvents();
    const auto start = std::chrono::steady_clock::now();
    CircuitButton(form, to)->click();
    QCoreApplication::processEvents();
    const auto stop = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
  }
  benchmark::DoNotOptimize(form.RecomputeCount());
}
// The six ordered pairs, named BM_CircuitSwitch/<from>_<to>.
void RegisterCircuitSwitches() {
  using model::CircuitKind;
  const std::pair<CircuitKind, const char*> circuits[] = {
      {CircuitKind::RC, "RC"}, {CircuitKind::RL, "RL"}, {CircuitKind::RLC, "RLC"}};
  for (const auto& [from, fromName] : circuits)
    for (const auto& [to, toName] : circuits) {
      if (from == to) continue;
      const std::string name = std::string("BM_CircuitSwitch/") + fromName + "_" + toName;
      benchmark::RegisterBenchmark(name.c_str(), BM_CircuitSwitch, from, to)
          ->UseManualTime()
          ->Unit(benchmark::kMicrosecond);
    }
}

}  // namespace

int main(int argc, char** argv) {
  return bench::RunQtBenchmarks(
      argc, argv, {.started = RegisterCircuitSwitches, .finished = [] { window.reset(); }});
}
