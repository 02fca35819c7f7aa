#include "widgets/announcements.h"

#include <QAccessibleObject>
#include <QApplication>
#include <QWidget>

namespace widgets {

namespace {

/// What the program says of a control through a screen reader: a
/// notification that holds the message and is shown, for the screen reader
/// only, each time there is one; nothing of it is drawn. (Qt sends a changed
/// name or description without its text, and Orca then says nothing; a
/// shown notification it speaks.) It stands right under the application, so
/// that the screen reader adds nothing of the window around.
class AccessibleNotice : public QAccessibleObject {
 public:
  explicit AccessibleNotice(QObject* notice) : QAccessibleObject(notice) {}
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override { return {}; }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? message : QString();
  }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(qApp);
  }
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }

  QString message;
};

AccessibilityObserver& Observer() {
  static AccessibilityObserver observer;
  return observer;
}

int& NoticesHeldCount() {
  static int count = 0;
  return count;
}

}  // namespace

NoticesHeld::NoticesHeld() { ++NoticesHeldCount(); }
NoticesHeld::~NoticesHeld() { --NoticesHeldCount(); }

bool AccessibilityListening() { return Observer() || QAccessible::isActive(); }

void AnnounceDescriptionChange(QObject* control) {
  if (!AccessibilityListening()) return;
  if (Observer()) Observer()(control, QAccessible::DescriptionChanged);
  QAccessibleEvent event(control, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&event);
}

void SpeakNotice(QWidget* about, const QString& message) {
  if (!AccessibilityListening() || message.isEmpty() || NoticesHeldCount() > 0) return;
  static const QString kName = QStringLiteral("spokenNotice");
  QWidget* window = about->window();
  QObject* notice = window->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly);
  AccessibleNotice* iface = nullptr;
  if (notice) {
    iface = static_cast<AccessibleNotice*>(QAccessible::queryAccessibleInterface(notice));
  } else {
    notice = new QObject(window);
    notice->setObjectName(kName);
    iface = new AccessibleNotice(notice);
    QAccessible::registerAccessibleInterface(iface);
  }
  iface->message = message;
  if (Observer()) Observer()(notice, QAccessible::ObjectShow);
  QAccessibleEvent event(notice, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&event);
}

void SpeakNotice(const QString& message) {
  QWidget* about = QApplication::focusWidget();
  if (!about) about = QApplication::activeWindow();
  if (!about) {
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows)
      if (window->isVisible() && !about) about = window;
  }
  if (about) SpeakNotice(about, message);
}

void SetAccessibilityObserver(AccessibilityObserver observer) { Observer() = std::move(observer); }

}  // namespace widgets
