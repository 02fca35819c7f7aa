// The error box for a long pasted text beside the box for a short one: each
// made, shown (sized for its text and fitted to the screen), and closed.
#include <QString>

#include "../tests/support/long_texts.h"
#include "bench_support.h"
#include "widgets/error_box.h"

namespace {

const QString kClosing = QString::fromUtf8("' n'est pas une valeur en virgule flottante correcte");

void ShowBox(benchmark::State& state, const QString& typed) {
  for (auto _ : state) {
    widgets::ErrorBox box(QStringLiteral("Veltrane"), {QStringLiteral("'"), typed, kClosing},
                          nullptr);
    box.show();
    benchmark::DoNotOptimize(box.size());
    box.close();
  }
}

void BM_ErrorBoxShortText(benchmark::State& state) { ShowBox(state, QStringLiteral("1,5x")); }
BENCHMARK(BM_ErrorBoxShortText)->Unit(benchmark::kMillisecond);

// The text of a paste that made the window stall for seconds.
void BM_ErrorBoxLongText(benchmark::State& state) { ShowBox(state, texts::MixedScripts(10000)); }
BENCHMARK(BM_ErrorBoxLongText)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunQtBenchmarks(argc, argv); }
