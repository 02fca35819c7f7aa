// The program's name, version and id as the desktop sees them, and its
// command line: --help and --version print and exit, anything else is
// refused with a failure status.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <QStringList>
#include <algorithm>

#include "model/program_info.h"
#include "widgets/application.h"

namespace {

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
  ASSERT_NE(QCoreApplication::applicationFilePath().section(QChar('/'), -1),
            QStringLiteral("Veltrane"));
  EXPECT_EQ(widgets::Application().Title(), QStringLiteral("Veltrane"));
}

TEST(ProgramIdentity, TheCMakeProjectVersionReachesCaptionAboutTextAndApplication) {
  EXPECT_EQ(QString::fromLatin1(model::kVersion), kCMakeVersion);
  EXPECT_EQ(QCoreApplication::applicationVersion(), kCMakeVersion);
  const QString caption = QString::fromStdString(model::MainWindowCaption());
  EXPECT_TRUE(caption.contains(QStringLiteral(" - V") + kCMakeVersion + QStringLiteral(" - ")))
      << caption.toStdString();
  const QString about = QString::fromStdString(model::AboutText());
  EXPECT_TRUE(about.startsWith(QStringLiteral("Veltrane V") + kCMakeVersion + QChar('\n')))
      << about.toStdString();
}

struct ProgramRun {
  int status = -1;
  QString out;
  QString err;
};

// Runs the program headless; a program that opened its window instead of
// exiting is killed after the timeout and reported as such.
ProgramRun RunProgram(const QStringList& arguments) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(VELTRANE_PROGRAM), arguments);
  ProgramRun run;
  if (!process.waitForFinished(15000)) {
    process.kill();
    process.waitForFinished();
    run.err = QStringLiteral("(still running after 15 s)");
    return run;
  }
  if (process.exitStatus() == QProcess::NormalExit) run.status = process.exitCode();
  run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
  run.err = QString::fromLocal8Bit(process.readAllStandardError());
  return run;
}

TEST(CommandLine, VersionPrintsTheNameAndTheCMakeVersion) {
  const ProgramRun run = RunProgram({QStringLiteral("--version")});
  EXPECT_EQ(run.status, 0) << run.err.toStdString();
  EXPECT_EQ(run.out, QStringLiteral("Veltrane ") + kCMakeVersion + QChar('\n'));
}

TEST(CommandLine, HelpDescribesTheProgramAndBothOptions) {
  const ProgramRun run = RunProgram({QStringLiteral("--help")});
  EXPECT_EQ(run.status, 0) << run.err.toStdString();
  EXPECT_TRUE(run.out.contains(QStringLiteral("réponse indicielle des circuits RL, RC et RLC")))
      << run.out.toStdString();
  EXPECT_TRUE(run.out.contains(QStringLiteral("-h, --help     Afficher l'aide sur les options.")))
      << run.out.toStdString();
  EXPECT_TRUE(run.out.contains(QStringLiteral("--version"))) << run.out.toStdString();
}

TEST(CommandLine, AnyOtherArgumentIsReportedAndEndsWithAFailureStatus) {
  struct Case {
    const char* name;
    QString argument;
    QString named;  // what the message must name
  };
  const Case cases[] = {
      {"unknown long option", QStringLiteral("--bogus"), QStringLiteral("bogus")},
      {"unknown short option", QStringLiteral("-z"), QStringLiteral("z")},
      {"bare argument", QStringLiteral("circuit.txt"), QStringLiteral("circuit.txt")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun run = RunProgram({c.argument});
    EXPECT_GT(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(c.named)) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
  }
}

}  // namespace
