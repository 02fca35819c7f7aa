#pragma once

class QCoreApplication;

namespace app {

/// Reads the program's arguments. --help and --version print their text and
/// end the program with status 0; any other option or argument is reported
/// on the terminal and ends it with a failure status. Returns only when the
/// command line is empty, so that the program starts.
void ProcessCommandLine(const QCoreApplication& application);

}  // namespace app
