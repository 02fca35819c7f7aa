#pragma once

#include <QPushButton>

#include "widgets/notify_event.h"

namespace widgets {

/// Push button; a click (mouse, space or Enter while focused) runs OnClick.
/// On the desktop the focused button is the default one, so Enter presses
/// it as the space key does.
class TButton : public QPushButton {
  Q_OBJECT

 public:
  TButton(const QString& caption, QWidget* parent);

  TNotifyEvent OnClick;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace widgets
