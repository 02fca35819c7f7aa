#pragma once

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;

namespace app {

/// The tool window "Exercice" over the main window: the exercise's title on
/// one line and its instructions ("Consigne") in a text field, both saved
/// in the exercise file. Escape and its close box hide it.
class ExerciseWindow : public QWidget {
  Q_OBJECT

 public:
  explicit ExerciseWindow(QWidget& parent);

  QString Title() const;
  QString Instructions() const;
  /// Shows an exercise's texts; nothing is told of the change.
  void SetTexts(const QString& title, const QString& instructions);

  QLineEdit* TitleField() const { return title_; }
  QPlainTextEdit* InstructionsField() const { return instructions_; }

 signals:
  /// The user changed the title or the instructions.
  void textsEdited();

 private:
  QLineEdit* title_;
  QPlainTextEdit* instructions_;
};

}  // namespace app
