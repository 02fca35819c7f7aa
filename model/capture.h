#pragma once

// A bench oscilloscope's capture, read from the text file a scope, its PC
// software, a data logger or a circuit simulator writes, and kept within a
// fixed memory budget whatever the file's length.
//
// How to use it:
//   - Read on a worker thread: `CaptureReading r = ReadCapture(path, progress);`
//     `progress(fraction)` is called after each chunk (a mebibyte of a file,
//     256 KiB of bytes) with the part read so far (0 to 1), on the reading
//     thread; return false from it to cancel. The call does not block on a
//     folder, a pipe or a device: those are refused before anything is read.
//     `ReadCaptureBytes(bytes, name)` reads text already in memory (tests,
//     fuzzing) the same way.
//   - `r.status` tells the outcome: `Read` (r.capture holds the capture),
//     `Refused` (r.message is the French sentence to show, naming the file
//     and the first line that could not be read; show it as it stands), or
//     `Cancelled` (nothing to show, nothing to change).
//   - The capture is a plain value: move it to the user interface's thread.
//     Its times are seconds of the file's own clock and its values are in SI
//     units (V or A), whatever units the file used.
//   - `capture.channel` is the channel shown and fitted (the first whose
//     values change, by default); each channel has its detected step instant
//     `step` (seconds of the file's clock, NaN when its values never leave
//     their initial level). `capture.shift` is the user's shift of the step,
//     in seconds, 0 at first; `StepInstant(capture)` is the instant put at
//     t = 0 of the screen, so a sample at file time t is drawn at
//     t - StepInstant(capture).
//   - Draw `points` of a channel: at most `kCaptureDrawPoints` samples in time
//     order, every sample of a short file, or the lowest and the highest
//     sample of each bucket of a long one (a line through them shows the
//     whole envelope). `fitSamples` is a uniform subsample of the record for
//     the fit and the readings.
//   - Fit with `FitCapture(capture, model)` from "model/capture_fit.h".
//
// Nothing here knows of Qt: the model layer's rule.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace model {

/// One sample: seconds of the file's clock and a value in SI units.
struct CapturePoint {
  double t;
  double v;
};

/// The file layouts the reader recognises, from their content.
enum class CaptureLayout {
  Rigol,              ///< "X,CH1,…,Start,Increment," then a units line, index rows
  Keysight,           ///< "x-axis,1,2" then "second,Volt,Volt"
  TektronixClassic,   ///< header pairs beside the data on the same rows
  TektronixPreamble,  ///< key/value preamble then "TIME,CH1,…"
  Siglent,            ///< key/value preamble then "Second,Volt"
  Veltrane,           ///< this program's curves file ("# " settings, header)
  Table,              ///< a header of names (with units, or a units line)
  BareColumns,        ///< numbers alone, time in the first column
};

/// The layout's name, as a user knows it ("Rigol DS1000Z", …).
const char* CaptureLayoutName(CaptureLayout layout);

/// One value column of the file.
struct CaptureChannel {
  std::string name;       ///< as the file names it ("CH1", "V(out)", "Tension_uc")
  std::string unit;       ///< "V", "A", or "" when the file gives none
  std::size_t count = 0;  ///< samples of the file in this channel
  double minimum = NAN;   ///< lowest and highest value of the whole file
  double maximum = NAN;
  /// The detected step instant, seconds of the file's clock: where the
  /// values leave their initial level by more than their noise. NaN when
  /// they never do.
  double step = NAN;
  std::vector<CapturePoint> points;      ///< for the drawing (see above)
  std::vector<CapturePoint> fitSamples;  ///< uniform subsample, time order

  /// Whether the values change at all over the file.
  bool Changes() const { return count > 1 && maximum > minimum; }
};

/// A capture as read from one file.
struct Capture {
  std::string fileName;  ///< the name given to the reader
  CaptureLayout layout = CaptureLayout::BareColumns;
  std::size_t rows = 0;    ///< sample rows of the file
  double timeFirst = NAN;  ///< first and last time of the file, seconds
  double timeLast = NAN;
  std::vector<CaptureChannel> channels;
  std::size_t channel = 0;  ///< the channel shown and fitted
  double shift = 0;         ///< the user's shift of the step, seconds
};

/// The instant of the shown channel's step with the user's shift: t = 0 of
/// the screen. The first time of the file when no step was found.
double StepInstant(const Capture& capture);

/// Finds where the samples (time order) leave their initial level by more
/// than their noise; NaN when they never do. The instant is extrapolated
/// back from the first crossings of a few levels above the noise, so that
/// neither a ramp nor a curve that starts flat reads late.
double DetectStep(const std::vector<CapturePoint>& samples);

/// What the reader keeps and accepts.
struct CaptureLimits {
  std::size_t maxRows = 10'000'000;     ///< more rows: refused
  std::uint64_t maxBytes = 1ull << 30;  ///< a larger file: refused
  std::size_t drawPoints = 32768;       ///< kept per channel, drawing
  std::size_t fitSamples = 65536;       ///< kept per channel, fit
};

inline constexpr std::size_t kCaptureDrawPoints = CaptureLimits{}.drawPoints;

/// The part of the file read so far, 0 to 1; returns false to cancel.
using CaptureProgress = std::function<bool(double fraction)>;

/// The outcome of one reading.
struct CaptureReading {
  enum class Status { Read, Refused, Cancelled };
  Status status = Status::Refused;
  Capture capture;      ///< when Read
  std::string message;  ///< when Refused: one French sentence, as shown
};

/// Reads the capture file at path (UTF-8 file name). A folder, a pipe or
/// any file that is not a regular one is refused without being opened for
/// reading; so is a file over the byte budget.
CaptureReading ReadCapture(const std::string& path, const CaptureProgress& progress = {},
                           const CaptureLimits& limits = {});

/// Reads a capture from its bytes; name stands for the file in the messages.
CaptureReading ReadCaptureBytes(std::string_view bytes, const std::string& name,
                                const CaptureProgress& progress = {},
                                const CaptureLimits& limits = {});

}  // namespace model
