/*
 * Gives a window one client surface for its controls and turns a completed click on the bare
 * surface into OnClick. That surface is the form itself until EnableScrolling swaps in a child of
 * fixed size, so controls are placed through Client() after that call. Both surfaces accept the
 * press, because Qt sends the release to the widget that took the press, and IsClickRelease then
 * decides on that release.
 */
#include "widgets/form.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

#include "widgets/accessibility.h"
#include "widgets/click_area.h"
#include "widgets/window_placement.h"

namespace widgets {

namespace {

/// The scrolled client surface: its bare clicks belong to its form.
class ClientSurface : public QWidget {
 public:
  ClientSurface(TForm* form, QWidget* parent) : QWidget(parent), form_(form) {}

 protected:
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    event->accept();
    // The sender is the form, so a handler sees the same object with or without scrolling.
    if (IsClickRelease(this, event)) RunClick(form_->OnClick, form_);
  }

 private:
  TForm* form_;
};

}  // namespace

TForm::TForm(QWidget* parent) : QWidget(parent), client_(this) {
  InstallAccessibleInterfaces();
  setAutoFillBackground(true);
}

void TForm::EnableScrolling(QSize clientSize) {
  scrollArea_ = new QScrollArea(this);
  scrollArea_->setFrameShape(QFrame::NoFrame);
  scrollArea_->setWidgetResizable(false);
  scrollArea_->setFocusPolicy(Qt::NoFocus);
  // Created without a parent because setWidget below hands its ownership to the scroll area.
  auto* surface = new ClientSurface(this, nullptr);
  // The name is copied here, so the form must have its own object name before this call.
  surface->setObjectName(objectName() + QStringLiteral("_Client"));
  surface->setFixedSize(clientSize);
  surface->setAutoFillBackground(true);
  scrollArea_->setWidget(surface);
  NameScrollingParts(scrollArea_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scrollArea_);
  client_ = surface;
  resize(clientSize);
}

void TForm::CentreOnScreen() {
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect available = screen->availableGeometry();
  // Before the native window exists there is no handle to ask, and the margins are null.
  const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
  WindowPlacement placement = FirstPlacement(size(), frame, available);
  if (placement.clientSize != size() && frame.isNull()) {
    // Too large, and not framed yet: leave room for the title bar that the
    // window manager will add, taking the style's for its height.
    const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    placement = FirstPlacement(size(), QMargins(0, titleBar, 0, 0), available);
  }
  resize(placement.clientSize);
  move(placement.framePosition);
}

void TForm::EmbedInto(QWidget* container) {
  setParent(container, Qt::Widget);
  // The container must have no layout yet, since Qt does not install a second one.
  auto* layout = new QVBoxLayout(container);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(this);
}

void TForm::mousePressEvent(QMouseEvent* event) { event->accept(); }

void TForm::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  // Once scrolling is enabled the surface runs OnClick itself, so a click that still reaches the
  // form runs nothing.
  if (client_ == this && IsClickRelease(this, event)) RunClick(OnClick, this);
}

}  // namespace widgets
