#pragma once

#include <QFrame>

namespace widgets {

/// Panel with a one-pixel bevel. Clicks on its empty parts stop here.
class TPanel : public QFrame {
  Q_OBJECT

 public:
  enum class Bevel { Lowered, Raised };
  TPanel(Bevel bevel, QWidget* parent);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace widgets
