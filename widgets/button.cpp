#include "widgets/button.h"

#include <QKeyEvent>

#include "widgets/application.h"

namespace widgets {

TButton::TButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
  setAutoDefault(false);
  connect(this, &QAbstractButton::clicked, this,
          [this] { Application().Guard([&] { Fire(OnClick, this); }); });
}

// Qt presses on Enter only the default buttons of dialogs; the program's
// buttons are never that, so Enter is turned into a click here.
void TButton::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter) {
    click();
    event->accept();
    return;
  }
  QPushButton::keyPressEvent(event);
}

}  // namespace widgets
