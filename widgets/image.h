#pragma once

#include <QImage>
#include <QWidget>
#include <optional>

#include "widgets/notify_event.h"
#include "widgets/packed_picture.h"

namespace widgets {

/// Picture shown at its natural size from the top-left corner, unstretched.
/// A hidden picture takes no clicks: they reach what lies under it. At a
/// device pixel ratio of 1 the picture is the one the build rendered from
/// the SVG, packed in the program's resources: showing it renders nothing,
/// and each paint unpacks only the rows it needs, so that no unpacked copy
/// is kept. At any other ratio the SVG is rendered when the picture is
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
  /// ratio 1, unpacked for the call); null while hidden.
  QImage Picture() const;

  TNotifyEvent OnClick;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Show();
  // The build's picture of the loaded SVG, looked up and checked once.
  const PackedPicture& Baked() const;

  QString path_;
  mutable std::optional<PackedPicture> baked_;
  bool showsBaked_ = false;    // shown at ratio 1 from the baked picture
  QImage picture_;             // the rendered picture shown; else null
  QImage rendered_;            // the SVG rendered at a ratio other than 1, kept
  mutable QSize pictureSize_;  // known once the picture has been read
};

}  // namespace widgets
