#include "support/modal_closer.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QWindow>

ModalCloser::ModalCloser() {
  timer_.setInterval(2);
  connect(&timer_, &QTimer::timeout, this, &ModalCloser::Poll);
  timer_.start();
}

void ModalCloser::Poll() {
  auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
  const bool shown = box && box->windowHandle() && box->windowHandle()->isExposed();
  if (!shown) {
    exposed_ = nullptr;
    return;
  }
  // One poll with the box on the screen before closing it: its first paint
  // has then gone through the style, as on a desktop.
  if (exposed_ != box) {
    exposed_ = box;
    return;
  }
  exposed_ = nullptr;
  QWidget* const owner = box->parentWidget() ? box->parentWidget()->window() : nullptr;
  // A file dialog is left with Escape, so that nothing is written; a box
  // with its button.
  if (qobject_cast<QFileDialog*>(box)) {
    box->reject();
  } else {
    box->accept();
  }
  ++closed_;
  // As on a desktop, the window under the box is active again.
  if (owner) owner->activateWindow();
}
