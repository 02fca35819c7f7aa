/*
 * Holds the two cursors' state and the chosen channel, and signals changes to listeners. The
 * cursor setters edit a copy of the state and pass it to Store, which assigns it before emitting,
 * so a listener already reads the new values. Columns are clamped on their way in.
 */
#include "scope/teaching/screen_tools.h"

#include <algorithm>

namespace scope {

ScreenTools::ScreenTools(int lastColumn, QObject* parent)
    : QObject(parent), lastColumn_(std::max(0, lastColumn)) {
  // First shown a quarter and three quarters across, on division lines.
  cursors_.columnA = Held(lastColumn_ / 4);
  // Multiplied before dividing to lose less: 399 gives 299, where 399 / 4 * 3 gives 297.
  cursors_.columnB = Held(lastColumn_ * 3 / 4);
}

// The constructor keeps lastColumn_ at 0 or more, since std::clamp needs ordered bounds.
int ScreenTools::Held(int column) const { return std::clamp(column, 0, lastColumn_); }

void ScreenTools::Store(const CursorsState& next) {
  // A field added to CursorsState must be compared here too, or a change to it alone is dropped.
  if (next.on == cursors_.on && next.columnA == cursors_.columnA &&
      next.columnB == cursors_.columnB && next.active == cursors_.active)
    return;
  cursors_ = next;
  emit cursorsChanged();
}

void ScreenTools::SetCursorsOn(bool on) {
  CursorsState next = cursors_;
  next.on = on;
  Store(next);
}

void ScreenTools::PlaceCursors(int columnA, int columnB) {
  CursorsState next = cursors_;
  next.on = true;
  next.columnA = Held(columnA);
  next.columnB = Held(columnB);
  Store(next);
}

int ScreenTools::ActiveColumn() const {
  return cursors_.active == MeasureCursor::A ? cursors_.columnA : cursors_.columnB;
}

void ScreenTools::MoveActiveCursor(int column) {
  CursorsState next = cursors_;
  (next.active == MeasureCursor::A ? next.columnA : next.columnB) = Held(column);
  Store(next);
}

void ScreenTools::StepActiveCursor(int columns) {
  // Formed in 64 bits so that no step wraps past the ends.
  const long long target = static_cast<long long>(ActiveColumn()) + columns;
  MoveActiveCursor(static_cast<int>(std::clamp<long long>(target, 0, lastColumn_)));
}

void ScreenTools::MoveCursor(MeasureCursor cursor, int column) {
  CursorsState next = cursors_;
  next.active = cursor;
  (cursor == MeasureCursor::A ? next.columnA : next.columnB) = Held(column);
  Store(next);
}

void ScreenTools::SetActiveCursor(MeasureCursor cursor) {
  // Chosen again, it is told again: a listener hears which one is active.
  if (cursors_.on && cursors_.active == cursor) {
    // Emitted directly because Store stays silent on an unchanged state.
    emit cursorsChanged();
    return;
  }
  CursorsState next = cursors_;
  next.active = cursor;
  Store(next);
}

void ScreenTools::ChooseChannel(std::optional<Channel> channel) {
  // An empty choice differs from any channel, so explicitly choosing the default one still
  // signals.
  if (channel == chosen_) return;
  chosen_ = channel;
  emit measuredChannelChanged();
}

}  // namespace scope
