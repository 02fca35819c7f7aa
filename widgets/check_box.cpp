/*
 * User clicks and SetChecked calls share one path, which updates checked_ and Qt's own state
 * before OnClick runs.
 */
#include "widgets/check_box.h"

#include <QSignalBlocker>

#include "widgets/application.h"

namespace widgets {

TCheckBox::TCheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {
  connect(this, &QAbstractButton::clicked, this,
          [this] { Application().Guard([&] { SetChecked(!checked_); }); });
}

void TCheckBox::SetChecked(bool checked) {
  if (checked == checked_) return;
  SetInitialChecked(checked);
  Fire(OnClick, this);
}

void TCheckBox::SetInitialChecked(bool checked) {
  checked_ = checked;
  // Keeps setChecked from emitting toggled; OnClick is fired by SetChecked alone.
  const QSignalBlocker blocker(this);
  setChecked(checked);
}

}  // namespace widgets
