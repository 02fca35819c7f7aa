#pragma once

#include <QGroupBox>

namespace widgets {

/// Captioned frame, drawn as the desktop library draws it: an etched frame
/// whose top line runs through the middle of the caption, so controls placed
/// just under the caption sit inside the frame. Clicks on its empty parts
/// stop here and run nothing.
class TGroupBox : public QGroupBox {
  Q_OBJECT

 public:
  TGroupBox(const QString& caption, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace widgets
