#pragma once

#include <array>
#include <cstdint>

#include "model/channel.h"
#include "model/circuit_state.h"

namespace model {

/// Entries per curve table: one per screen column, with room for W + 11.
constexpr int kCurveEntries = 500;

using CurveTable = std::array<std::int32_t, kCurveEntries>;

/// The seven tables of screen rows, one entry per screen column, in
/// declaration order.
struct CurveTables {
  CurveTable Courbe_E{};
  CurveTable Courbe_Uc{};
  CurveTable Courbe_Uc0{};
  CurveTable Courbe_I{};
  CurveTable Courbe_RI{};
  CurveTable Courbe_LI{};
  CurveTable Courbe_I0{};

  /// The table of a channel.
  CurveTable& Of(Channel channel);
  const CurveTable& Of(Channel channel) const;
};

/// The process-wide curve tables, all zero at program start.
extern CurveTables Curves;

/// What a tabulation reads of the oscilloscope.
struct TabulationSettings {
  double Echelle_Verticale;        ///< pixels per volt
  double Vernier_Tension;          ///< vertical vernier factor, 0.4 to 1
  double Gain_Sonde;               ///< probe volts per ampere
  std::int32_t Decalage_Vertical;  ///< zero-row offset, pixels
  double Duree_Ecran;              ///< seconds across the screen
  int width;                       ///< W, screen width in pixels
  int height;                      ///< H, screen height in pixels
  int vernierTemps;                ///< time vernier position, 10 to 100
  bool operator==(const TabulationSettings&) const = default;
};

/// A row value rounded to nearest (halves to even) and stored as a 32-bit
/// row; a value outside the 32-bit range, or not finite, is held off the
/// screen on its side (NaN below the screen).
std::int32_t RowFromValue(double row);

/// Writes entries 0 to W + 10 of all seven tables for the given circuit,
/// sample by sample in increasing order, as the circuit's tables say.
/// Allocates nothing and never throws.
void Tabulate(const CircuitState& state, CircuitKind kind, const TabulationSettings& settings,
              CurveTables& tables);

}  // namespace model
