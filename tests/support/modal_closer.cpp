#include "support/modal_closer.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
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
  // A file or print dialog is left with Escape, so that nothing is written
  // or printed; a message box with its button.
  if (qobject_cast<QMessageBox*>(box)) {
    box->accept();
  } else {
    box->reject();
  }
  ++closed_;
  // As on a desktop, the window under the box is active again.
  if (owner) owner->activateWindow();
}
