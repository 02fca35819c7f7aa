#pragma once

#include <QMessageBox>
#include <QString>
#include <vector>

#include "widgets/error_message.h"

namespace widgets {

/// The application's error box: the stop icon, the program's name as title,
/// one OK button and the message with the full stop rule. The quoted text
/// of the message is shown with its control characters visible and, when
/// the whole box would not fit the screen's available area, shortened to its
/// beginning and its end with "…" between them; the sentence around it
/// stays whole. The box is then placed inside that area.
class ErrorBox : public QMessageBox {
  Q_OBJECT

 public:
  ErrorBox(const QString& title, const ErrorMessage& message, QWidget* parent);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  /// Shows `kept` characters of the quoted text (whole graphemes), half
  /// from its beginning and half from its end, and lays the box out again.
  void ShowQuoted(int kept);
  bool FitsScreen() const;

  ErrorMessage message_;
  QString visible_;
  std::vector<int> graphemeStarts_;  // where each grapheme of visible_ starts
};

}  // namespace widgets
