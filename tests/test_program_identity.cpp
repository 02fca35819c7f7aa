// The program's name, version and id as the desktop sees them, and its
// command line: --help and --version answer without a display, anything
// else is refused with status 1.
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>

#include "model/program_info.h"
#include "widgets/application.h"

namespace {

// Checks two things from outside the code that sets them: the identity constants of the model as
// the Qt application object of this test process reports them, and the real program's answers to
// its command line. The identity tests only read application state, so it must have been set
// before they run. The command line tests start the built program as a child process through
// RunProgram and compare the status, output and error text it hands back in a ProgramRun. The
// version passed in by the build is the reference for both halves.
const QString kCMakeVersion = QStringLiteral(VELTRANE_CMAKE_VERSION);

TEST(ProgramIdentity, ApplicationIdIsTheAuthorsDomainReversedThenTheProductName) {
  QString domain = QString::fromStdString(model::kAuthorWebAddress);
  ASSERT_TRUE(domain.startsWith(QStringLiteral("www.")));
  domain.remove(0, 4);
  QStringList labels = domain.split(QChar('.'));
  std::reverse(labels.begin(), labels.end());
  const QString id =
      labels.join(QChar('.')) + QChar('.') + QString::fromStdString(model::kProductName);
  EXPECT_EQ(QString::fromLatin1(model::kApplicationId), id);
  EXPECT_EQ(QGuiApplication::desktopFileName(), id);
  EXPECT_EQ(QCoreApplication::organizationDomain(), domain);
}

TEST(ProgramIdentity, ErrorBoxTitleIsTheProductNameWhateverTheFileName) {
  // Qt falls back on the executable's file name when no application name is set. Were this test
  // binary itself called Veltrane, the check below would pass without proving anything.
  ASSERT_NE(QCoreApplication::applicationFilePath().section(QChar('/'), -1),
            QStringLiteral("Veltrane"));
  EXPECT_EQ(widgets::Application().Title(), QStringLiteral("Veltrane"));
}

TEST(ProgramIdentity, TheCMakeProjectVersionReachesCaptionAboutTextAndApplication) {
  EXPECT_EQ(QString::fromLatin1(model::kVersion), kCMakeVersion);
  EXPECT_EQ(QCoreApplication::applicationVersion(), kCMakeVersion);
  const QString caption = QString::fromStdString(model::MainWindowCaption());
  // The separators on both sides make the match exact: with version 1.2, a caption showing V1.2.3
  // would fail. The line break after the version does the same for the about text below.
  EXPECT_TRUE(caption.contains(QStringLiteral(" - V") + kCMakeVersion + QStringLiteral(" - ")))
      << caption.toStdString();
  const QString about = QString::fromStdString(model::AboutText());
  EXPECT_TRUE(about.startsWith(QStringLiteral("Veltrane V") + kCMakeVersion + QChar('\n')))
      << about.toStdString();
}

struct ProgramRun {
  // Stays at -1 when the program timed out or crashed, which matches neither of the statuses 0 and
  // 1 the tests expect.
  int status = -1;
  QString out;
  QString err;
};

// Runs the program with no display at all: no X or Wayland display and no
// platform chosen. A program that opened its window instead of exiting is
// killed after the timeout and reported as such.
ProgramRun RunProgram(const QString& program, const QStringList& arguments) {
  QProcess process;
  // Starts from the full environment and removes only the display variables, so that whatever else
  // the program needs to start, such as library paths, is still there.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    environment.remove(QString::fromLatin1(name));
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  ProgramRun run;
  if (!process.waitForFinished(15000)) {
    process.kill();
    // Killing does not wait for the end of the process; this second wait does, before the QProcess
    // is destroyed.
    process.waitForFinished();
    run.err = QStringLiteral("(still running after 15 s)");
    return run;
  }
  // The exit code means something only after a normal exit, so a crash leaves the status at -1.
  if (process.exitStatus() == QProcess::NormalExit) run.status = process.exitCode();
  // QProcess keeps the two channels apart by default, which lets the tests tell an answer on the
  // standard output from a message on the error output.
  run.out = QString::fromUtf8(process.readAllStandardOutput());
  run.err = QString::fromUtf8(process.readAllStandardError());
  return run;
}

const QString kProgram = QStringLiteral(VELTRANE_PROGRAM);

TEST(CommandLine, HelpAndVersionAnswerWithoutADisplay) {
  struct Case {
    const char* name;
    QString argument;
    QStringList lines;  // lines the output must hold, the first one first
  };
  const QStringList help = {
      QStringLiteral("Utilisation : Veltrane [options] [FICHIER]"),
      QStringLiteral("Étude de la réponse indicielle des circuits RL, RC et RLC série, avec un "
                     "oscilloscope simulé."),
      QStringLiteral("  -h, --help     Afficher l'aide sur les options."),
      QStringLiteral("  -v, --version  Afficher la version et la licence.")};
  const QStringList version = {QStringLiteral("Veltrane ") + kCMakeVersion,
                               QStringLiteral("Licence GPLv3+ : GNU GPL version 3 ou ultérieure "
                                              "<https://gnu.org/licenses/gpl.html>.")};
  const Case cases[] = {
      {"long help", QStringLiteral("--help"), help},
      {"short help", QStringLiteral("-h"), help},
      {"long version", QStringLiteral("--version"), version},
      {"short version", QStringLiteral("-v"), version},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun run = RunProgram(kProgram, {c.argument});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    const QStringList lines = run.out.split(QChar('\n'));
    EXPECT_EQ(lines.constFirst(), c.lines.constFirst());
    // Whole lines are compared, so the spacing of the option columns counts, but other lines may
    // stand between them.
    for (const QString& line : c.lines) EXPECT_TRUE(lines.contains(line)) << line.toStdString();
    EXPECT_TRUE(run.out.endsWith(QChar('\n')));
  }
}

TEST(CommandLine, AnyOtherArgumentIsReportedWithStatusOne) {
  struct Case {
    const char* name;
    QStringList arguments;
    QString problem;  // the first line of the message, after the command's name
  };
  // The whole command line is checked before anything is answered: "-h --bogus" gives the error,
  // not the help. With two files the first is accepted and the second is named. "-platform", which
  // Qt would normally take for itself, is refused like any unknown option, and its value is not
  // mentioned.
  const Case cases[] = {
      {"unknown long option",
       {QStringLiteral("--bogus")},
       QStringLiteral("option inconnue « --bogus ».")},
      {"unknown short option", {QStringLiteral("-z")}, QStringLiteral("option inconnue « -z ».")},
      {"a toolkit's option",
       {QStringLiteral("-platform"), QStringLiteral("offscreen")},
       QStringLiteral("option inconnue « -platform ».")},
      {"unknown option with a value",
       {QStringLiteral("--circuit=RLC")},
       QStringLiteral("option inconnue « --circuit=RLC ».")},
      {"after a known option",
       {QStringLiteral("-h"), QStringLiteral("--bogus")},
       QStringLiteral("option inconnue « --bogus ».")},
      {"a second file",
       {QStringLiteral("capture.csv"), QStringLiteral("circuit.txt")},
       QStringLiteral("argument inattendu « circuit.txt ».")},
      {"a file after the help",
       {QStringLiteral("--help"), QStringLiteral("capture.csv")},
       QStringLiteral("argument inattendu « capture.csv ».")},
      {"argument after the version",
       {QStringLiteral("--version"), QStringLiteral("RLC")},
       QStringLiteral("argument inattendu « RLC ».")},
      {"value given to the help",
       {QStringLiteral("--help=RLC")},
       QStringLiteral("argument incorrect « --help=RLC ».")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun run = RunProgram(kProgram, c.arguments);
    EXPECT_EQ(run.status, 1) << run.err.toStdString();
    // Equality, not a search: the problem and the hint must be the entire error output, so a stray
    // warning from a library fails the test too.
    EXPECT_EQ(run.err, QStringLiteral("Veltrane : ") + c.problem +
                           QStringLiteral("\nSaisissez « Veltrane --help » pour plus "
                                          "d'informations.\n"));
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
  }
}

TEST(CommandLine, TheTextsNameTheCommandAsItWasCalled) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString installed = folder.filePath(QStringLiteral("veltrane"));
  // The link differs from the program's own name by its lower-case first letter, so a name fixed
  // in the texts, or one taken from the link's target, would fail both checks below.
  ASSERT_TRUE(QFile::link(kProgram, installed));
  const ProgramRun help = RunProgram(installed, {QStringLiteral("--help")});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.startsWith(QStringLiteral("Utilisation : veltrane [options] [FICHIER]\n")))
      << help.out.toStdString();
  const ProgramRun wrong = RunProgram(installed, {QStringLiteral("-x")});
  EXPECT_EQ(wrong.status, 1);
  EXPECT_TRUE(wrong.err.startsWith(QStringLiteral("veltrane : option inconnue « -x ».\n")))
      << wrong.err.toStdString();
}

}  // namespace
