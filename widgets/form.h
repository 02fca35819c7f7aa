#pragma once

#include <QWidget>

#include "widgets/notify_event.h"

class QScrollArea;

namespace widgets {

/// A window of the program. Its controls are placed on its client surface,
/// which is the form itself or, once scrolling is enabled, a surface of
/// fixed size inside a scroll area, so the window scrolls when made smaller
/// than its content. A click on the bare client surface runs OnClick.
class TForm : public QWidget {
  Q_OBJECT

 public:
  explicit TForm(QWidget* parent = nullptr);

  /// The widget the controls are placed on.
  QWidget* Client() const { return client_; }

  /// Puts the client surface, of the given size, into a scroll area filling
  /// the form; the form itself opens at that client size.
  void EnableScrolling(QSize clientSize);

  /// Centres the window on its screen's available area; a window larger
  /// than that area opens no larger than it, with its title bar on it (see
  /// FirstPlacement).
  void CentreOnScreen();

  /// Embeds the form, without border or caption, filling the client area of
  /// a container (inside its frame).
  void EmbedInto(QWidget* container);

  TNotifyEvent OnClick;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QWidget* client_;
  QScrollArea* scrollArea_ = nullptr;
};

}  // namespace widgets
