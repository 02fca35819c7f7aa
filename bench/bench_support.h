// Start-up shared by the benchmarks of the Qt windows: the application set up
// as the program sets itself up, then Google Benchmark's own main.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>
#include <functional>

#include "app/startup.h"

namespace bench {

/// Draws off-screen, on a full HD screen where the main window opens at its
/// own size, unless a platform was chosen, so that the benchmarks run without
/// a display. Calling it again changes nothing.
inline void UseOffscreenUnlessChosen() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" VELTRANE_OFFSCREEN_SCREEN);
}

/// Moments of a run where a benchmark program does its own work.
struct RunHooks {
  /// Right after the application is prepared, before any benchmark.
  std::function<void()> started = nullptr;
  /// After the last benchmark, while the application still exists (windows
  /// kept between benchmarks must go before it).
  std::function<void()> finished = nullptr;
};

/// The main of a benchmark program of the Qt windows: one QApplication
/// prepared like the program's, then the benchmarks the command line names.
inline int RunQtBenchmarks(int argc, char** argv, const RunHooks& hooks = {}) {
  UseOffscreenUnlessChosen();
  QApplication application(argc, argv);
  app::PrepareApplication(application);
  if (hooks.started) hooks.started();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (hooks.finished) hooks.finished();
  return 0;
}

}  // namespace bench
