#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "model/curve_tables.h"
#include "model/step_measures.h"
#include "scope/screen/screen_painter.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace app {

class TForm1;

/// The tool window "Mesures" over the main window: the channel to measure
/// (the screen's measured channel, shared with its cursors) and one row per
/// measurement, read off the screen beside the theory; a time row's button
/// "Placer A / B" shows its instants with the cursors. It follows every
/// repaint of the oscilloscope while it is shown; Escape and its close box
/// hide it.
class MeasuresWindow : public QWidget {
  Q_OBJECT

 public:
  explicit MeasuresWindow(TForm1& form);

  /// The channel measured now: the screen's measured channel.
  scope::Channel Channel() const;

  /// The button of a row, nullptr on a row without instants to show.
  QPushButton* PlaceButton(int row) const;

  /// The measurements as the table shows them.
  const std::vector<model::Measure>& Rows() const { return rows_; }

  /// "Mesures : " and the measured channel's caption.
  QString Title() const;

  /// The table as text: a header line "Mesure<TAB>Lu sur l'écran<TAB>
  /// Théorie<TAB>Écart", then a line per row; lines end in LF.
  QString TableText() const;

  /// Copies TableText to the clipboard.
  void CopyTable();

  /// Reads the screen again and rewrites the cells that changed; nothing
  /// while the window is hidden.
  void Refresh();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  /// The choice shows the measured channel.
  void ShowChannel();
  void FillTable();
  /// The row's button "Placer A / B" when it has instants, enabled while
  /// both lie on the screen.
  void SetPlaceButton(int row);
  void PlaceCursors(int row);
  /// Sizes the columns to their texts and the window to the whole table.
  void FitToTable();
  void SetCell(int row, int column, const QString& text);
  /// The cursors' read-out under the table while they are on, as the
  /// screen writes it.
  void ShowCursors();
  /// Tells a screen reader the current cell, with its row and column,
  /// when the table takes the focus.
  void TellCurrentCell();

  // While a capture is open (measures_capture.cpp): the column "Capture",
  // each measurement read from the capture's samples by the screen's rules,
  // the rows of the fit beside the theory, and under the table what the
  // fit gives of the circuit, each value with its "Appliquer au circuit".
  void FillCapture();
  /// The fit's rows after the measurements': none without a capture.
  int CaptureRowCount() const;
  void FillCaptureColumn();
  /// Where a column of the table without a capture stands now: those from
  /// the theory on one further while the capture's column is there.
  int ColumnOf(int column) const;
  bool CaptureColumnShown() const;
  void FillFitRows();
  void FillCircuitValues();
  /// Sets a component to the nearest value its unit buttons and bar hold,
  /// through them, so that every handler runs as for a user.
  void ApplyToCircuit(char component, double value);

  TForm1& form_;
  QButtonGroup* channelChoice_;  ///< ids are the channels
  QTableWidget* table_;
  QGroupBox* cursorsBox_;
  QLabel* cursors_;
  std::vector<model::Measure> rows_;
  QGroupBox* fitBox_ = nullptr;  ///< what the fit gives of the circuit
  int measureRows_ = 0;          ///< the measurements' rows, before the fit's
};

/// The column of the capture in the measurements' table, beside what the
/// screen reads and before the theory, which it pushes one column right.
inline constexpr int kCaptureColumn = 2;

/// What the unit buttons and the bar of a component hold nearest to a
/// value: the unit (0 the largest of its three, 2 the smallest) and the
/// mantissa, in thousandths from 1 to 1,000,000. units are the three units
/// in farads or henries, largest first.
struct ComponentSetting {
  int unit;
  int thousandths;
};
ComponentSetting NearestComponentSetting(double value, const double (&units)[3]);

}  // namespace app
