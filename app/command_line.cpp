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
  // Qt's French texts leave the help option's own description in English,
  // so the program gives it; Qt's options (--help-all) are not for its users.
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Afficher l'aide sur les options."));
  parser.addOption(help);
  parser.addVersionOption();
  // Handles --version and unknown options: the first exits with status 0,
  // an unknown option with a failure status.
  parser.process(application);
  if (parser.isSet(help)) parser.showHelp(EXIT_SUCCESS);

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
