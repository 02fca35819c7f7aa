#pragma once

class QCoreApplication;

namespace widgets {

/// Loads Qt's own French texts (the standard context menus of edits and
/// scroll bars, the buttons of message boxes) from Qt's installed
/// translations, so that they speak the program's language whatever the
/// user's. Returns false when the translations are not installed; Qt's
/// English texts stay then.
bool InstallQtFrenchTexts(QCoreApplication& application);

}  // namespace widgets
