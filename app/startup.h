#pragma once

class QApplication;
class QIcon;

namespace app {

/// Gives the application the program's look: the Fusion style on every
/// platform, the interface font with its substitutes, the window icon and
/// the program's name, version, organisation and desktop entry.
void PrepareApplication(QApplication& application);

/// The program's icon, from the pictures the build rendered at the sizes the
/// desktops ask for. The window system takes them as they are: from the SVG,
/// Qt would render four sizes, twice, for every window it creates.
QIcon ProgramIcon();

}  // namespace app
