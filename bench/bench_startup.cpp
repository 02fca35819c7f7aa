// Start-up to the first painted screen: the main window is created (layout,
// FormCreate, the embedded oscilloscope), shown, and the event loop runs
// until the oscilloscope screen has been painted once.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "app/form1.h"
#include "bench_support.h"
#include "scope/form_oscillo.h"

namespace {

void BM_StartupToFirstPaintedScreen(benchmark::State& state) {
  for (auto _ : state) {
    app::TForm1 form;
    form.show();
    const std::uint64_t before = form.Oscillo->RepaintCount();
    while (form.Oscillo->RepaintCount() == before) QCoreApplication::processEvents();
    benchmark::DoNotOptimize(form.Oscillo->RepaintCount());
  }
}
BENCHMARK(BM_StartupToFirstPaintedScreen)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  // The platform is chosen first so that the clock times the application alone.
  bench::UseOffscreenUnlessChosen();
  QElapsedTimer clock;
  clock.start();
  return bench::RunQtBenchmarks(argc, argv, {.started = [&clock] {
                                  std::printf("QApplication start-up: %.2f ms\n",
                                              clock.nsecsElapsed() / 1e6);
                                }});
}
