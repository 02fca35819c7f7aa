#pragma once

#include <QRadioButton>

#include "widgets/notify_event.h"

namespace widgets {

/// Radio button of an exclusive group made of the radio buttons of the same
/// parent. Selecting it deselects the others and runs OnClick only when it
/// was not selected before; a button losing the selection runs nothing. The
/// mouse, the space key and the arrow keys select like code does; a click
/// anywhere in its rectangle acts on it, as on the desktop. Only the selected
/// button of a group takes the focus by Tab.
class TRadioButton : public QRadioButton {
  Q_OBJECT

 public:
  TRadioButton(const QString& caption, QWidget* parent);

  bool Checked() const { return checked_; }
  /// Selecting runs the exclusive-group rule; deselecting only clears the mark.
  void SetChecked(bool checked);
  /// Sets the state without running OnClick (layout only).
  void SetInitialChecked(bool checked);

  TNotifyEvent OnClick;

 protected:
  void nextCheckState() override {}
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void SetMark(bool checked);
  QList<TRadioButton*> Group() const;

  bool checked_ = false;
};

}  // namespace widgets
