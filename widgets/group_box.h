#pragma once

#include <QGroupBox>

namespace widgets {

/// Captioned frame. Clicks on its empty parts stop here and run nothing.
class TGroupBox : public QGroupBox {
  Q_OBJECT

 public:
  TGroupBox(const QString& caption, QWidget* parent);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace widgets
