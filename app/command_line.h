#pragma once

#include <QString>
#include <QStringList>

namespace app {

/// What the command line asks of the program, decided before the
/// application object exists: that object connects to the display, and
/// --help must answer where there is none (a console, an ssh session, a
/// man-page generator).
struct CommandLineAnswer {
  bool start = true;  ///< no option: the program opens its window
  QString file;       ///< with start, the file to open once the window is up, if any
  int status = 0;     ///< otherwise the exit status: 0 for --help and --version, 1 for the rest
  QString out;        ///< text for the standard output
  QString err;        ///< text for the standard error
};

/// Reads the arguments, the first being the command as it was called: the
/// texts name the command by that file name. --help (-h) and --version (-v)
/// give their French text on the standard output with status 0; one
/// argument that is no option is the file to open at start; any other option
/// or argument is reported on the standard error with status 1.
CommandLineAnswer ReadCommandLine(const QStringList& arguments);

/// The program's arguments as texts, read without an application object.
QStringList ArgumentsOf(int argc, char** argv);

/// Writes the answer's texts to their streams and returns its status, or 1
/// when a stream refused the text.
int Print(const CommandLineAnswer& answer);

}  // namespace app
