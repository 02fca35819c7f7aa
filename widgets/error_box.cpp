#include "widgets/error_box.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTextBoundaryFinder>

#include "widgets/application.h"

namespace widgets {

namespace {

// Room around the box for the title bar and the window frame, which the
// window system adds only once the box is on the screen.
QMargins FrameAllowance(const QStyle* style) {
  constexpr int kFrame = 8;
  return {kFrame, style->pixelMetric(QStyle::PM_TitleBarHeight) + kFrame, kFrame, kFrame};
}

}  // namespace

ErrorBox::ErrorBox(const QString& title, const ErrorMessage& message, QWidget* parent)
    : QMessageBox(QMessageBox::Critical, title, QString(), QMessageBox::Ok, parent),
      message_(message),
      visible_(VisibleText(message.quoted)) {
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, visible_);
  for (qsizetype at = 0; at >= 0 && at < visible_.size(); at = graphemes.toNextBoundary()) {
    graphemeStarts_.push_back(int(at));
  }
  setText(TApplication::ErrorText(message_.before + visible_ + message_.after));
}

void ErrorBox::ShowQuoted(int kept) {
  const int count = int(graphemeStarts_.size());
  QString quoted = visible_;
  if (kept < count) {
    const int head = (kept + 1) / 2;
    const int tailStart = count - kept / 2;
    const int tailAt = tailStart < count ? graphemeStarts_[tailStart] : int(visible_.size());
    quoted = visible_.left(graphemeStarts_[head]) + QChar(u'…') + visible_.mid(tailAt);
  }
  setText(TApplication::ErrorText(message_.before + quoted + message_.after));
  // The message box sizes itself on a layout request, once visible.
  QEvent request(QEvent::LayoutRequest);
  QCoreApplication::sendEvent(this, &request);
}

bool ErrorBox::FitsScreen() const {
  const QRect area = screen()->availableGeometry();
  const QMargins frame = FrameAllowance(style());
  if (width() + frame.left() + frame.right() > area.width() ||
      height() + frame.top() + frame.bottom() > area.height()) {
    return false;
  }
  // The label must show its text whole: on a small screen the message box
  // stops growing at the screen's width and cuts a word longer than a line.
  const auto* label = findChild<const QLabel*>(QStringLiteral("qt_msgbox_label"));
  if (!label) return true;
  const QRect room = label->contentsRect();
  const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, room.width(), QWIDGETSIZE_MAX),
                                                         Qt::TextWordWrap, label->text());
  return needed.width() <= room.width() && needed.height() <= room.height();
}

void ErrorBox::showEvent(QShowEvent* event) {
  QMessageBox::showEvent(event);  // sizes the box for its text
  if (!FitsScreen()) {
    // The most characters of the quoted text with which the box still fits;
    // none at all always fits (the sentence alone is a few lines).
    int fits = 0;
    int fails = int(graphemeStarts_.size());
    while (fails - fits > 1) {
      const int kept = fits + (fails - fits) / 2;
      ShowQuoted(kept);
      if (FitsScreen()) {
        fits = kept;
      } else {
        fails = kept;
      }
    }
    ShowQuoted(fits);
  }
  // Placed for its final size: over its window, inside the available area.
  adjustPosition(parentWidget());
}

}  // namespace widgets
