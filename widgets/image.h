#pragma once

#include <QPixmap>
#include <QWidget>

#include "widgets/notify_event.h"

namespace widgets {

/// Picture shown at its natural size from the top-left corner, unstretched.
/// A hidden picture takes no clicks: they reach what lies under it.
class TImage : public QWidget {
  Q_OBJECT

 public:
  explicit TImage(QWidget* parent);

  /// Loads an SVG picture (a resource path such as ":/assets/Image_RC.svg")
  /// and renders it at its natural size.
  void LoadPicture(const QString& path);
  /// Natural size of the loaded picture, empty when none is loaded.
  QSize PictureSize() const { return pictureSize_; }
  /// The rendered picture (one device pixel per logical pixel at ratio 1).
  const QPixmap& Picture() const { return picture_; }

  TNotifyEvent OnClick;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QPixmap picture_;
  QSize pictureSize_;
};

}  // namespace widgets
