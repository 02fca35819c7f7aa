#pragma once

class QApplication;

namespace app {

/// Gives the application the program's look: the Fusion style on every
/// platform, the interface font with its substitutes, the window icon and
/// the program's name, version, organisation and desktop entry.
void PrepareApplication(QApplication& application);

}  // namespace app
