#pragma once

#include <array>

#include "scope/form_oscillo.h"

namespace scope {

/// One calibrated time/division button: its caption and name, the screen
/// span it selects (ten divisions), the legend it writes, and its place and
/// keyboard order inside the time base group.
struct TimeBaseStep {
  const char* caption;
  const char* name;
  widgets::TButton* TFormOscillo::*field;  ///< the form's member holding the control
  double duration;                         ///< seconds across the screen
  const char* legend;
  int left;
  int top;
  int tab;
};

/// The 24 time/division buttons, left to right, top row first.
inline constexpr std::array<TimeBaseStep, 24> kTimeBaseSteps{{
    {"5s", "Button_5s", &TFormOscillo::Button_5s, 50, "5s/Div", 128, 21, 2},
    {"2s", "Button_2s", &TFormOscillo::Button_2s, 20, "2s/Div", 160, 21, 3},
    {"1s", "Button_1s", &TFormOscillo::Button_1s, 10, "1s/Div", 192, 21, 4},
    {"0,5s", "Button_05s", &TFormOscillo::Button_05s, 5, "0,5s/Div", 224, 21, 5},
    {"0,2s", "Button_02s", &TFormOscillo::Button_02s, 2, "0,2s/Div", 256, 21, 6},
    {"0,1s", "Button_01s", &TFormOscillo::Button_01s, 1, "0,1s/Div", 288, 21, 7},
    {"50ms", "Button_50ms", &TFormOscillo::Button_50ms, 0.5, "50ms/Div", 128, 37, 8},
    {"20ms", "Button_20ms", &TFormOscillo::Button_20ms, 0.2, "20ms/Div", 160, 37, 9},
    {"10ms", "Button_10ms", &TFormOscillo::Button_10ms, 0.1, "10ms/Div", 192, 37, 10},
    {"5ms", "Button_5ms", &TFormOscillo::Button_5ms, 0.05, "5ms/Div", 224, 37, 14},
    {"2ms", "Button_2ms", &TFormOscillo::Button_2ms, 0.02, "2ms/Div", 256, 37, 15},
    {"1ms", "Button_1ms", &TFormOscillo::Button_1ms, 0.01, "1ms/Div", 288, 37, 16},
    {"500µs", "Button_500micro", &TFormOscillo::Button_500micro, 5e-3, "500µs/Div", 128, 53, 17},
    {"200µs", "Button_200micro", &TFormOscillo::Button_200micro, 2e-3, "200µs/Div", 160, 53, 18},
    {"100µs", "Button_100micro", &TFormOscillo::Button_100micro, 1e-3, "100µs/Div", 192, 53, 19},
    {"50µs", "Button_50micro", &TFormOscillo::Button_50micro, 5e-4, "50µs/Div", 224, 53, 20},
    {"20µs", "Button_20micro", &TFormOscillo::Button_20micro, 2e-4, "20µs/Div", 256, 53, 21},
    {"10µs", "Button_10micro", &TFormOscillo::Button_10micro, 1e-4, "10µs/Div", 288, 53, 22},
    {"5µs", "Button_5micro", &TFormOscillo::Button_5micro, 5e-5, "5µs/Div", 128, 69, 23},
    {"2µs", "Button_2micro", &TFormOscillo::Button_2micro, 2e-5, "2µs/Div", 160, 69, 24},
    {"1µs", "Button_1micro", &TFormOscillo::Button_1micro, 1e-5, "1µs/Div", 192, 69, 25},
    {"0,5µs", "Button_05micro", &TFormOscillo::Button_05micro, 5e-6, "0,5µs/Div", 224, 69, 26},
    {"0,2µs", "Button_02micro", &TFormOscillo::Button_02micro, 2e-6, "0,2µs/Div", 256, 69, 27},
    {"0,1µs", "Button_01micro", &TFormOscillo::Button_01micro, 1e-6, "0,1µs/Div", 288, 69, 28},
}};

}  // namespace scope
