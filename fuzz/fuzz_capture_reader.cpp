// Feeds arbitrary bytes to the capture reader, with a small budget so that
// the buckets merge and the kept rows halve on short inputs. For every
// accepted text: at least one channel and two rows, times finite and
// increasing, every kept sample finite, inside the file's time span and its
// channel's range, the shown channel valid, the step instant inside the
// span; for every refused one, the message names the file. The fits of an
// accepted capture end with finite values or say why they failed.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "model/capture.h"
#include "model/capture_fit.h"

namespace {

[[noreturn]] void Fail() { std::abort(); }

void CheckSamples(const std::vector<model::CapturePoint>& samples, const model::Capture& capture,
                  const model::CaptureChannel& channel) {
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const model::CapturePoint& p = samples[i];
    if (!std::isfinite(p.t) || !std::isfinite(p.v)) Fail();
    if (p.t < capture.timeFirst || p.t > capture.timeLast) Fail();
    if (p.v < channel.minimum || p.v > channel.maximum) Fail();
    if (i > 0 && !(samples[i - 1].t < p.t)) Fail();
  }
}

void CheckFit(const model::CaptureFit& fit) {
  if (!fit.converged) {
    if (fit.failure.empty()) Fail();
    return;
  }
  if (!std::isfinite(fit.rms) || !std::isfinite(fit.final.value)) Fail();
  if (!std::isfinite(model::FittedValueAt(fit, 0))) Fail();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  model::CaptureLimits limits;
  limits.maxRows = 4096;
  limits.drawPoints = 16;
  limits.fitSamples = 32;
  const model::CaptureReading reading = model::ReadCaptureBytes(bytes, "fuzz.csv", {}, limits);
  if (reading.status == model::CaptureReading::Status::Cancelled) Fail();
  if (reading.status == model::CaptureReading::Status::Refused) {
    if (reading.message.rfind("Impossible de lire « fuzz.csv » : ", 0) != 0) Fail();
    return 0;
  }
  const model::Capture& capture = reading.capture;
  if (capture.channels.empty() || capture.rows < 2 || capture.rows > limits.maxRows) Fail();
  if (!(capture.timeFirst < capture.timeLast)) Fail();
  if (capture.channel >= capture.channels.size()) Fail();
  for (const model::CaptureChannel& channel : capture.channels) {
    if (channel.count == 0 || channel.count > capture.rows) Fail();
    if (!(channel.minimum <= channel.maximum)) Fail();
    if (channel.points.size() > limits.drawPoints || channel.points.empty()) Fail();
    if (channel.fitSamples.size() > limits.fitSamples) Fail();
    CheckSamples(channel.points, capture, channel);
    CheckSamples(channel.fitSamples, capture, channel);
    if (!std::isnan(channel.step) &&
        (channel.step < capture.timeFirst || channel.step > capture.timeLast))
      Fail();
  }
  CheckFit(model::FitCapture(capture, model::FitModel::FirstOrder));
  CheckFit(model::FitCapture(capture, model::FitModel::SecondOrder));
  return 0;
}
