/*
 * Draws its caption from the top-left corner and accepts both press and release, so that neither
 * passes on to the parent, even without a handler.
 */
#include "widgets/label.h"

#include "widgets/click_area.h"

namespace widgets {

TLabel::TLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
  // Otherwise QLabel could take a caption containing tags for rich text.
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TLabel::GrowToFitText() {
  const int needed = sizeHint().width();
  if (needed > width()) resize(needed, height());
}

void TLabel::mousePressEvent(QMouseEvent* event) { event->accept(); }

void TLabel::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (IsClickRelease(this, event)) RunClick(OnClick, this);
}

}  // namespace widgets
