/*
 * Lays out the two text fields and merges their user edits into one signal, textsEdited, which
 * SetTexts does not raise; the fields themselves hold the texts, with no second copy to keep in
 * step.
 */
#include "app/exercise_window.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>

namespace app {

ExerciseWindow::ExerciseWindow(QWidget& parent) : QWidget(&parent, Qt::Tool) {
  setWindowTitle(QStringLiteral("Exercice"));
  title_ = new QLineEdit(this);
  title_->setAccessibleName(QStringLiteral("Titre de l'exercice"));
  instructions_ = new QPlainTextEdit(this);
  instructions_->setAccessibleName(QStringLiteral("Consigne"));
  // Tab moves on to the next field, as in a form; Ctrl+Tab types one.
  instructions_->setTabChangesFocus(true);
  // The minimum size follows the font the field has at construction.
  const QFontMetrics metrics(instructions_->font());
  instructions_->setMinimumSize(metrics.averageCharWidth() * 60, metrics.lineSpacing() * 10);

  auto* form = new QFormLayout(this);
  form->setRowWrapPolicy(QFormLayout::WrapAllRows);
  auto* titleLabel = new QLabel(QStringLiteral("&Titre :"), this);
  titleLabel->setBuddy(title_);
  auto* instructionsLabel = new QLabel(QStringLiteral("&Consigne :"), this);
  instructionsLabel->setBuddy(instructions_);
  form->addRow(titleLabel, title_);
  form->addRow(instructionsLabel, instructions_);

  // A plain QWidget, unlike QDialog, does not close on Escape by itself.
  auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(close, &QShortcut::activated, this, &QWidget::close);
  // textEdited comes from the user's edits and not from setText, so SetTexts can fill the title
  // unblocked.
  connect(title_, &QLineEdit::textEdited, this, &ExerciseWindow::textsEdited);
  connect(instructions_, &QPlainTextEdit::textChanged, this, &ExerciseWindow::textsEdited);
}

QString ExerciseWindow::Title() const { return title_->text(); }

QString ExerciseWindow::Instructions() const { return instructions_->toPlainText(); }

void ExerciseWindow::SetTexts(const QString& title, const QString& instructions) {
  title_->setText(title);
  // textChanged also fires for setPlainText: unblocked, loading an exercise would pass for a
  // user's edit.
  const QSignalBlocker blocker(instructions_);
  instructions_->setPlainText(instructions);
}

}  // namespace app
