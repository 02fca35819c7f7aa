#pragma once

class QWidget;

namespace app {

class TForm1;

/// Shows one of the main window's tool windows ("Mesures", "Exercice", ...),
/// raised and active. On its first showing, and at each later one while the
/// user has not moved it, it stands where it covers neither the value
/// controls (the groups of R, L, C, the circuit choice, E, i0 and uc0) nor
/// the oscilloscope's screen: beside the main window where the desktop has
/// room, otherwise over the formula sheet, inside the screen's available
/// area. A window the user moved stays where they put it for the session.
void ShowToolWindow(TForm1& form, QWidget& window);

/// When a window is hidden while it is the focus window, Qt forgets it as
/// the focus window without undoing the link it made to the application
/// when the window became active: a dialog or tool window shown again and
/// again would gain one more link, called at every focus change, each
/// time. Undoes that link before the window is shown again.
void ForgetStaleFocusLink(QWidget& window);

}  // namespace app
