#pragma once

#include <QPixmap>
#include <QWidget>

#include "widgets/notify_event.h"

namespace widgets {

/// Picture shown at its natural size from the top-left corner, unstretched.
/// A hidden picture takes no clicks: they reach what lies under it. The
/// picture is rendered when it is shown and let go when it is hidden, so
/// only the pictures on screen hold their pixels.
class TImage : public QWidget {
  Q_OBJECT

 public:
  explicit TImage(QWidget* parent);

  /// Takes an SVG picture (a resource path such as ":/assets/Image_RC.svg"),
  /// shown at its natural size.
  void LoadPicture(const QString& path);
  /// Natural size of the loaded picture, empty when none is loaded.
  QSize PictureSize() const;
  /// The rendered picture while it is shown (one device pixel per logical
  /// pixel at ratio 1); null while hidden.
  const QPixmap& Picture() const { return picture_; }

  TNotifyEvent OnClick;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Render();

  QString path_;
  QPixmap picture_;
  mutable QSize pictureSize_;  // known once the picture has been read
};

}  // namespace widgets
