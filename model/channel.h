#pragma once

#include <array>

namespace model {

/// The seven channels of the oscilloscope, in drawing order: the source
/// voltage E, the current i (seen through the current probe), the voltages
/// of the resistor Ri, of the inductor Li' and of the capacitor uc, and the
/// lines of the initial conditions I0 and Uc0. The curve tables, the
/// measurements, the reading aids, the screen and the exports all name the
/// channels so.
enum class Channel { E, I, RI, LI, I0, Uc, Uc0 };

constexpr int kChannelCount = 7;

/// The seven channels in drawing order.
constexpr std::array<Channel, kChannelCount> kChannels = {
    Channel::E, Channel::I, Channel::RI, Channel::LI, Channel::I0, Channel::Uc, Channel::Uc0};

/// i and I0 are currents, drawn through the probe; the others are voltages.
constexpr bool IsCurrent(Channel channel) {
  return channel == Channel::I || channel == Channel::I0;
}

/// The channel's symbol in the read-outs: "E", "i", "Ri", "Li'", "I0", "uc", "Uc0".
constexpr const char* ChannelSymbol(Channel channel) {
  constexpr const char* kSymbols[kChannelCount] = {"E", "i", "Ri", "Li'", "I0", "uc", "Uc0"};
  return kSymbols[static_cast<int>(channel)];
}

}  // namespace model
