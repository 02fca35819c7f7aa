/*
 * Keeps each button's selection in checked_, apart from Qt's own checked state, which SetMark
 * brings into line with signals blocked. Clicks and arrow keys both end in SetChecked, inside the
 * application's guard. It clears the siblings, marks this button and only then fires OnClick, so
 * the handler sees the group already settled.
 */
#include "widgets/radio_button.h"

#include <QKeyEvent>
#include <QSignalBlocker>

#include "widgets/application.h"

namespace widgets {

TRadioButton::TRadioButton(const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent) {
  setAutoExclusive(false);
  setFocusPolicy(Qt::ClickFocus);
  // nextCheckState does nothing, so a click changes no state until this handler selects the
  // button.
  connect(this, &QAbstractButton::clicked, this,
          [this] { Application().Guard([&] { SetChecked(true); }); });
}

QList<TRadioButton*> TRadioButton::Group() const {
  if (!parentWidget()) return {const_cast<TRadioButton*>(this)};
  return parentWidget()->findChildren<TRadioButton*>(Qt::FindDirectChildrenOnly);
}

void TRadioButton::SetMark(bool checked) {
  checked_ = checked;
  setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
  const QSignalBlocker blocker(this);
  setChecked(checked);
}

void TRadioButton::SetInitialChecked(bool checked) {
  if (checked) {
    for (TRadioButton* other : Group())
      if (other != this) other->SetMark(false);
  }
  SetMark(checked);
}

void TRadioButton::SetChecked(bool checked) {
  if (checked == checked_) return;
  SetInitialChecked(checked);
  if (checked) Fire(OnClick, this);
}

void TRadioButton::keyPressEvent(QKeyEvent* event) {
  int step = 0;
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
      step = -1;
      break;
    case Qt::Key_Down:
    case Qt::Key_Right:
      step = 1;
      break;
    default:
      QRadioButton::keyPressEvent(event);
      return;
  }
  const QList<TRadioButton*> group = Group();
  const qsizetype count = group.size();
  qsizetype index = group.indexOf(this);
  for (qsizetype n = 1; n < count; ++n) {
    // Adding count * n keeps the sum from going negative before the remainder: from index 0 of 3,
    // one step back gives (0 - 1 + 3) % 3 = 2, the last button.
    TRadioButton* next = group[(index + step * n + count * n) % count];
    if (next->isEnabled() && next->isVisible()) {
      next->setFocus(Qt::TabFocusReason);
      Application().Guard([&] { next->SetChecked(true); });
      break;
    }
  }
  event->accept();
}

}  // namespace widgets
