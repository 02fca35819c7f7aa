#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "model/capture.h"

namespace app {

/// The exercise file (".veltrane"): UTF-8 JSON, its first members naming
/// the format and its version, then every setting a user can change in both
/// windows, exactly as the controls hold them, with the exercise's title and
/// instructions. Values outside what the controls can hold are read as they
/// are written; applying them (app/exercise_state.h) clamps or defaults them.
inline constexpr char kExerciseFormat[] = "veltrane-exercice";
inline constexpr int kExerciseVersion = 1;
/// A larger file is refused before it is parsed. An exercise's settings
/// take a few kilobytes; its capture at most about 5 MiB a channel (the
/// capture's budget of samples), so that one of up to twelve channels stays
/// under it. A larger one is not written (ExerciseBytes says so).
inline constexpr qint64 kExerciseSizeLimit = 64 * 1024 * 1024;

/// R, L or C: the unit's button, the bar's position, the fast-step box and
/// the edit's text as shown (which may differ from what was applied).
struct ExerciseComponent {
  QString unit;  ///< "mΩ", "Ω", "kΩ"; "H", "mH", "µH"; "mF", "µF", "nF"
  double position = 0;
  bool fast = false;
  QString text;
};

/// E, i0 or uc0: the bar's position, the value stored (a typed value may lie
/// between two steps of the bar) and the edit's text as shown.
struct ExerciseSource {
  double position = 0;
  double value = 0;
  QString text;
};

/// A kept reference: its circuit and its values.
struct ExerciseReference {
  QString circuit;  ///< "RL", "RC" or "RLC"
  double R = 0, L = 0, C = 0, E = 0, i0 = 0, uc0 = 0;
};

/// The oscilloscope's controls.
struct ExerciseScope {
  /// Indexed by scope::Channel: E, i, Ri, Li', I0, uc, Uc0.
  std::array<bool, 7> channels{};
  QString timeBase;  ///< the legend of the time/division button, "5ms/Div"
  double timeVernier = 100;
  bool timeFree = false;  ///< the legend reads "Free_s/Div"
  double horizontalPosition = 0;
  bool horizontalApplied = false;
  QString voltsPerDivision;  ///< "20V/Div"
  double voltsVernier = 100;
  bool voltsFree = false;  ///< the legend reads "Free_V/Div"
  double verticalPosition = 250;
  double probe = 30;  ///< volts per ampere
  double focus = 2;
  bool trackingOn = false;
  QString tracked;  ///< "uc", "Ri", "Li'" or "i"
  double trackingPosition = 0;
};

/// The measuring cursors.
struct ExerciseCursors {
  bool on = false;
  double columnA = 0, columnB = 0;
  QString active;  ///< "A" or "B"
};

/// One exercise, as read from or written to a file.
struct Exercise {
  QString title;
  QString instructions;
  QString circuit;                              ///< "RL", "RC" or "RLC"
  std::array<ExerciseComponent, 3> components;  ///< R, L, C
  std::array<ExerciseSource, 3> sources;        ///< E, i0, uc0
  ExerciseScope scope;
  std::vector<ExerciseReference> references;  ///< the oldest first
  /// "Repère 0 V et valeur finale", "Tangente à l'origine et τ", "Niveau à
  /// 63 %", "Enveloppe", "Maxima".
  std::array<bool, 5> aids{};
  ExerciseCursors cursors;
  bool measuresOpen = false;
  QString measuredChannel;  ///< empty while the user has chosen none
  /// The bench capture laid on the screen, with its samples and the user's
  /// shift of its step; none when no capture is open.
  std::optional<model::Capture> capture;
  /// "Afficher l'ajustement": the capture's fitted curve drawn.
  bool captureFitShown = false;
};

/// The channel names of the file, indexed by scope::Channel.
inline constexpr std::array<const char*, 7> kExerciseChannelNames = {"E",  "i",  "Ri", "Li'",
                                                                     "I0", "uc", "Uc0"};

/// The file's bytes: indented UTF-8 JSON, "format" and "version" first,
/// every number written so that it reads back to the same double.
QByteArray ExerciseBytes(const Exercise& exercise);

/// What reading a file gave: the exercise, or why it was refused, in one
/// French sentence naming the file and, when bytes were read, the line and
/// column where reading stopped.
struct ExerciseReading {
  std::optional<Exercise> exercise;
  QString error;
};

/// Reads an exercise from the bytes of a file named fileName (as shown in
/// the messages). A file of a later version is read when it only adds
/// members to this one; members this version does not know are ignored.
ExerciseReading ReadExercise(const QByteArray& bytes, const QString& fileName);

/// Reads the file at path: refuses at once a folder, a pipe or a device (it
/// never waits on one), a file over kExerciseSizeLimit or gone, then
/// ReadExercise.
ExerciseReading ReadExerciseFile(const QString& path);

/// Whether the start of a file names this format: a JSON object whose
/// "format" member is "veltrane-exercice" within its first kilobyte.
bool LooksLikeExercise(const QByteArray& head);

/// Line and column (from 1, the column in characters) of a byte offset.
struct TextPlace {
  int line = 1;
  int column = 1;
};
TextPlace PlaceOfOffset(const QByteArray& bytes, qsizetype offset);

}  // namespace app
