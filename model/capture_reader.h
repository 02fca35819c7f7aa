#pragma once

// The line reader behind ReadCapture and ReadCaptureBytes: it recognises the
// layout from a file's first lines, then takes the rows one at a time into
// each channel's fixed budget.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "model/capture.h"

namespace model::capture_reading {

/// Why a file is refused: the first line that could not be read (0 for the
/// file as a whole) and the reason, in French.
struct Refusal {
  std::size_t line = 0;
  std::string reason;
};

/// "Impossible de lire « name » : ligne N : reason", as the user reads it.
std::string RefusalText(const std::string& name, const Refusal& refusal);

class LineReader {
 public:
  LineReader(const std::string& name, const CaptureLimits& limits);
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  /// Reads the whole lines of text, and its unfinished last one too when
  /// last; returns the bytes of that unfinished line, which the next call
  /// must have again at its front. ok is false once the file is refused.
  std::size_t Feed(std::string_view text, bool last, bool& ok);
  /// At the end of the file: false when it is refused.
  bool Finish();
  const Refusal& refusal() const;
  /// The capture, after a Finish that returned true.
  Capture TakeCapture();

 private:
  class Reader;
  std::unique_ptr<Reader> reader_;
};

}  // namespace model::capture_reading
