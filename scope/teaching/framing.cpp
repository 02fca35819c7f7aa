#include "scope/teaching/framing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "model/channel_values.h"
#include "model/step_measures.h"
#include "model/step_response.h"
#include "scope/oscillo_state.h"
#include "scope/teaching/cursor_readout.h"
#include "scope/teaching/reading_aids.h"
#include "scope/teaching/screen_tools.h"
#include "scope/time_base_steps.h"
#include "scope/volts_steps.h"

namespace scope {

namespace {

// The first order is shown to at least 4 τ (98 % of the change); the RLC
// to the end of its settling time.
constexpr double kFirstOrderShown = 0.8;
constexpr double kSecondOrderShown = 1.0;
constexpr double kDivisionsUsed = 7;
constexpr int kPositionRange = 2 * kVerticalCentre;
constexpr int kVernierCalibrated = 100;

// About 5 τ for the first order; for the RLC the time after which a unit
// step of uc stays within ±5 % of its final value, but no more than three
// pseudo-periods, so that a lightly damped circuit shows a few readable
// swings. Only R, L and C matter.
double TransientDuration(const model::CircuitState& circuit, model::CircuitKind kind) {
  const double R = circuit.Valeur_R, L = circuit.Valeur_L, C = circuit.Valeur_C;
  if (kind == model::CircuitKind::RL) return 5 * L / R;
  if (kind == model::CircuitKind::RC) return 5 * R * C;
  model::CircuitState unit = circuit;
  unit.Valeur_E = 1;
  unit.Valeur_uc0 = 0;
  const model::StepResponse uc = model::ResponseOf(model::WithExactCoefficients(unit),
                                                   model::CircuitKind::RLC, model::Channel::Uc);
  const double settled = model::SettlingTime(uc, model::kSettlingBand);
  if (uc.regime != model::StepResponse::Regime::Underdamped) return settled;
  return std::min(settled, 3 * 2 * std::numbers::pi / uc.q);
}

int TimeStepFor(double duration, model::CircuitKind kind) {
  const double shown = kind == model::CircuitKind::RLC ? kSecondOrderShown : kFirstOrderShown;
  // The steps run from the longest span to the shortest.
  int chosen = 0;
  for (int i = 0; i < int(kTimeBaseSteps.size()); ++i)
    if (kTimeBaseSteps[i].duration >= shown * duration) chosen = i;
  return chosen;
}

}  // namespace

FramingChoice ChooseFraming(const model::CircuitState& circuit, model::CircuitKind kind,
                            const std::array<bool, kChannelCount>& shown, Channel measured,
                            double probeGain, int width, int height,
                            std::span<const KeptCircuit> references) {
  FramingChoice choice;
  choice.timeStep = TimeStepFor(TransientDuration(circuit, kind), kind);
  choice.verticalPosition = kVerticalCentre;
  const double span = kTimeBaseSteps[choice.timeStep].duration;
  // Nothing shown, nothing to frame in height.
  if (std::none_of(shown.begin(), shown.end(), [](bool on) { return on; })) {
    choice.voltsStep = -1;
    return choice;
  }

  // The measured channel's range as the screen's columns show it, with its
  // final value. A measured channel that is not shown would frame an empty
  // screen: the shown channels are framed together then, with 0 V.
  std::vector<Channel> framed;
  if (shown[int(measured)]) {
    framed.push_back(measured);
  } else {
    for (Channel channel : model::kChannels)
      if (shown[int(channel)]) framed.push_back(channel);
  }
  double low = std::numeric_limits<double>::infinity(), high = -low;
  const auto take = [&](double value) {
    if (!std::isfinite(value)) return;
    low = std::min(low, value);
    high = std::max(high, value);
  };
  if (framed.size() > 1 || framed.front() != measured) take(0);
  const auto takeCircuit = [&](const model::CircuitState& c, model::CircuitKind k) {
    for (Channel channel : framed)
      take(model::ResponseOf(c, k, channel).final * (IsCurrent(channel) ? probeGain : 1));
    const int columns = std::max(width, 1);
    for (int x = 0; x <= columns; ++x) {
      const model::ChannelValues values = model::ValuesAt(c, k, span * x / columns);
      for (Channel channel : framed)
        take(ChannelValue(values, channel) * (IsCurrent(channel) ? probeGain : 1));
    }
  };
  takeCircuit(circuit, kind);
  for (const KeptCircuit& kept : references) takeCircuit(kept.circuit, kept.kind);
  // A channel that does not change is framed with 0 V beside it.
  if (!(high > low)) take(0);
  if (!(high >= low)) low = high = 0;

  // The steps run from the largest volts per division to the smallest.
  choice.voltsStep = 0;
  for (int i = 0; i < int(kVoltsSteps.size()); ++i)
    if (high - low <= kDivisionsUsed * kVoltsSteps[i].K / 8) choice.voltsStep = i;
  const double pixelsPerVolt = height / kVoltsSteps[choice.voltsStep].K;
  const double offset = std::nearbyint(pixelsPerVolt * (low + high) / 2);
  choice.verticalPosition =
      kVerticalCentre + int(std::clamp<double>(offset, -kVerticalCentre, kPositionRange));
  choice.verticalPosition = std::clamp(choice.verticalPosition, 0, kPositionRange);
  return choice;
}

void TFormOscillo::FrameTransient() {
  const FramingChoice choice =
      ChooseFraming(model::Circuit, SelectedCircuit(), CurrentTraceSettings().checked,
                    Tools->MeasuredChannel(SelectedCircuit()), Scope.Gain_Sonde, PaintBox1->width(),
                    PaintBox1->height(), References.KeptCircuits());
  // Each control is set by its own handler, and only when it is not already
  // as chosen: a second framing runs nothing.
  const TimeBaseStep& time = kTimeBaseSteps[choice.timeStep];
  if (Scope.Duree_Ecran != time.duration || Scope.Duree_Ecran_Calibre != time.duration ||
      ScrollBarVernierTemps->Position() != kVernierCalibrated ||
      Scope.Texte_TempsDiv != QString::fromUtf8(time.legend))
    TimeBaseButtonClick(time, nullptr);
  if (choice.voltsStep >= 0) {
    const VoltsStep& volts = kVoltsSteps[choice.voltsStep];
    const double scale = PaintBox1->height() / volts.K;
    if (Scope.Echelle_Verticale != scale || Scope.Echelle_Verticale_Calibre != scale ||
        ScrollBarVernierTension->Position() != kVernierCalibrated ||
        Scope.Texte_VoltsDiv != QString::fromUtf8(volts.legend))
      VoltsButtonClick(volts, nullptr);
  }
  ScrollBar_PosiVertic->SetPosition(choice.verticalPosition);
}

}  // namespace scope
