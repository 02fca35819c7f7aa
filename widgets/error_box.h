#pragma once

#include <QMessageBox>
#include <QString>
#include <vector>

#include "widgets/error_message.h"

namespace widgets {

/// The application's error box: the stop icon, the program's name as title,
/// one OK button and the message with the full stop rule. The quoted text
/// of the message is shown with its control characters visible. A text of
/// more than kShownGraphemes characters, or of more than kShownRuns runs of
/// one script, is shortened, before anything is laid out, to its beginning
/// and its end with "…" between them, so that the box costs the same
/// whatever was pasted; when the box would still not
/// fit the screen's available area, fewer of them are shown. The sentence
/// around the text stays whole, and the box is placed inside that area. The
/// whole message goes to a replacement box (TApplication::SetErrorBox), and
/// the edit keeps the whole text.
class ErrorBox : public QMessageBox {
  Q_OBJECT

 public:
  ErrorBox(const QString& title, const ErrorMessage& message, QWidget* parent);

  /// The most characters (graphemes) of a quoted text the box shows: a few
  /// lines of the box on a small screen.
  static constexpr int kShownGraphemes = 120;
  /// The most runs of one script it shows: the text is laid out a run at a
  /// time, each in its own font, and random pastes change script at almost
  /// every character.
  static constexpr int kShownRuns = 6;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  /// Shows `kept` characters of the quoted text (whole graphemes), half
  /// from its beginning and half from its end.
  QString Quoted(int kept) const;
  /// Shows them and lays the box out again.
  void ShowQuoted(int kept);
  bool FitsScreen() const;

  ErrorMessage message_;
  // The graphemes the box may show, visible: the whole text when short, else
  // its first and last kShownGraphemes / 2, one after the other.
  QString visible_;
  std::vector<int> graphemeStarts_;  // where each grapheme of visible_ starts
  bool cut_ = false;                 // visible_ leaves out the middle of the text
  int headGraphemes_ = 0;            // when cut, those of visible_ from the beginning
};

}  // namespace widgets
