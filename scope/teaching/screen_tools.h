#pragma once

#include <QObject>
#include <optional>

#include "model/circuit_state.h"
#include "scope/screen/screen_painter.h"

namespace scope {

/// One of the two measuring cursors.
enum class MeasureCursor { A, B };

/// The measuring cursors: shown or not, the screen column of each (0 to
/// W - 1, the columns the traces are drawn on), and the one the keys move.
struct CursorsState {
  bool on = false;
  int columnA = 0;
  int columnB = 0;
  MeasureCursor active = MeasureCursor::A;
};

/// The channel measured when the user has chosen none: the current in RL,
/// the capacitor voltage in RC and RLC.
constexpr Channel DefaultMeasuredChannel(model::CircuitKind kind) {
  return kind == model::CircuitKind::RL ? Channel::I : Channel::Uc;
}

/// The state of the screen's measuring tools, all off at start: the two
/// cursors and the channel they, and the measurements, read. It tells its
/// listeners of every change; the screen repaints on each.
class ScreenTools : public QObject {
  Q_OBJECT

 public:
  /// lastColumn is the screen's rightmost column, W - 1.
  ScreenTools(int lastColumn, QObject* parent);

  const CursorsState& Cursors() const { return cursors_; }
  int LastColumn() const { return lastColumn_; }

  /// Shows or hides both cursors where they stand.
  void SetCursorsOn(bool on);
  /// Puts A and B at these columns (held on the screen) and shows them.
  void PlaceCursors(int columnA, int columnB);
  /// Moves the active cursor to a column, held on the screen.
  void MoveActiveCursor(int column);
  /// Moves the active cursor by a number of columns, held on the screen.
  void StepActiveCursor(int columns);
  /// Moves one cursor to a column, held on the screen, and makes it the
  /// active one.
  void MoveCursor(MeasureCursor cursor, int column);
  /// The cursor the keys and the mouse move.
  void SetActiveCursor(MeasureCursor cursor);
  /// The active cursor's column.
  int ActiveColumn() const;

  /// The channel chosen by the user, if any.
  std::optional<Channel> ChosenChannel() const { return chosen_; }
  /// Chooses the measured channel; none goes back to the circuit's default.
  void ChooseChannel(std::optional<Channel> channel);
  /// The channel measured in this circuit: the chosen one or the default.
  Channel MeasuredChannel(model::CircuitKind kind) const {
    return chosen_ ? *chosen_ : DefaultMeasuredChannel(kind);
  }

 signals:
  /// The cursors were shown, hidden, moved, or the active one changed.
  void cursorsChanged();
  /// The measured channel was chosen.
  void measuredChannelChanged();

 private:
  int Held(int column) const;
  void Store(const CursorsState& next);

  int lastColumn_;
  CursorsState cursors_;
  std::optional<Channel> chosen_;
};

}  // namespace scope
