/*
 * Speaks a text by raising a show event on an accessible object that borrows its window, parent
 * and rectangle from the owner widget. Once the owner is destroyed, these come back null or empty.
 */
#include "scope/spoken_notice.h"

#include "widgets/accessibility.h"

namespace scope {

void SpokenNotice::Say(const QString& text) {
  if (!widgets::AccessibilityListening() || owner_.isNull()) return;
  // Set before the event, since a listener may query the name while handling it.
  text_ = text;
  ++said_;
  QAccessibleEvent shown(this, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}

QWindow* SpokenNotice::window() const {
  return owner_ ? owner_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* SpokenNotice::parent() const {
  return owner_ ? QAccessible::queryAccessibleInterface(owner_.data()) : nullptr;
}

QString SpokenNotice::text(QAccessible::Text t) const {
  return t == QAccessible::Name ? text_ : QString();
}

QRect SpokenNotice::rect() const {
  if (!owner_) return {};
  return QRect(owner_->mapToGlobal(QPoint(0, 0)), owner_->size());
}

QAccessible::State SpokenNotice::state() const {
  QAccessible::State state;
  state.invisible = true;
  return state;
}

}  // namespace scope
