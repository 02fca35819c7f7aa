// Shared set-up of the oscilloscope tests: a fresh circuit state and a fresh
// oscilloscope window shown on its own, and the user's gestures on it.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QCheckBox>
#include <QCoreApplication>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

#include "model/circuit_state.h"
#include "model/curve_tables.h"
#include "scope/form_oscillo.h"
#include "scope/oscillo_state.h"
#include "support/app_recorder.h"

namespace oscillo_test {

/// The screen of the design: W × H pixels, zero-volt row H div 2.
constexpr int kW = 401;
constexpr int kH = 321;
constexpr int kZeroRow = kH / 2;

/// A time/division button as the front panel shows it.
struct TimeButton {
  const char* name;
  const char* caption;
  double duration;  // seconds across the ten divisions
  const char* legend;
  int left, top;
};

inline constexpr std::array<TimeButton, 24> kTimeButtons{{
    {"Button_5s", "5s", 50, "5s/Div", 128, 21},
    {"Button_2s", "2s", 20, "2s/Div", 160, 21},
    {"Button_1s", "1s", 10, "1s/Div", 192, 21},
    {"Button_05s", "0,5s", 5, "0,5s/Div", 224, 21},
    {"Button_02s", "0,2s", 2, "0,2s/Div", 256, 21},
    {"Button_01s", "0,1s", 1, "0,1s/Div", 288, 21},
    {"Button_50ms", "50ms", 0.5, "50ms/Div", 128, 37},
    {"Button_20ms", "20ms", 0.2, "20ms/Div", 160, 37},
    {"Button_10ms", "10ms", 0.1, "10ms/Div", 192, 37},
    {"Button_5ms", "5ms", 0.05, "5ms/Div", 224, 37},
    {"Button_2ms", "2ms", 0.02, "2ms/Div", 256, 37},
    {"Button_1ms", "1ms", 0.01, "1ms/Div", 288, 37},
    {"Button_500micro", "500µs", 5e-3, "500µs/Div", 128, 53},
    {"Button_200micro", "200µs", 2e-3, "200µs/Div", 160, 53},
    {"Button_100micro", "100µs", 1e-3, "100µs/Div", 192, 53},
    {"Button_50micro", "50µs", 5e-4, "50µs/Div", 224, 53},
    {"Button_20micro", "20µs", 2e-4, "20µs/Div", 256, 53},
    {"Button_10micro", "10µs", 1e-4, "10µs/Div", 288, 53},
    {"Button_5micro", "5µs", 5e-5, "5µs/Div", 128, 69},
    {"Button_2micro", "2µs", 2e-5, "2µs/Div", 160, 69},
    {"Button_1micro", "1µs", 1e-5, "1µs/Div", 192, 69},
    {"Button_05micro", "0,5µs", 5e-6, "0,5µs/Div", 224, 69},
    {"Button_02micro", "0,2µs", 2e-6, "0,2µs/Div", 256, 69},
    {"Button_01micro", "0,1µs", 1e-6, "0,1µs/Div", 288, 69},
}};

/// A volts/division button, top to bottom.
struct VoltsButton {
  const char* name;
  const char* caption;
  double voltsPerDivision;
  const char* legend;
};

inline constexpr std::array<VoltsButton, 11> kVoltsButtons{{
    {"Button_150V", "150V", 150, "150V/Div"},
    {"Button_100V", "100V", 100, "100V/Div"},
    {"Button_50V", "50V", 50, "50V/Div"},
    {"Button_20V", "20V", 20, "20V/Div"},
    {"Button_10V", "10V", 10, "10V/Div"},
    {"Button_5V", "5V", 5, "5V/Div"},
    {"Button_2V", "2V", 2, "2V/Div"},
    {"Button_1V", "1V", 1, "1V/Div"},
    {"Button_05V", "0,5V", 0.5, "0,5V/Div"},
    {"Button_02", "0,2V", 0.2, "0,2V/Div"},
    {"Button_01V", "0,1V", 0.1, "0,1V/Div"},
}};

/// The row of a value drawn at a scale of k pixels per volt, halves to even.
inline std::int32_t RowOf(double volts, double k, int zeroRow = kZeroRow) {
  return static_cast<std::int32_t>(std::nearbyint(zeroRow - k * volts));
}

class OscilloTest : public ::testing::Test {
 protected:
  void SetUp() override {
    model::SetStartValues(model::Circuit);
    form = std::make_unique<scope::TFormOscillo>();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }

  void TearDown() override { EXPECT_TRUE(recorder.errors.empty()) << "an error box was shown"; }

  std::uint64_t Repaints() const { return form->RepaintCount(); }

  /// Lets the event loop show what is pending, as it has when a user acts:
  /// the picture asked for by the last cycle is shown (a paint request of
  /// the screen, itself a cycle).
  static void Settle() { QCoreApplication::processEvents(); }

  /// The repaint cycles a user action runs, counted from a settled window.
  template <typename Action>
  unsigned RepaintsOf(Action&& action) {
    Settle();
    const std::uint64_t before = Repaints();
    action();
    return unsigned(Repaints() - before);
  }

  template <typename Control>
  Control* Find(const char* name) const {
    auto* control = form->findChild<Control*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
  }

  /// A click where the user aims: a push button at its middle, a check box
  /// or a radio button on its indicator.
  static void Click(QAbstractButton* control) {
    QPoint where = control->rect().center();
    QStyleOptionButton option;
    option.initFrom(control);
    if (qobject_cast<QRadioButton*>(control))
      where = control->style()
                  ->subElementRect(QStyle::SE_RadioButtonIndicator, &option, control)
                  .center();
    else if (qobject_cast<QCheckBox*>(control))
      where =
          control->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, control).center();
    QTest::mouseClick(control, Qt::LeftButton, {}, where);
  }

  /// Arrow clicks on a bar, as many as asked.
  static void Step(QAbstractSlider* bar, int steps) {
    EXPECT_TRUE(bar->isEnabled()) << "a disabled bar takes no user action";
    const auto action =
        steps > 0 ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub;
    for (int i = 0; i < std::abs(steps); ++i) bar->triggerAction(action);
  }

  /// The thumb dragged to a position.
  static void Drag(QAbstractSlider* bar, int position) {
    EXPECT_TRUE(bar->isEnabled()) << "a disabled bar takes no user action";
    bar->setSliderPosition(position);
  }

  AppRecorder recorder;
  std::unique_ptr<scope::TFormOscillo> form;
};

}  // namespace oscillo_test
