#include "widgets/error_message.h"

namespace widgets {

namespace {

// The invisible marks, embeddings, overrides and isolates of the
// bidirectional algorithm.
bool IsDirectionControl(QChar c) {
  switch (c.direction()) {
    case QChar::DirLRE:
    case QChar::DirLRO:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirPDF:
    case QChar::DirLRI:
    case QChar::DirRLI:
    case QChar::DirFSI:
    case QChar::DirPDI:
      return true;
    default:
      return c.unicode() == 0x200E || c.unicode() == 0x200F || c.unicode() == 0x061C;
  }
}

}  // namespace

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
    } else if ((code >= 0x80 && code < 0xA0) || code == 0x2028 || code == 0x2029 ||
               IsDirectionControl(c)) {
      // No picture of their own. The C1 controls and the separators would
      // break the line; the direction controls would turn the words of the
      // sentence after them right to left.
      c = QChar::ReplacementCharacter;
    }
  }
  return shown;
}

}  // namespace widgets
