#include "widgets/error_message.h"

namespace widgets {

QString VisibleText(const QString& text) {
  constexpr char16_t kFirstPicture = u'\u2400';  // SYMBOL FOR NULL
  constexpr char16_t kDeletePicture = u'\u2421';
  QString shown = text;
  for (QChar& c : shown) {
    const char16_t code = c.unicode();
    if (code < 0x20) {
      c = QChar(char16_t(kFirstPicture + code));
    } else if (code == 0x7F) {
      c = QChar(kDeletePicture);
    } else if ((code >= 0x80 && code < 0xA0) || code == 0x2028 || code == 0x2029) {
      // No picture of their own; all of them would end or break the line.
      c = QChar::ReplacementCharacter;
    }
  }
  return shown;
}

}  // namespace widgets
