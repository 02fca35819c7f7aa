/*
 * Times the model's computations without a window: tabulating the curves, recomputing the
 * coefficients, and converting numbers to and from text. Circuits and settings are built before
 * the timed loops, so only the model call and the optimisation barriers are measured. Each case
 * starts from fresh start values and shares no state with the others.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "model/circuit_state.h"
#include "model/curve_tables.h"
#include "model/number_text.h"

namespace {

using model::CircuitKind;
using model::CircuitState;

// The oscilloscope at start: 20 V per division, probe x30, 5 ms per division.
model::TabulationSettings StartSettings() {
  return model::TabulationSettings{321 / 160.0, 1.0, 30, 0, 0.05, 401, 321, 100};
}

// The start circuit with R and L changed, recomputed.
CircuitState StartCircuit(double R, double L) {
  // The start values go in first, or they would overwrite R and L; the recompute comes last so
  // that the coefficients match them.
  CircuitState state;
  model::SetStartValues(state);
  state.Valeur_R = R;
  state.Valeur_L = L;
  model::RecomputeCoefficients(state);
  return state;
}

// One repaint's tabulation of the seven channels.
void BM_Tabulate(benchmark::State& bench, CircuitKind kind, double R, double L) {
  const CircuitState circuit = StartCircuit(R, L);
  const model::TabulationSettings settings = StartSettings();
  model::CurveTables tables;
  for (auto _ : bench) {
    model::Tabulate(circuit, kind, settings, tables);
    benchmark::DoNotOptimize(tables);
    benchmark::ClobberMemory();
  }
}
BENCHMARK_CAPTURE(BM_Tabulate, RL, CircuitKind::RL, 100.0, 0.1);
BENCHMARK_CAPTURE(BM_Tabulate, RC, CircuitKind::RC, 100.0, 0.1);
BENCHMARK_CAPTURE(BM_Tabulate, RLC_overdamped, CircuitKind::RLC, 100.0, 0.1);
BENCHMARK_CAPTURE(BM_Tabulate, RLC_critical, CircuitKind::RLC, 200.0, 1.0);
BENCHMARK_CAPTURE(BM_Tabulate, RLC_underdamped, CircuitKind::RLC, 20.0, 0.1);

void BM_RecomputeCoefficients(benchmark::State& bench) {
  CircuitState state;
  model::SetStartValues(state);
  for (auto _ : bench) {
    model::RecomputeCoefficients(state);
    // Keeps the result and makes the inputs look new to the next call.
    benchmark::ClobberMemory();
  }
  // Written as a negation so that a NaN also fails the run.
  if (!(state.Coeff_m > 1)) bench.SkipWithError("the recompute lost the start circuit");
}
BENCHMARK(BM_RecomputeCoefficients);

void BM_FloatToText(benchmark::State& bench) {
  double value = -887.2983346207417;
  for (auto _ : bench) {
    // Makes the value opaque, so the conversion cannot be folded into a constant.
    benchmark::DoNotOptimize(value);
    benchmark::DoNotOptimize(model::FloatToText(value));
  }
}
BENCHMARK(BM_FloatToText);

void BM_TextToFloat(benchmark::State& bench) {
  const std::string text = " -12,75E+2 ";
  for (auto _ : bench) {
    benchmark::DoNotOptimize(text);
    benchmark::DoNotOptimize(model::TextToFloat(text));
  }
}
BENCHMARK(BM_TextToFloat);

}  // namespace

BENCHMARK_MAIN();
