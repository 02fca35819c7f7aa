#pragma once

#include <QString>
#include <QWidget>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace app {

class TForm1;

/// The tool window "Capture" over the main window, while a capture is
/// open: the file and its points, the channel shown and fitted, and the
/// capture's instant put at t = 0 of the screen, in the unit of the time
/// base, with "Instant détecté" to go back to the step found in the data.
/// It follows the capture and the time base; Escape and its close box hide
/// it.
class CaptureWindow : public QWidget {
  Q_OBJECT

 public:
  explicit CaptureWindow(TForm1& form);

  QComboBox* channel;
  QDoubleSpinBox* stepInstant;
  QPushButton* detected;

  /// Shows the capture's settings as they stand.
  void Refresh();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void InstantTyped(double value);

  TForm1& form_;
  QLabel* file_;
  QLabel* unit_;
  double unitSeconds_ = 1e-3;
};

}  // namespace app
