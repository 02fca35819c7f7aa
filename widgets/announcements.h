#pragma once

#include <QAccessible>
#include <QString>
#include <functional>

class QObject;
class QWidget;

/// What the program tells an assistive technology of its own accord: a
/// changed description and the spoken notices, and whether anybody listens.
namespace widgets {

/// Whether an assistive technology (or a test's observer) listens: texts
/// written only for it are built only then.
bool AccessibilityListening();

/// Tells the listener that the description of a control has changed; does
/// nothing while nobody listens.
void AnnounceDescriptionChange(QObject* control);

/// Has a screen reader speak a short message about a control (the focused
/// one) at once, as a notification it shows; nothing is drawn. Does nothing
/// while nobody listens. The observer sees it as ObjectShow of the window's
/// notice, whose accessible name is the message.
void SpeakNotice(QWidget* about, const QString& message);
/// The same about the control that has the focus (or the active window):
/// how an action says its result once it is done ("Courbe mémorisée :
/// référence 1 sur 3, RC, R = 100 Ω, C = 100 µF").
void SpeakNotice(const QString& message);

/// While one lives, SpeakNotice says nothing: an action that runs many
/// handlers (opening an exercise) speaks its one result itself, once they
/// are done.
class NoticesHeld {
 public:
  NoticesHeld();
  ~NoticesHeld();
  NoticesHeld(const NoticesHeld&) = delete;
  NoticesHeld& operator=(const NoticesHeld&) = delete;
};

/// Receives every announcement of the program's controls. While one is set,
/// AccessibilityListening() is true. Tests observe the announcements through
/// it; an empty one removes it.
using AccessibilityObserver = std::function<void(QObject* control, QAccessible::Event event)>;
void SetAccessibilityObserver(AccessibilityObserver observer);

}  // namespace widgets
