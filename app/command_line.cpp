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
             "Utilisation : %1 [options] [FICHIER]\n"
             "Étude de la réponse indicielle des circuits RL, RC et RLC série, "
             "avec un oscilloscope simulé.\n"
             "Le FICHIER donné, une capture d'oscilloscope ou un exercice, "
             "est ouvert au démarrage.\n"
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
  // Both texts go in with one arg() call, so a "%1" typed by the user and quoted in the problem is
  // not itself replaced.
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
  // "-platform" is one unknown option, as the user wrote it, not six
  // letters; -h and -v keep their one letter.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
  const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
  parser.addOption(help);
  parser.addOption(version);
  if (!parser.parse(arguments)) {
    // The message quotes the first argument the parser refused, as typed.
    const QStringList unknown = parser.unknownOptionNames();
    for (const QString& argument : arguments.mid(1)) {
      if (!argument.startsWith(QChar('-'))) continue;
      const QString name = argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1);
      if (!unknown.isEmpty() && name.section(QChar('='), 0, 0) == unknown.constFirst())
        return Refusal(command, QStringLiteral("option inconnue « %1 ».").arg(argument));
      // An option given a value it does not take (--help=x).
      if (unknown.isEmpty() && name.contains(QChar('=')))
        return Refusal(command, QStringLiteral("argument incorrect « %1 ».").arg(argument));
    }
    return Refusal(command, QStringLiteral("argument incorrect « %1 ».").arg(arguments.at(1)));
  }
  const QStringList files = parser.positionalArguments();
  const bool answers = parser.isSet(help) || parser.isSet(version);
  // One file to open; beside --help or --version it is one argument too many.
  if (files.size() > (answers ? 0 : 1))
    return Refusal(command,
                   QStringLiteral("argument inattendu « %1 ».").arg(files.at(answers ? 0 : 1)));
  if (!answers) {
    CommandLineAnswer open;
    open.file = files.constFirst();
    return open;
  }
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
  // The flush makes a failed write of buffered text, as on a full disk, show here while the status
  // can still change.
  if (!answer.out.isEmpty())
    written =
        std::fputs(answer.out.toLocal8Bit().constData(), stdout) >= 0 && std::fflush(stdout) == 0;
  // "written" is tested last, so the error text is still attempted after standard output has
  // failed.
  if (!answer.err.isEmpty())
    written = std::fputs(answer.err.toLocal8Bit().constData(), stderr) >= 0 && written;
  return written ? answer.status : 1;
}

}  // namespace app
