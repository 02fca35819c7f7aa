#pragma once

#include <QPushButton>

#include "widgets/notify_event.h"

namespace widgets {

/// Push button; a click (mouse, space or Enter while focused) runs OnClick.
class TButton : public QPushButton {
  Q_OBJECT

 public:
  TButton(const QString& caption, QWidget* parent);

  TNotifyEvent OnClick;
};

}  // namespace widgets
