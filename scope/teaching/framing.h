#pragma once

#include <array>
#include <span>

#include "model/circuit_state.h"
#include "scope/screen/screen_painter.h"
#include "scope/teaching/reference_curves.h"

namespace scope {

/// What "Cadrer" sets: a calibrated time/division button, a calibrated
/// volts/division button (or none, when no channel is shown) and the
/// position of the vertical position bar.
struct FramingChoice {
  int timeStep = 0;          ///< index in kTimeBaseSteps
  int voltsStep = -1;        ///< index in kVoltsSteps, -1 to leave the amplitude
  int verticalPosition = 0;  ///< ScrollBar_PosiVertic.Position
};

/// Chooses the framing of the transient for the measured channel (the one
/// the cursors and "Mesures" read):
/// - the shortest calibrated span that shows the transient: at least 4 τ of
///   the first order's 5 τ (so that it fills half the screen or more and has
///   settled to within 2 % at the right edge), the whole of the RLC's ±5 %
///   settling time, three pseudo-periods at most;
/// - the smallest volts per division on which the measured channel's range
///   over that span, its final value included, spans at most 7 of the 8
///   divisions (half a division spare at each edge), so that its change
///   spans most of the screen while the other shown channels may run off
///   it; its references count too, so that they stay on the screen; a
///   channel that does not change is framed with 0 V;
/// - the vertical position that puts the middle of that range on the middle
///   row.
/// A current counts through the probe gain. With no channel shown only the
/// span is chosen (voltsStep -1). The choice depends only on the circuit,
/// the channels, the probe and the references, so framing twice chooses
/// the same.
FramingChoice ChooseFraming(const model::CircuitState& circuit, model::CircuitKind kind,
                            const std::array<bool, kChannelCount>& shown, Channel measured,
                            double probeGain, int width, int height,
                            std::span<const KeptCircuit> references = {});

}  // namespace scope
