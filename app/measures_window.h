#pragma once

#include <QString>
#include <QWidget>
#include <vector>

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

  TForm1& form_;
  QButtonGroup* channelChoice_;  ///< ids are the channels
  QTableWidget* table_;
  QGroupBox* cursorsBox_;
  QLabel* cursors_;
  std::vector<model::Measure> rows_;
};

}  // namespace app
