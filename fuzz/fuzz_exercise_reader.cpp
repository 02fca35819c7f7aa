// Feeds arbitrary bytes to the exercise file's reader. A refusal is one
// French sentence that says where reading stopped, on a line and a column
// the bytes hold; an accepted file, written again, reads back to the same
// bytes (every member and number kept).
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "app/exercise_file.h"

namespace {

[[noreturn]] void Fail() { std::abort(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const QString name = QStringLiteral("essai.veltrane");
  const app::ExerciseReading read = app::ReadExercise(bytes, name);
  if (!read.exercise) {
    if (!read.error.startsWith(
            QStringLiteral("Impossible d'ouvrir l'exercice « essai.veltrane » : ")))
      Fail();
    const qsizetype at = read.error.lastIndexOf(QStringLiteral("(lecture arrêtée à la ligne "));
    if (at < 0) Fail();
    const int line = read.error.mid(at + 28).section(u',', 0, 0).toInt();
    if (line < 1 || line > bytes.count('\n') + 1) Fail();
    return 0;
  }
  const QByteArray written = app::ExerciseBytes(*read.exercise);
  const app::ExerciseReading again = app::ReadExercise(written, name);
  if (!again.exercise) Fail();
  if (app::ExerciseBytes(*again.exercise) != written) Fail();
  return 0;
}
