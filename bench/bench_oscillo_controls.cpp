// User actions on the oscilloscope's controls, each run to its end on the
// real widgets: the handler and every repaint cycle it starts (tabulation,
// screen, graticule, traces, cursor, legends).
#include <benchmark/benchmark.h>

#include <QAbstractSlider>
#include <QApplication>
#include <QKeyEvent>

#include "bench_support.h"
#include "model/circuit_state.h"
#include "scope/form_oscillo.h"
#include "scope/teaching/screen_tools.h"

namespace {

// A shown oscilloscope window with the start circuit, its first picture
// painted.
struct ShownOscilloscope {
  ShownOscilloscope() {
    model::SetStartValues(model::Circuit);
    form.show();
    QCoreApplication::processEvents();
  }
  scope::TFormOscillo form;
};

// One arrow step, alternately right and left (or down and up), so that every
// step moves the bar.
// With `shown`, the window's pending paint events are handled after each
// step, as the event loop does before the next user action.
void StepToAndFro(benchmark::State& state, scope::TFormOscillo& form, QAbstractSlider* bar,
                  bool shown = false) {
  const std::uint64_t before = form.RepaintCount();
  bool forward = true;
  for (auto _ : state) {
    bar->triggerAction(forward ? QAbstractSlider::SliderSingleStepAdd
                               : QAbstractSlider::SliderSingleStepSub);
    forward = !forward;
    if (shown) QCoreApplication::processEvents();
  }
  state.counters["repaints/step"] =
      benchmark::Counter(double(form.RepaintCount() - before) / double(state.iterations()));
}

// A shown oscilloscope with tracking on and the measuring cursors at a
// quarter and three quarters of the screen, the screen focused.
struct MeasuringOscilloscope : ShownOscilloscope {
  MeasuringOscilloscope() {
    form.CheckBox_On->SetChecked(true);
    form.Tools->PlaceCursors(100, 300);
    form.activateWindow();
    form.PaintBox1->setFocus();
    QCoreApplication::processEvents();
  }
};

// One step of the active measuring cursor by the Right or Left key of the
// focused screen, with the window's repaint.
void PressArrow(scope::TFormOscillo& form, bool right) {
  QKeyEvent key(QEvent::KeyPress, right ? Qt::Key_Right : Qt::Key_Left, Qt::NoModifier);
  QCoreApplication::sendEvent(form.PaintBox1, &key);
  QCoreApplication::processEvents();
}

void CountRepaints(benchmark::State& state, const scope::TFormOscillo& form, std::uint64_t before) {
  state.counters["repaints/step"] =
      benchmark::Counter(double(form.RepaintCount() - before) / double(state.iterations()));
}

void BM_TrackingCursorStep(benchmark::State& state) {
  ShownOscilloscope scope;
  scope.form.CheckBox_On->SetChecked(true);
  StepToAndFro(state, scope.form, scope.form.ScrollBar_Tracking);
}
BENCHMARK(BM_TrackingCursorStep)->Unit(benchmark::kMicrosecond);

void BM_TrackingCursorStepShown(benchmark::State& state) {
  ShownOscilloscope scope;
  scope.form.CheckBox_On->SetChecked(true);
  StepToAndFro(state, scope.form, scope.form.ScrollBar_Tracking, true);
}
BENCHMARK(BM_TrackingCursorStepShown)->Unit(benchmark::kMicrosecond);

// A measuring cursor stepped to and fro, as BM_TrackingCursorStepShown
// steps the tracking cursor: the read-outs of both columns stay laid out.
void BM_MeasuringCursorStep(benchmark::State& state) {
  MeasuringOscilloscope scope;
  const std::uint64_t before = scope.form.RepaintCount();
  bool forward = true;
  for (auto _ : state) {
    PressArrow(scope.form, forward);
    forward = !forward;
  }
  CountRepaints(state, scope.form, before);
}
BENCHMARK(BM_MeasuringCursorStep)->Unit(benchmark::kMicrosecond);

// The tracking and a measuring cursor swept across the screen and back,
// one column a step, as a held arrow key moves them: every step writes a
// read-out not seen for hundreds of steps, laid out anew (one line for the
// tracking cursor, five for a measuring one).
void BM_TrackingCursorSweepShown(benchmark::State& state) {
  ShownOscilloscope scope;
  scope.form.CheckBox_On->SetChecked(true);
  widgets::TScrollBar* bar = scope.form.ScrollBar_Tracking;
  const std::uint64_t before = scope.form.RepaintCount();
  bool forward = true;
  for (auto _ : state) {
    if (bar->Position() == (forward ? bar->maximum() : bar->minimum())) forward = !forward;
    bar->triggerAction(forward ? QAbstractSlider::SliderSingleStepAdd
                               : QAbstractSlider::SliderSingleStepSub);
    QCoreApplication::processEvents();
  }
  CountRepaints(state, scope.form, before);
}
BENCHMARK(BM_TrackingCursorSweepShown)->Unit(benchmark::kMicrosecond);

void BM_MeasuringCursorSweep(benchmark::State& state) {
  MeasuringOscilloscope scope;
  const scope::ScreenTools& tools = *scope.form.Tools;
  const std::uint64_t before = scope.form.RepaintCount();
  bool forward = true;
  for (auto _ : state) {
    if (tools.ActiveColumn() == (forward ? tools.LastColumn() : 0)) forward = !forward;
    PressArrow(scope.form, forward);
  }
  CountRepaints(state, scope.form, before);
}
BENCHMARK(BM_MeasuringCursorSweep)->Unit(benchmark::kMicrosecond);

void BM_VerticalPositionStep(benchmark::State& state) {
  ShownOscilloscope scope;
  StepToAndFro(state, scope.form, scope.form.ScrollBar_PosiVertic);
}
BENCHMARK(BM_VerticalPositionStep)->Unit(benchmark::kMicrosecond);

// A time/division button: the vernier lock's cycle, then the button's.
void BM_TimeButtonClick(benchmark::State& state) {
  ShownOscilloscope scope;
  widgets::TButton* buttons[] = {scope.form.Button_1ms, scope.form.Button_2ms};
  const std::uint64_t before = scope.form.RepaintCount();
  int next = 0;
  for (auto _ : state) {
    buttons[next]->click();
    next = 1 - next;
  }
  state.counters["repaints/click"] =
      benchmark::Counter(double(scope.form.RepaintCount() - before) / double(state.iterations()));
}
BENCHMARK(BM_TimeButtonClick)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunQtBenchmarks(argc, argv); }
