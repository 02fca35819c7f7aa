#pragma once

#include <cstdint>

#include "widgets/form.h"
#include "widgets/radio_button.h"

namespace scope {

/// The simulated bench oscilloscope, embedded in the main window.
class TFormOscillo : public widgets::TForm {
  Q_OBJECT

 public:
  /// Lays out the controls, then runs OnCreate.
  explicit TFormOscillo(QWidget* parent = nullptr);

  /// The repaint cycle: tabulation, screen and graticule, traces and legends.
  void OnPaint(QObject* Sender = nullptr);

  /// The main window's circuit buttons, read by every tabulation.
  void SetCircuitButtons(widgets::TRadioButton* rl, widgets::TRadioButton* rc,
                         widgets::TRadioButton* rlc);

  /// Number of repaint cycles started since creation.
  std::uint64_t RepaintCount() const { return repaintCount_; }

 private:
  std::uint64_t repaintCount_ = 0;
};

}  // namespace scope
