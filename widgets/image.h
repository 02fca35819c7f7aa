#pragma once

#include <QImage>
#include <QWidget>

#include "widgets/notify_event.h"

namespace widgets {

/// Picture shown at its natural size from the top-left corner, unstretched.
/// A hidden picture takes no clicks: they reach what lies under it. At a
/// device pixel ratio of 1 the picture is the one the build rendered from
/// the SVG, read in place from the program's resources: showing it renders
/// nothing. At any other ratio the SVG is rendered when the picture is
/// first shown at that ratio, and kept for the next shows.
class TImage : public QWidget {
  Q_OBJECT

 public:
  explicit TImage(QWidget* parent);

  /// Takes an SVG picture (a resource path such as ":/assets/Image_RC.svg"),
  /// shown at its natural size.
  void LoadPicture(const QString& path);
  /// Natural size of the loaded picture, empty when none is loaded.
  QSize PictureSize() const;
  /// The picture while it is shown (one device pixel per logical pixel at
  /// ratio 1); null while hidden.
  const QImage& Picture() const { return picture_; }

  TNotifyEvent OnClick;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Show();

  QString path_;
  QImage picture_;             // what is shown; null while hidden
  QImage rendered_;            // the SVG rendered at a ratio other than 1, kept
  mutable QSize pictureSize_;  // known once the picture has been read
};

}  // namespace widgets
