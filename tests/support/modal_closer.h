#pragma once

#include <QObject>
#include <QTimer>

/// Lets the real modal boxes open, and closes each one as a user would press
/// its button (Escape for a file dialog), once it has been shown and painted: for the programs that
/// measure the real boxes from outside, where a recorder would hide them.
class ModalCloser : public QObject {
  Q_OBJECT

 public:
  ModalCloser();

  /// How many boxes were closed so far.
  int closed() const { return closed_; }

 private:
  void Poll();

  QTimer timer_;
  QWidget* exposed_ = nullptr;  // shown at the previous poll, so painted since
  int closed_ = 0;
};
