#include "widgets/error_box.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <algorithm>

#include "widgets/application.h"

namespace widgets {

namespace {

// Room around the box for the title bar and the window frame, which the
// window system adds only once the box is on the screen.
QMargins FrameAllowance(const QStyle* style) {
  constexpr int kFrame = 8;
  return {kFrame, style->pixelMetric(QStyle::PM_TitleBarHeight) + kFrame, kFrame, kFrame};
}

// Where each grapheme of the text starts.
std::vector<int> GraphemeStarts(const QString& text) {
  std::vector<int> starts;
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
  for (qsizetype at = 0; at >= 0 && at < text.size(); at = graphemes.toNextBoundary()) {
    starts.push_back(int(at));
  }
  return starts;
}

// The script a grapheme is written in; Common for digits, spaces,
// punctuation and marks, which take the script of the text around them.
QChar::Script ScriptAt(const QString& text, int at) {
  char32_t code = text.at(at).unicode();
  if (text.at(at).isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate())
    code = QChar::surrogateToUcs4(text.at(at), text.at(at + 1));
  const QChar::Script script = QChar::script(code);
  return script == QChar::Script_Inherited ? QChar::Script_Common : script;
}

// Counts the graphemes kept from one end of the text (`step` +1 from the
// first, -1 from the last), down to `lowest`: at most `graphemes` of them,
// in at most `runs` runs of one script.
int Kept(const QString& text, const std::vector<int>& starts, int step, int lowest, int graphemes,
         int runs) {
  int kept = 0;
  int seen = 0;
  QChar::Script last = QChar::Script_Common;
  for (int n = step > 0 ? 0 : int(starts.size()) - 1; n >= lowest && n < int(starts.size()) &&
                                                      kept < graphemes;
       n += step, ++kept) {
    const QChar::Script script = ScriptAt(text, starts[std::size_t(n)]);
    if (script == QChar::Script_Common || script == last) continue;
    if (++seen > runs) break;
    last = script;
  }
  return kept;
}

}  // namespace

ErrorBox::ErrorBox(const QString& title, const ErrorMessage& message, QWidget* parent)
    : QMessageBox(QMessageBox::Critical, title, QString(), QMessageBox::Ok, parent),
      message_(message) {
  constexpr int kHalf = kShownGraphemes / 2;
  constexpr int kHalfRuns = kShownRuns / 2;
  // Each end of a long text is read from a piece of this many code units,
  // room for kHalf graphemes of a letter and several marks each: the work
  // does not grow with the text.
  constexpr qsizetype kPiece = 16 * kHalf;
  const QString& quoted = message.quoted;
  QString head;
  QString tail;
  std::vector<int> headStarts;
  std::vector<int> tailStarts;
  // The tail's first grapheme that may be kept: after the head's in the
  // whole text, the second of a piece, which may begin inside a grapheme.
  int lowestTail = 1;
  const bool whole = quoted.size() <= 2 * kPiece;
  if (whole) {
    visible_ = VisibleText(quoted);
    graphemeStarts_ = GraphemeStarts(visible_);
    const int count = int(graphemeStarts_.size());
    if (Kept(visible_, graphemeStarts_, 1, 0, kShownGraphemes, kShownRuns) == count) {
      setText(TApplication::ErrorText(message_.before + visible_ + message_.after));
      return;
    }
    head = tail = visible_;
    headStarts = tailStarts = graphemeStarts_;
  } else {
    head = VisibleText(quoted.left(kPiece));
    tail = VisibleText(quoted.right(kPiece));
    headStarts = GraphemeStarts(head);
    tailStarts = GraphemeStarts(tail);
  }
  const int headCount = Kept(head, headStarts, 1, 0, kHalf, kHalfRuns);
  if (whole) lowestTail = headCount;
  const int tailCount = std::max(1, Kept(tail, tailStarts, -1, lowestTail, kHalf, kHalfRuns));
  const int headEnd =
      headCount < int(headStarts.size()) ? headStarts[std::size_t(headCount)] : int(head.size());
  const std::size_t tailFirst = tailStarts.size() - std::size_t(tailCount);
  const int tailAt = tailStarts[tailFirst];
  visible_ = head.left(headEnd) + tail.mid(tailAt);
  graphemeStarts_.assign(headStarts.begin(), headStarts.begin() + headCount);
  for (std::size_t n = tailFirst; n < tailStarts.size(); ++n)
    graphemeStarts_.push_back(headEnd + tailStarts[n] - tailAt);
  cut_ = true;
  headGraphemes_ = headCount;
  setText(TApplication::ErrorText(message_.before + Quoted(int(graphemeStarts_.size())) +
                                  message_.after));
}

QString ErrorBox::Quoted(int kept) const {
  const int count = int(graphemeStarts_.size());
  if (kept >= count && !cut_) return visible_;
  kept = std::min(kept, count);
  int head = (kept + 1) / 2;
  // With the middle left out, the head's graphemes are taken from the
  // beginning's and the tail's from the end's.
  if (cut_) head = std::clamp(head, kept - (count - headGraphemes_), headGraphemes_);
  const int tailStart = count - (kept - head);
  const int headEnd = head < count ? graphemeStarts_[head] : int(visible_.size());
  const int tailAt = tailStart < count ? graphemeStarts_[tailStart] : int(visible_.size());
  return visible_.left(headEnd) + QChar(u'…') + visible_.mid(tailAt);
}

void ErrorBox::ShowQuoted(int kept) {
  setText(TApplication::ErrorText(message_.before + Quoted(kept) + message_.after));
  // The message box sizes itself on a layout request, once visible.
  QEvent request(QEvent::LayoutRequest);
  QCoreApplication::sendEvent(this, &request);
}

bool ErrorBox::FitsScreen() const {
  const QRect area = screen()->availableGeometry();
  const QMargins frame = FrameAllowance(style());
  if (width() + frame.left() + frame.right() > area.width() ||
      height() + frame.top() + frame.bottom() > area.height()) {
    return false;
  }
  // The label must show its text whole: on a small screen the message box
  // stops growing at the screen's width and cuts a word longer than a line.
  const auto* label = findChild<const QLabel*>(QStringLiteral("qt_msgbox_label"));
  if (!label) return true;
  const QRect room = label->contentsRect();
  const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, room.width(), QWIDGETSIZE_MAX),
                                                         Qt::TextWordWrap, label->text());
  return needed.width() <= room.width() && needed.height() <= room.height();
}

void ErrorBox::showEvent(QShowEvent* event) {
  QMessageBox::showEvent(event);  // sizes the box for its text
  if (!FitsScreen()) {
    // The most characters of the quoted text with which the box still fits;
    // none at all always fits (the sentence alone is a few lines).
    int fits = 0;
    int fails = int(graphemeStarts_.size());
    while (fails - fits > 1) {
      const int kept = fits + (fails - fits) / 2;
      ShowQuoted(kept);
      if (FitsScreen()) {
        fits = kept;
      } else {
        fails = kept;
      }
    }
    ShowQuoted(fits);
  }
  // Placed for its final size: over its window, inside the available area.
  adjustPosition(parentWidget());
}

}  // namespace widgets
