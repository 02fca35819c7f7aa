// What the spoken texts cost: a repaint cycle while no assistive technology
// listens (the screen's text is not built) and while one listens (built and
// compared at each repaint, announced when it changed); reading the screen's
// description and a bar's, as the bridge does when asked.
#include <benchmark/benchmark.h>

#include <QAccessible>
#include <QCoreApplication>
#include <memory>

#include "app/form1.h"
#include "bench_support.h"
#include "scope/form_oscillo.h"
#include "widgets/accessibility.h"

namespace {

std::unique_ptr<app::TForm1> window;

// Every channel shown, tracking on in mid-screen: the longest description.
scope::TFormOscillo& Oscillo() {
  if (!window) {
    window = std::make_unique<app::TForm1>();
    window->show();
    QCoreApplication::processEvents();
    scope::TFormOscillo& scope = *window->Oscillo;
    for (widgets::TCheckBox* box : scope.ChannelBoxes()) box->SetChecked(true);
    scope.ScrollBar_Tracking->SetPosition(200);
    scope.CheckBox_On->SetChecked(true);
    QCoreApplication::processEvents();
  }
  return *window->Oscillo;
}

void BM_RepaintNobodyListens(benchmark::State& bench) {
  scope::TFormOscillo& scope = Oscillo();
  for (auto _ : bench) scope.OnPaint();
  benchmark::DoNotOptimize(scope.RepaintCount());
}
BENCHMARK(BM_RepaintNobodyListens)->Unit(benchmark::kMicrosecond);

void BM_RepaintAScreenReaderListens(benchmark::State& bench) {
  scope::TFormOscillo& scope = Oscillo();
  widgets::SetAccessibilityObserver([](QObject*, QAccessible::Event) {});
  for (auto _ : bench) scope.OnPaint();
  widgets::SetAccessibilityObserver({});
  benchmark::DoNotOptimize(scope.RepaintCount());
}
BENCHMARK(BM_RepaintAScreenReaderListens)->Unit(benchmark::kMicrosecond);

void BM_ReadScreenDescription(benchmark::State& bench) {
  QAccessibleInterface* screen = QAccessible::queryAccessibleInterface(Oscillo().PaintBox1);
  for (auto _ : bench) benchmark::DoNotOptimize(screen->text(QAccessible::Description));
}
BENCHMARK(BM_ReadScreenDescription)->Unit(benchmark::kMicrosecond);

void BM_ReadBarDescription(benchmark::State& bench) {
  Oscillo();
  QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(window->ScrollBar_R);
  for (auto _ : bench) benchmark::DoNotOptimize(bar->text(QAccessible::Description));
}
BENCHMARK(BM_ReadBarDescription)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunQtBenchmarks(argc, argv, {.finished = [] { window.reset(); }});
}
