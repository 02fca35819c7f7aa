#pragma once

#include <array>
#include <span>

#include "model/circuit_state.h"
#include "scope/teaching/reference_curves.h"
#include "scope/screen/screen_painter.h"

namespace scope {

/// What "Cadrer" sets: a calibrated time/division button, a calibrated
/// volts/division button (or none, when no channel is shown) and the
/// position of the vertical position bar.
struct FramingChoice {
  int timeStep = 0;          ///< index in kTimeBaseSteps
  int voltsStep = -1;        ///< index in kVoltsSteps, -1 to leave the amplitude
  int verticalPosition = 0;  ///< ScrollBar_PosiVertic.Position
};

/// Chooses the framing of the transient for the shown channels:
/// - the shortest calibrated span that shows the transient: at least 4 τ of
///   the first order's 5 τ (so that it fills half the screen or more and has
///   settled to within 2 % at the right edge), the whole of the RLC's ±5 %
///   settling time, three pseudo-periods at most;
/// - the smallest volts per division on which the range of the shown
///   channels over that span, 0 V and their final values included, spans at
///   most 7 of the 8 divisions (half a division spare at each edge); the
///   reference curves' circuits count too, so that they stay on the screen;
/// - the vertical position that puts the middle of that range on the middle
///   row.
/// Currents count through the probe gain. The choice depends only on the
/// circuit, the shown channels and the probe, so framing twice chooses the
/// same.
FramingChoice ChooseFraming(const model::CircuitState& circuit, model::CircuitKind kind,
                            const std::array<bool, kChannelCount>& shown, double probeGain,
                            int width, int height, std::span<const KeptCircuit> references = {});

}  // namespace scope
