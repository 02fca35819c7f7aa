#pragma once

#include <optional>

#include "model/channel.h"
#include "model/circuit_state.h"
#include "model/curves_csv.h"
#include "model/step_response.h"
#include "scope/teaching/cursor_readout.h"
#include "scope/teaching/reading_aids.h"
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
struct ScreenReadings {
  /// The measuring cursors' read-out; none while they are off.
  std::optional<CursorReadout> cursors;
  /// None while every aid is off.
  std::optional<AidsReading> aids;
};

/// Brings the readings to what the inputs give. The read-out's lines are
/// written again only when what they say changes, in their own buffers.
void ReadScreen(const ReadingInputs& inputs, ScreenReadings& readings);

/// The read-out's lines joined by newlines; empty without a read-out.
QString ReadoutText(const std::optional<CursorReadout>& readout);

}  // namespace scope
