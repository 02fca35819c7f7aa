// The exercise file's format: its first members, numbers that read back to
// the same double, later versions that only add members, and every kind of
// bad file refused with one French message naming the file and the place
// where reading stopped.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "app/exercise_file.h"
#include "model/capture.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

using app::Exercise;
using app::ExerciseBytes;
using app::ReadExercise;

/// An exercise with every member set to something other than its default.
Exercise Filled() {
  Exercise e;
  e.title = QStringLiteral("Décharge d'un condensateur");
  e.instructions = QStringLiteral("Mesurer τ.\n\tComparer « RC » à la théorie.");
  e.circuit = QStringLiteral("RLC");
  // Each component gives its unit, position, fast flag and typed text. The text abc is not a
  // number, and must come back as it was typed.
  e.components = {{{QStringLiteral("kΩ"), -4700, true, QStringLiteral("4,7")},
                   {QStringLiteral("µH"), -250000, false, QStringLiteral("250")},
                   {QStringLiteral("nF"), -1, true, QStringLiteral("abc")}}};
  // Value and text are separate members: 12.34 is stored as a number beside the text 12,34 with
  // its decimal comma, and neither is worked out from the other on reading.
  e.sources = {{{-123, 12.34, QStringLiteral("12,34")},
                {-5, 0.05, QStringLiteral("0,05")},
                {400, -40, QStringLiteral("-40")}}};
  app::ExerciseScope& s = e.scope;
  // On and off are mixed without a regular pattern, so two channels swapped by the writer or the
  // reader would be noticed.
  s.channels = {true, false, true, false, false, true, true};
  s.timeBase = QStringLiteral("0,5µs/Div");
  s.timeVernier = 37;
  s.timeFree = true;
  s.horizontalPosition = 120;
  s.horizontalApplied = true;
  s.voltsPerDivision = QStringLiteral("0,2V/Div");
  s.voltsVernier = 100;
  s.voltsFree = true;
  s.verticalPosition = 12;
  s.probe = 50;
  s.focus = 4;
  s.trackingOn = true;
  s.tracked = QStringLiteral("Li'");
  s.trackingPosition = 399;
  // The second reference strains the number format: thirds have no finite decimal form, and 5e-324
  // is the smallest positive double, which a writer with too few digits or a reader without
  // subnormals would turn into something else.
  e.references = {{QStringLiteral("RL"), 4700, 0.1, 1e-6, 50, 0.25, 0},
                  {QStringLiteral("RLC"), 1.0 / 3, 2.0 / 3, 1e-300, -1e6, 0, 5e-324}};
  e.aids = {true, false, true, false, true};
  e.cursors = {true, 17, 391, QStringLiteral("B")};
  e.measuresOpen = true;
  e.measuredChannel = QStringLiteral("Uc0");
  // The capture is left out, so the written file holds a null capture. Tests that need one add it
  // with TwoChannels.
  return e;
}

/// Every member, as text, with the numbers' bits: two exercises are equal
/// when these are.
QStringList Members(const Exercise& e) {
  // Comparing bits is stricter than comparing values: 0 and -0 differ, and a NaN equals itself
  // when its bits are the same, which == would deny for a channel without a step.
  const auto bits = [](double v) { return QString::number(std::bit_cast<std::uint64_t>(v), 16); };
  // A member added to the exercise has to be added here too, or the round-trip tests would no
  // longer notice its loss.
  QStringList m{e.title, e.instructions, e.circuit};
  for (const app::ExerciseComponent& c : e.components)
    m << c.unit << bits(c.position) << QString::number(c.fast) << c.text;
  for (const app::ExerciseSource& s : e.sources) m << bits(s.position) << bits(s.value) << s.text;
  const app::ExerciseScope& s = e.scope;
  for (bool on : s.channels) m << QString::number(on);
  m << s.timeBase << bits(s.timeVernier) << QString::number(s.timeFree)
    << bits(s.horizontalPosition) << QString::number(s.horizontalApplied) << s.voltsPerDivision
    << bits(s.voltsVernier) << QString::number(s.voltsFree) << bits(s.verticalPosition)
    << bits(s.probe) << bits(s.focus) << QString::number(s.trackingOn) << s.tracked
    << bits(s.trackingPosition);
  for (const app::ExerciseReference& r : e.references)
    m << r.circuit << bits(r.R) << bits(r.L) << bits(r.C) << bits(r.E) << bits(r.i0) << bits(r.uc0);
  for (bool on : e.aids) m << QString::number(on);
  // An absent capture adds no entry, so an exercise that lost its capture gives a shorter list and
  // is not equal to one that kept it.
  if (e.capture) {
    const model::Capture& c = *e.capture;
    m << QString::fromStdString(c.fileName) << QString::number(int(c.layout))
      << QString::number(c.rows) << bits(c.timeFirst) << bits(c.timeLast)
      << QString::number(c.channel) << bits(c.shift);
    for (const model::CaptureChannel& ch : c.channels) {
      m << QString::fromStdString(ch.name) << QString::fromStdString(ch.unit)
        << QString::number(ch.count) << bits(ch.minimum) << bits(ch.maximum) << bits(ch.step);
      // Pointers in the list spare a copy of both vectors. The size goes in before the points, so
      // samples that moved from one list to the other cannot produce the same text.
      for (const auto* list : {&ch.points, &ch.fitSamples}) {
        m << QString::number(list->size());
        for (const model::CapturePoint& p : *list) m << bits(p.t) << bits(p.v);
      }
    }
  }
  m << QString::number(e.cursors.on) << bits(e.cursors.columnA) << bits(e.cursors.columnB)
    << e.cursors.active << QString::number(e.measuresOpen) << e.measuredChannel;
  return m;
}

QByteArray Written() { return ExerciseBytes(Filled()); }

/// A capture of two channels, the second one without a step.
model::Capture TwoChannels() {
  model::Capture c;
  c.fileName = "scope/DS1Z_QuickPrint1.csv";
  c.layout = model::CaptureLayout::Rigol;
  c.rows = 1200;
  c.timeFirst = -0.0012;
  // More digits than a double holds; the member keeps the nearest double, and it is this one that
  // has to come back.
  c.timeLast = 0.0107880000000000001;
  c.shift = -2.5e-5;
  c.channel = 1;
  for (int k = 0; k < 2; ++k) {
    model::CaptureChannel ch;
    ch.name = k == 0 ? "CH1" : "V(out) « sortie »";
    ch.unit = k == 0 ? "V" : "A";
    // The count is 1200 while each list below holds 40 samples: the number of rows and the number
    // of kept samples are separate, and the reader must not take one for the other.
    ch.count = 1200;
    // NaN marks the missing step. JSON has no such number, so the file needs another way to say
    // it, and the reader has to turn that back into NaN.
    ch.step = k == 0 ? 1.0e-5 / 3 : NAN;
    for (int i = 0; i < 40; ++i) {
      // The times rise from -0.0012 to 0.0108 in 39 equal steps. They have to go up, as the reader
      // refuses a list whose times go back.
      const double t = -0.0012 + i * (0.012 / 39);
      ch.points.push_back({t, std::exp(-t / 0.001) * (k + 1) / 3});
      ch.fitSamples.push_back({t, 0.1 * i + 1.0 / 7});
    }
    ch.minimum = -1.0 / 3;
    ch.maximum = 50.000000000000007;
    c.channels.push_back(ch);
  }
  return c;
}

/// The written file with a capture whose second channel's points are list.
QByteArray WithCapture(const char* list) {
  Exercise e = Filled();
  e.capture = TwoChannels();
  // The first channel keeps its 40 points, so the only empty list in the file is the second
  // channel's, and the search below cannot hit the wrong one.
  e.capture->channels[1].points.clear();
  QByteArray bytes = ExerciseBytes(e);
  const QByteArray empty = "\"points\": []";
  const qsizetype second = bytes.indexOf(empty);
  EXPECT_GE(second, 0);
  // The list goes in as raw text, after the writer has done its work, so it can hold what an
  // Exercise cannot express, such as an odd count of numbers or a text among them.
  return bytes.replace(second, empty.size(), QByteArray("\"points\": ") + list);
}

TEST(ExerciseFile, NamesItsFormatAndVersionFirst) {
  const QByteArray bytes = Written();
  // The raw bytes are checked because a parsed object would not tell the order: QJsonObject keeps
  // its members sorted by name. The format and the version have to come first in the text itself.
  EXPECT_TRUE(bytes.startsWith("{\n    \"format\": \"veltrane-exercice\",\n    \"version\": 1,\n"))
      << bytes.left(80).toStdString();
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
  ASSERT_EQ(error.error, QJsonParseError::NoError);
  EXPECT_EQ(document.object().value(QStringLiteral("version")).toInt(), 1);
  // Readable in a text editor: the texts as they are, not escaped.
  EXPECT_TRUE(bytes.contains("\"Décharge d'un condensateur\""));
  EXPECT_TRUE(bytes.contains("\"unite\": \"kΩ\""));
  EXPECT_TRUE(app::LooksLikeExercise(bytes));
  // The three bytes of a UTF-8 byte order mark in front, which some editors add, must not hide the
  // format.
  EXPECT_TRUE(app::LooksLikeExercise("\xEF\xBB\xBF" + bytes));
  // Neither a table of values in text nor a JSON object with another format passes: the value of
  // the member counts, not only its presence.
  EXPECT_FALSE(app::LooksLikeExercise("Temps (s);Tension_E (V)\n0;50\n"));
  EXPECT_FALSE(app::LooksLikeExercise("{\"format\": \"autre\"}"));
}

TEST(ExerciseFile, ReadsBackWhatItWrote) {
  const app::ExerciseReading read = ReadExercise(Written(), QStringLiteral("a.veltrane"));
  ASSERT_TRUE(read.exercise) << read.error.toStdString();
  EXPECT_EQ(Members(*read.exercise), Members(Filled()));
}

TEST(ExerciseFile, ACaptureComesBackWithItsSamplesAndShift) {
  Exercise e = Filled();
  e.capture = TwoChannels();
  const QByteArray bytes = ExerciseBytes(e);
  // Each list of samples on one line, the settings around them indented.
  const qsizetype list = bytes.indexOf("\"points\": [");
  ASSERT_GE(list, 0);
  const qsizetype end = bytes.indexOf(']', list);
  // The closing bracket comes before the next line break, so the whole list is on one line.
  EXPECT_LT(end, bytes.indexOf('\n', list));
  // 40 samples make 80 numbers, time then value, and so 79 commas.
  EXPECT_EQ(bytes.mid(list, end - list).count(','), 79);
  const app::ExerciseReading read = ReadExercise(bytes, QStringLiteral("c.veltrane"));
  ASSERT_TRUE(read.exercise) << read.error.toStdString();
  ASSERT_TRUE(read.exercise->capture);
  EXPECT_EQ(Members(*read.exercise), Members(e));
  // Members already compares the bits; this check states apart that the step comes back as missing
  // and not as 0.
  EXPECT_TRUE(std::isnan(read.exercise->capture->channels[1].step));
}

TEST(ExerciseFile, NumbersReadBackToTheSameDouble) {
  // A fixed seed gives the same doubles on each run, so a failing round can be repeated.
  std::mt19937_64 random(29);
  Exercise e = Filled();
  for (int round = 0; round < 2000; ++round) {
    // Any finite double: random bits, then the usual suspects.
    double v = std::bit_cast<double>(random());
    // Random bits give an infinity or a NaN about once in 2048 draws, when all the exponent bits
    // are set. JSON has no way to write either, so a plain multiple of 0.1 takes its place.
    if (!std::isfinite(v)) v = 0.1 * round;
    e.sources[0].value = v;
    e.references[0].C = 1.0 / (round + 3);
    // The double just above 1 is 1.0000000000000002, which needs 17 significant digits; written
    // with 15 it would come back as 1.
    e.references[1].R = std::nextafter(1.0, 2.0) * (round + 1);
    const app::ExerciseReading read = ReadExercise(ExerciseBytes(e), QStringLiteral("n"));
    ASSERT_TRUE(read.exercise) << read.error.toStdString();
    // Bits again, so that a negative zero must keep its sign. ASSERT stops at the first bad round,
    // and the value is printed with it.
    ASSERT_EQ(std::bit_cast<std::uint64_t>(read.exercise->sources[0].value),
              std::bit_cast<std::uint64_t>(v))
        << v;
    ASSERT_EQ(read.exercise->references[0].C, e.references[0].C);
    ASSERT_EQ(read.exercise->references[1].R, e.references[1].R);
  }
}

/// The written file with one member's value replaced: the text from the
/// member's name to the end of its value.
QByteArray Replaced(const QByteArray& from, const QByteArray& to) {
  QByteArray bytes = Written();
  // Only the first match is replaced, so the searched text has to pick the right place. A search
  // for "rapide": true finds component C, which stands before R in the file, and this is why the
  // refusal expected for that row names composants.C.
  const qsizetype at = bytes.indexOf(from);
  EXPECT_GE(at, 0) << from.toStdString();
  return bytes.replace(at, from.size(), to);
}

TEST(ExerciseFile, ALaterVersionThatOnlyAddsMembersIsRead) {
  QByteArray bytes = Replaced("\"version\": 1,", "\"version\": 2,\n    \"diaporama\": [1, 2],");
  // The unknown members are added at two levels, at the top and inside the oscilloscope's object,
  // as a reader could pass over one and stop at the other.
  bytes = bytes.replace("\"sonde\":", "\"couleur_du_fond\": \"noir\",\n        \"sonde\":");
  const app::ExerciseReading read = ReadExercise(bytes, QStringLiteral("v2.veltrane"));
  ASSERT_TRUE(read.exercise) << read.error.toStdString();
  EXPECT_EQ(Members(*read.exercise), Members(Filled()));
}

/// Where a text stands in the bytes, as a line and a column from 1 (the
/// column in characters).
std::pair<int, int> PlaceOf(const QByteArray& bytes, qsizetype offset) {
  const QByteArray before = bytes.left(offset);
  const int line = int(before.count('\n')) + 1;
  const QByteArray lineText = before.mid(before.lastIndexOf('\n') + 1);
  // The bytes are decoded before they are counted: é takes two bytes but only one column.
  return {line, int(QString::fromUtf8(lineText).size()) + 1};
}

// One row of the refusals' table. The expected place is found by searching the bytes and not
// written as numbers, so a row stays right when the layout of the written file moves. If both at
// and fromEnd are given, at is the one used.
struct BadFile {
  const char* name;
  QByteArray bytes;
  const char* reason;  ///< the message's reason, between the file's name and its place
  QByteArray at;       ///< reading stops where this text starts (empty: at the start)
  // 0 means the very end of the file, which is where a truncated text stops the reading; -1 means
  // that this member is not used.
  int fromEnd = -1;    ///< or this many bytes before the end
};

// GoogleTest finds this function by its name and prints a parameter with it. Otherwise a failure
// could list the bytes of the file, more than 64 Mio of them in the TooLarge row.
void PrintTo(const BadFile& b, std::ostream* os) { *os << b.name; }

class BadExerciseFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadExerciseFile, IsRefusedWithItsReasonAndWhereReadingStopped) {
  const BadFile& bad = GetParam();
  const app::ExerciseReading read =
      ReadExercise(bad.bytes, QStringLiteral("/tmp/td/élève.veltrane"));
  EXPECT_FALSE(read.exercise);
  // The start of the file is the default, 0, then fromEnd applies if it was given, and a text in
  // at overrides both.
  qsizetype offset = bad.fromEnd >= 0 ? bad.bytes.size() - bad.fromEnd : 0;
  // The first occurrence counts, so a short text is completed with what follows it: a lone 1 would
  // be found far too early, hence the texte line added in the BoolAsNumber row.
  if (!bad.at.isEmpty()) offset = bad.bytes.indexOf(bad.at);
  // A text in at that is not in the bytes gives -1. The row itself is then wrong, and this stops
  // before a meaningless place is compared.
  ASSERT_GE(offset, 0);
  const auto [line, column] = PlaceOf(bad.bytes, offset);
  // The whole sentence is compared, so the file's name, the reason, the line and the column all
  // have to be right, in that order.
  EXPECT_EQ(read.error.toStdString(),
            QStringLiteral("Impossible d'ouvrir l'exercice « /tmp/td/élève.veltrane » : %1 "
                           "(lecture arrêtée à la ligne %2, colonne %3).")
                .arg(QString::fromUtf8(bad.reason))
                .arg(line)
                .arg(column)
                .toStdString());
}

// Stands above the table because objects of one source file are initialised in the order they
// appear, and the truncated rows cut pieces out of it.
const QByteArray kWritten = Written();

// Cutting four bytes into "sonde" leaves a text open; cutting before it leaves an object open.
// TooLarge is one byte over the limit, and the reading stops at that byte, 1 from the end. The
// later version that changed a member is refused for its version, with the place of the 3, and not
// for the member's type. Lists count from 1 in the messages: in [0, 1, 2, 5, 1, 6] the fifth
// number is the time 1, which goes back after 2.
INSTANTIATE_TEST_SUITE_P(
    Refusals, BadExerciseFile,
    ::testing::Values(
        // Qt's reader stops past the first letter of a word it does not know.
        BadFile{"NotJson", "Bonjour", "une valeur est incorrecte", "onjour"},
        BadFile{"Empty", "", "le fichier est vide", {}},
        BadFile{"Blank", "\n  \n", "le fichier est vide", {}, 0},
        BadFile{"Truncated",
                kWritten.left(kWritten.indexOf("\"sonde\"") + 4),
                "un texte n'est pas fermé par « \" »",
                {},
                0},
        BadFile{"TruncatedAfterAComma",
                kWritten.left(kWritten.indexOf("\"sonde\"")),
                "un objet n'est pas fermé par « } »",
                {},
                0},
        BadFile{"NotAnObject", "[1, 2]", "le fichier ne commence pas par un objet JSON « { »", {}},
        BadFile{"NotUtf8",
                Replaced("\"Décharge",
                         "\"D\xE9"
                         "charge"),
                "un texte n'est pas en UTF-8", "\xE9"},
        BadFile{"OtherFormat", Replaced("\"veltrane-exercice\"", "\"tableur\""),
                "ce n'est pas un exercice de Veltrane (son membre « format » ne vaut pas "
                "« veltrane-exercice »)",
                "\"tableur\""},
        BadFile{"NoFormat", Replaced("\"format\": \"veltrane-exercice\",", ""),
                "ce n'est pas un exercice de Veltrane (son membre « format » ne vaut pas "
                "« veltrane-exercice »)",
                "{"},
        BadFile{"VersionAsText", Replaced("\"version\": 1", "\"version\": \"1\""),
                "son membre « version » devrait être un nombre entier à partir de 1", "\"1\""},
        BadFile{"VersionZero", Replaced("\"version\": 1", "\"version\": 0"),
                "son membre « version » devrait être un nombre entier à partir de 1", "0,"},
        BadFile{"WrongType",
                Replaced("\"position_verticale\": 12", "\"position_verticale\": \"12\""),
                "le membre « oscilloscope.position_verticale » est mal formé : il devrait être "
                "un nombre",
                "\"12\""},
        BadFile{"NotWhole", Replaced("\"focalisation\": 4", "\"focalisation\": 4.5"),
                "le membre « oscilloscope.focalisation » est mal formé : il devrait être un "
                "nombre entier",
                "4.5"},
        BadFile{"BoolAsNumber", Replaced("\"rapide\": true", "\"rapide\": 1"),
                "le membre « composants.C.rapide » est mal formé : il devrait être true ou false",
                "1,\n            \"texte\": \"abc\""},
        BadFile{"MissingMember", Replaced("\"sonde\": 50,", ""),
                "il manque le membre « oscilloscope.sonde »", "{\n        \"base_de_temps\""},
        BadFile{"ReferenceNotAnObject", Replaced("\"references\": [", "\"references\": [\n 7007,"),
                "le membre « references[1] » est mal formé : il devrait être un objet", "7007"},
        BadFile{"ListAsObject", Replaced("\"aides\": {", "\"aides\": [{"),
                "il manque « , » entre deux valeurs", "null,\n    \"circuit\""},
        BadFile{"LaterVersionThatChangedAMember",
                Replaced("\"version\": 1", "\"version\": 3")
                    .replace("\"sonde\": 50", "\"sonde\": \"x50\""),
                "il vient d'une version plus récente du programme (format version 3, ce "
                "programme lit la version 1)",
                "3,"},
        BadFile{"TooLarge",
                QByteArray(app::kExerciseSizeLimit + 1, ' '),
                "le fichier dépasse 64 Mio, la taille d'un exercice",
                {},
                1},
        BadFile{"SamplesOdd", WithCapture("[0, 1, 0.5]"),
                "le membre « capture.voies[2].points » est mal formé : il devrait tenir des "
                "paires temps, valeur, 32768 au plus",
                "[0, 1, 0.5]"},
        BadFile{"SamplesBackwards", WithCapture("[0, 1, 2, 5, 1, 6]"),
                "le membre « capture.voies[2].points[5] » est mal formé : les temps devraient "
                "aller croissant",
                "1, 6]"},
        BadFile{"SampleAsText", WithCapture("[0, 1, \"2\", 5]"),
                "le membre « capture.voies[2].points[3] » est mal formé : il devrait être un "
                "nombre",
                "\"2\", 5]"},
        BadFile{"CaptureAsText", Replaced("\"capture\": null", "\"capture\": \"oui\""),
                "le membre « capture » est mal formé : il devrait être un objet ou null",
                "\"oui\""}),
    [](const auto& info) { return std::string(info.param.name); });

// Refused before any reading: the file's kind or its absence.
class ExerciseFileOnDisk : public ::testing::Test {
 protected:
  // No line or column here, unlike the refusals above: the file is turned down before any of its
  // content is read, so there is no place to give.
  QString Refusal(const QString& reason) const {
    return QStringLiteral("Impossible d'ouvrir l'exercice « %1 » : %2.")
        .arg(QDir::toNativeSeparators(path), reason);
  }
  // Declared before path, whose initial value uses it: members are initialised in the order of
  // their declaration.
  QTemporaryDir folder;
  // Only a name at first. Each test decides what stands there: a file, a folder, a pipe or nothing
  // at all.
  QString path = folder.filePath(QStringLiteral("exercice.veltrane"));
};

TEST_F(ExerciseFileOnDisk, AWrittenFileIsReadBack) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(Written());
  // Closed by hand since the file object is still alive during the reading: without it, bytes left
  // in its buffer would be missing from the disk.
  file.close();
  const app::ExerciseReading read = app::ReadExerciseFile(path);
  ASSERT_TRUE(read.exercise) << read.error.toStdString();
  EXPECT_EQ(Members(*read.exercise), Members(Filled()));
}

TEST_F(ExerciseFileOnDisk, AFolderIsRefused) {
  // The folder carries the exercise's own extension, so it is the kind of the entry that gets it
  // refused, not its name.
  ASSERT_TRUE(QDir().mkdir(path));
  EXPECT_EQ(app::ReadExerciseFile(path).error,
            Refusal(QStringLiteral("c'est un dossier, pas un fichier")));
}

TEST_F(ExerciseFileOnDisk, AFileThatIsGoneIsRefused) {
  EXPECT_EQ(app::ReadExerciseFile(path).error,
            Refusal(QStringLiteral("le fichier n'existe pas ou plus")));
}

#ifdef Q_OS_UNIX
TEST_F(ExerciseFileOnDisk, APipeIsRefusedAtOnceWithNoWriter) {
  // Opening a pipe for reading normally blocks until someone opens it for writing, and nobody does
  // here. The kind has to be looked at before the file is opened, or the program would hang.
  ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
  QElapsedTimer timer;
  timer.start();
  EXPECT_EQ(app::ReadExerciseFile(path).error,
            Refusal(QStringLiteral("ce n'est pas un fichier ordinaire (un tube ou un "
                                   "périphérique)")));
  // A wide margin in milliseconds: it tells an immediate refusal from a wait without depending on
  // the speed of the machine.
  EXPECT_LT(timer.elapsed(), 5000);
}

TEST_F(ExerciseFileOnDisk, ADeviceIsRefused) {
  // This device gives zeros without end, so reading it to the end would never finish. The message
  // is written out in full because Refusal names the fixture's own path.
  const QString device = QStringLiteral("/dev/zero");
  EXPECT_EQ(app::ReadExerciseFile(device).error,
            QStringLiteral("Impossible d'ouvrir l'exercice « /dev/zero » : ce n'est pas un "
                           "fichier ordinaire (un tube ou un périphérique)."));
}
#endif

}  // namespace
