#pragma once

#include <optional>

#include "model/channel.h"
#include "model/circuit_state.h"
#include "model/curve_tables.h"
#include "model/curves_csv.h"
#include "model/step_response.h"
#include "scope/teaching/cursor_readout.h"
#include "scope/teaching/reading_aids.h"
#include "scope/teaching/screen_capture.h"
#include "scope/teaching/screen_tools.h"

namespace scope {

/// What the readings are computed from: the circuit with its coefficients
/// in full precision, the circuit chosen, how the columns map to time, the
/// probe, the measuring tools and the aids that are on.
struct ReadingInputs {
  model::CircuitState exact;
  model::CircuitKind kind = model::CircuitKind::RC;
  model::CsvTiming timing;
  double probe = 0;
  CursorsState cursors;
  Channel measured = Channel::Uc;
  ReadingAids aids;
  /// The capture on the screen (none while none is open) and how its
  /// samples land on the screen's columns and rows.
  const ScreenCapture* capture = nullptr;
  CaptureFrame captureFrame;
};

/// What the reading aids show: the step response of the measured channel.
struct AidsReading {
  model::CircuitKind kind;
  Channel channel;
  model::StepResponse response;
};

/// What the screen's tools read, one value of the state computed before
/// anything is drawn; the screen, the spoken notices, the screen's
/// description, "Mesures", the projector view and the exports all take it.
/// The tracking cursor's reading is the oscilloscope state's own
/// (Tracking_Temps, Tracking_Tension, Texte_Tracking), written by
/// ReadTracking before the traces are drawn.
/// What is read of the capture shown: its key, its words in the screen's
/// description and the notices, and its column in "Mesures".
struct CaptureReading {
  QString key;       ///< "Capture : charge.csv, CH1"
  QString name;      ///< "charge.csv, CH1"
  QString points;    ///< "600 points": the rows of the file
  QString fitWords;  ///< the fit of the shown channel in words
  /// The measured channel's measurements read off the capture's rows by
  /// the rules that read the screen, in the order of model::Measurements.
  std::vector<QString> cells;
  model::CurveTable rows{};  ///< the capture's rows, their buffer reused
};

struct ScreenReadings {
  /// The measuring cursors' read-out; none while they are off.
  std::optional<CursorReadout> cursors;
  /// None while every aid is off.
  std::optional<AidsReading> aids;
  /// None while no capture is open; read by ReadCapture once a repaint,
  /// not by ReadScreen.
  std::optional<CaptureReading> capture;
};

/// Brings the readings to what the inputs give. The read-out's lines are
/// written again only when what they say changes, in their own buffers.
void ReadScreen(const ReadingInputs& inputs, ScreenReadings& readings);

/// Reads the capture shown (none while none is open), once a repaint: its
/// key, its words and its column in "Mesures" all come from this value.
void ReadCapture(const ReadingInputs& inputs, std::optional<CaptureReading>& reading);

/// The read-out's lines joined by newlines; empty without a read-out.
QString ReadoutText(const std::optional<CursorReadout>& readout);

}  // namespace scope
