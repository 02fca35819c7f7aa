#include "widgets/button.h"

#include "widgets/application.h"

namespace widgets {

TButton::TButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
  setAutoDefault(false);
  connect(this, &QAbstractButton::clicked, this,
          [this] { Application().Guard([&] { Fire(OnClick, this); }); });
}

}  // namespace widgets
