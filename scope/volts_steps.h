#pragma once

#include <array>

#include "scope/form_oscillo.h"

namespace scope {

/// One calibrated volts/division button: its caption and name, the divisor
/// K (eight times the volts per division, so the scale is height / K pixels
/// per volt), the legend it writes and its keyboard order in the amplitude
/// group.
struct VoltsStep {
  const char* caption;
  const char* name;
  widgets::TButton* TFormOscillo::*field;  ///< the form's member holding the control
  double K;
  const char* legend;
  int tab;
};

/// The 11 volts/division buttons, top to bottom.
inline constexpr std::array<VoltsStep, 11> kVoltsSteps{{
    {"150V", "Button_150V", &TFormOscillo::Button_150V, 1200, "150V/Div", 1},
    {"100V", "Button_100V", &TFormOscillo::Button_100V, 800, "100V/Div", 0},
    {"50V", "Button_50V", &TFormOscillo::Button_50V, 400, "50V/Div", 2},
    {"20V", "Button_20V", &TFormOscillo::Button_20V, 160, "20V/Div", 3},
    {"10V", "Button_10V", &TFormOscillo::Button_10V, 80, "10V/Div", 4},
    {"5V", "Button_5V", &TFormOscillo::Button_5V, 40, "5V/Div", 5},
    {"2V", "Button_2V", &TFormOscillo::Button_2V, 16, "2V/Div", 6},
    {"1V", "Button_1V", &TFormOscillo::Button_1V, 8, "1V/Div", 7},
    {"0,5V", "Button_05V", &TFormOscillo::Button_05V, 4, "0,5V/Div", 8},
    {"0,2V", "Button_02", &TFormOscillo::Button_02, 1.6, "0,2V/Div", 9},
    {"0,1V", "Button_01V", &TFormOscillo::Button_01V, 0.8, "0,1V/Div", 10},
}};

}  // namespace scope
