#pragma once

#include <array>

#include "scope/form_oscillo.h"

namespace scope {

/// One current-probe sensitivity button: caption, name, the gain it sets in
/// volts per ampere, and its place (left, width) and keyboard order in the
/// probe group.
struct ProbeStep {
  const char* caption;
  const char* name;
  widgets::TRadioButton* TFormOscillo::*field;  ///< the form's member holding the control
  double gain;
  int left;
  int width;
  int tab;
};

/// The six probe buttons, left to right.
inline constexpr std::array<ProbeStep, 6> kProbeSteps{{
    {"x1", "RadButSondeCour_x1", &TFormOscillo::RadButSondeCour_x1, 1, 8, 33, 0},
    {"x10", "RadButSondeCour_x10", &TFormOscillo::RadButSondeCour_x10, 10, 48, 41, 1},
    {"x20", "RadButSondeCour_x20", &TFormOscillo::RadButSondeCour_x20, 20, 88, 41, 2},
    {"x30", "RadButSondeCour_x30", &TFormOscillo::RadButSondeCour_x30, 30, 128, 41, 3},
    {"x50", "RadButSondeCour_x50", &TFormOscillo::RadButSondeCour_x50, 50, 168, 41, 4},
    {"x100", "RadButSondeCour_x100", &TFormOscillo::RadButSondeCour_x100, 100, 208, 41, 5},
}};

}  // namespace scope
