#pragma once

#include <QStringList>

#include "app/exercise_file.h"

namespace app {

class TForm1;

/// The settings of both windows as the controls hold them now, the screen's
/// tools and the "Mesures" window included; the title and the instructions
/// are left empty (the "Exercice" window holds them).
Exercise ExerciseOf(const TForm1& form);

/// Sets both windows to the exercise through their controls, each handler
/// running as for a user, the circuit computed at the end. What the
/// controls cannot hold is clamped or set to its default; the returned
/// lines say what was changed, in French, one per member. The title and the
/// instructions are left to the caller.
QStringList ApplyExercise(TForm1& form, const Exercise& exercise);

/// A value as a text the value edits read back to the same double
/// ("12,34", "1,5E-7").
QString ExactValueText(double value);

}  // namespace app
