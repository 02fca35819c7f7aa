#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

namespace app {

void ProcessCommandLine(const QCoreApplication& application) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Étude de la réponse indicielle des circuits RL, RC et RLC série, "
                     "avec un oscilloscope simulé."));
  parser.addHelpOption();
  parser.addVersionOption();
  // Handles --help, --version and unknown options; the first two exit with
  // status 0, an unknown option with a failure status.
  parser.process(application);

  // The parser accepts bare arguments; the program has no use for them. The
  // message is worded as Qt words an unknown option in French.
  const QStringList extra = parser.positionalArguments();
  if (!extra.isEmpty()) {
    const QString text = QStringLiteral("%1: Argument inattendu \"%2\".\n")
                             .arg(QCoreApplication::applicationName(), extra.first());
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::exit(EXIT_FAILURE);
  }
}

}  // namespace app
