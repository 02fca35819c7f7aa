// Reading a bench capture of ten million rows from a file, with the peak
// resident size of the process; of a million rows from memory, beside its
// floor in the same run: the same bytes split into numbers by
// std::from_chars alone, with nothing kept. Then the fits on the capture.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <random>
#include <string>

#include "model/capture.h"
#include "model/capture_fit.h"

namespace {

constexpr int kRows = 1'000'000;

// A Rigol DS1000Z file of two channels: an RC charge (τ = 1 ms) on CH1 and
// an RLC ringing (m = 0,2, f0 = 1 kHz) on CH2, switched at 1 ms of a 10 ms
// record, with noise and the 8-bit rounding of a scope at 1 V/div.
const std::string& RigolFile() {
  static const std::string text = [] {
    std::string file =
        "X,CH1,CH2,Start,Increment,\nSequence,Volt,Volt,-1.000000e-03,1.000000e-08\n";
    file.reserve(std::size_t(kRows) * 32);
    std::mt19937 random(1);
    std::normal_distribution<double> noise(0, 0.02);
    const double q = 8.0 / 256;
    const double w0 = 2 * std::numbers::pi * 1000;
    const double m = 0.2;
    const double wd = w0 * std::sqrt(1 - m * m);
    char line[64];
    for (int i = 0; i < kRows; ++i) {
      const double t = -1e-3 + i * 1e-8;
      const double rc = t > 0 ? 5 * (1 - std::exp(-t / 1e-3)) : 0;
      const double rlc = t > 0 ? 5 * (1 - std::exp(-m * w0 * t) *
                                              (std::cos(wd * t) + m * w0 / wd * std::sin(wd * t)))
                               : 0;
      std::snprintf(line, sizeof line, "%d,%.4e,%.4e,\n", i,
                    std::round((rc + noise(random)) / q) * q,
                    std::round((rlc + noise(random)) / q) * q);
      file += line;
    }
    return file;
  }();
  return text;
}

// Ten million rows of two channels written to a temporary file (309 MB),
// once; registered first, so that the peak resident size is the reader's.
std::filesystem::path TenMillionRowFile() {
  static const std::filesystem::path path = [] {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "veltrane_bench_capture.csv";
    std::FILE* out = std::fopen(file.c_str(), "w");
    if (!out) return std::filesystem::path();
    std::fprintf(out,
                 "X,CH1,CH2,Start,Increment,\nSequence,Volt,Volt,-1.000000e-03,1.000000e-09\n");
    for (int i = 0; i < 10 * kRows; ++i)
      std::fprintf(out, "%d,%.4e,%.4e,\n", i, (i > kRows ? 5.0 : 0.0) + (i % 7) * 0.03125,
                   (i % 5) * 0.03125);
    return std::fclose(out) == 0 ? file : std::filesystem::path();
  }();
  // Removed when the program ends.
  static const struct Remover {
    ~Remover() {
      std::error_code ignored;
      std::filesystem::remove(path, ignored);
    }
  } remover;
  return path;
}

void BM_ReadTenMillionRowFile(benchmark::State& bench) {
  const std::filesystem::path file = TenMillionRowFile();
  if (file.empty()) bench.SkipWithError("the temporary file could not be written");
  for (auto _ : bench) {
    model::CaptureReading reading = model::ReadCapture(file.string());
    if (reading.status != model::CaptureReading::Status::Read)
      bench.SkipWithError(reading.message.c_str());
    benchmark::DoNotOptimize(reading);
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  bench.counters["peak_resident_MiB"] = double(usage.ru_maxrss) / 1024;
}
BENCHMARK(BM_ReadTenMillionRowFile)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadRigolCapture(benchmark::State& bench) {
  const std::string& file = RigolFile();
  for (auto _ : bench) {
    model::CaptureReading reading = model::ReadCaptureBytes(file, "rigol.csv");
    if (reading.status != model::CaptureReading::Status::Read)
      bench.SkipWithError(reading.message.c_str());
    benchmark::DoNotOptimize(reading);
  }
  bench.SetBytesProcessed(std::int64_t(bench.iterations()) * std::int64_t(file.size()));
}
BENCHMARK(BM_ReadRigolCapture)->Unit(benchmark::kMillisecond);

// The floor: every line split at its commas and each field read by
// std::from_chars, the sum kept so that nothing is optimised away.
void BM_ReadRigolFloor(benchmark::State& bench) {
  const std::string& file = RigolFile();
  for (auto _ : bench) {
    double sum = 0;
    const char* p = file.data();
    const char* end = p + file.size();
    while (p < end) {
      const char* eol = static_cast<const char*>(std::memchr(p, '\n', std::size_t(end - p)));
      if (!eol) eol = end;
      while (p < eol) {
        const char* comma = static_cast<const char*>(std::memchr(p, ',', std::size_t(eol - p)));
        if (!comma) comma = eol;
        double value = 0;
        if (std::from_chars(p, comma, value).ec == std::errc()) sum += value;
        p = comma + 1;
      }
      p = eol + 1;
    }
    benchmark::DoNotOptimize(sum);
  }
  bench.SetBytesProcessed(std::int64_t(bench.iterations()) * std::int64_t(file.size()));
}
BENCHMARK(BM_ReadRigolFloor)->Unit(benchmark::kMillisecond);

const model::Capture& RigolCapture() {
  static const model::Capture capture = model::ReadCaptureBytes(RigolFile(), "rigol.csv").capture;
  return capture;
}

void BM_FitCapture(benchmark::State& bench, std::size_t channel, model::FitModel fitModel) {
  model::Capture capture = RigolCapture();
  capture.channel = channel;
  for (auto _ : bench) {
    model::CaptureFit fit = model::FitCapture(capture, fitModel);
    if (!fit.converged) bench.SkipWithError(fit.failure.c_str());
    benchmark::DoNotOptimize(fit);
  }
}
BENCHMARK_CAPTURE(BM_FitCapture, FirstOrder, 0, model::FitModel::FirstOrder)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FitCapture, SecondOrder, 1, model::FitModel::SecondOrder)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
