#include "app/command_line.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <cstdio>

#include "model/program_info.h"

namespace app {

namespace {

// The texts are the program's own, not Qt's: Qt's French translations are
// not loaded before the application object, and may not be installed.
QString HelpText(const QString& command) {
  return QStringLiteral(
             "Utilisation : %1 [options]\n"
             "Étude de la réponse indicielle des circuits RL, RC et RLC série, "
             "avec un oscilloscope simulé.\n"
             "\n"
             "Options :\n"
             "  -h, --help     Afficher l'aide sur les options.\n"
             "  -v, --version  Afficher la version et la licence.\n")
      .arg(command);
}

QString VersionText() {
  return QString::fromStdString(model::kProductName) + QChar(' ') +
         QString::fromLatin1(model::kVersion) + QChar('\n') +
         QString::fromStdString(model::LicenceNotice());
}

CommandLineAnswer Refusal(const QString& command, const QString& problem) {
  CommandLineAnswer answer;
  answer.start = false;
  answer.status = 1;
  answer.err = QStringLiteral("%1 : %2\nSaisissez « %1 --help » pour plus d'informations.\n")
                   .arg(command, problem);
  return answer;
}

}  // namespace

CommandLineAnswer ReadCommandLine(const QStringList& arguments) {
  const QString command = arguments.isEmpty() ? QString::fromStdString(model::kProductName)
                                              : QFileInfo(arguments.constFirst()).fileName();
  if (arguments.size() <= 1) return {};
  QCommandLineParser parser;
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
  const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
  parser.addOption(help);
  parser.addOption(version);
  if (!parser.parse(arguments)) {
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
      const QString dashes =
          unknown.constFirst().size() == 1 ? QStringLiteral("-") : QStringLiteral("--");
      return Refusal(command,
                     QStringLiteral("option inconnue « %1 ».").arg(dashes + unknown.constFirst()));
    }
    // An option given a value it does not take (--help=x).
    return Refusal(command, QStringLiteral("argument incorrect « %1 ».").arg(arguments.at(1)));
  }
  if (!parser.positionalArguments().isEmpty())
    return Refusal(command, QStringLiteral("argument inattendu « %1 ».")
                                .arg(parser.positionalArguments().constFirst()));
  CommandLineAnswer answer;
  answer.start = false;
  answer.out = parser.isSet(help) ? HelpText(command) : VersionText();
  return answer;
}

QStringList ArgumentsOf(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

int Print(const CommandLineAnswer& answer) {
  bool written = true;
  if (!answer.out.isEmpty())
    written =
        std::fputs(answer.out.toLocal8Bit().constData(), stdout) >= 0 && std::fflush(stdout) == 0;
  if (!answer.err.isEmpty())
    written = std::fputs(answer.err.toLocal8Bit().constData(), stderr) >= 0 && written;
  return written ? answer.status : 1;
}

}  // namespace app
