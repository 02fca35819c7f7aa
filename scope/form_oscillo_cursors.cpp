// The screen as a measuring instrument: it takes the focus by a click or the
// window's shortcut (never by Tab), shows a dotted mark on the panel around
// it while it has the focus, and carries the two measuring cursors, moved by
// the mouse and by the keys of the focused screen.
#include <QAccessible>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <utility>

#include "model/channel_values.h"
#include "scope/form_oscillo.h"
#include "scope/oscillo_state.h"
#include "scope/teaching/cursor_layout.h"
#include "scope/teaching/screen_tools.h"
#include "widgets/accessibility.h"
#include "widgets/application.h"

namespace scope {

namespace {

// Columns a Shift+arrow moves: one division.
int DivisionColumns(int width) { return width / 10; }

// The mark runs two pixels outside the screen, on the black panel between
// its bevel and the screen, where nothing else is drawn.
constexpr int kMarkGap = 2;

}  // namespace

void TFormOscillo::SetUpScreenTools() {
  Tools = new ScreenTools(PaintBox1->width() - 1, this);
  // A click focuses the screen; Tab never stops on it.
  PaintBox1->setFocusPolicy(Qt::ClickFocus);
  PaintBox1->installEventFilter(this);
  Panel1->installEventFilter(this);
  // The curves stay as they are: the screen is drawn again from their tables.
  const auto repaint = [this] { widgets::Application().Guard([this] { Redraw(); }); };
  connect(Tools, &ScreenTools::cursorsChanged, this, repaint);
  connect(Tools, &ScreenTools::cursorsChanged, this, [this] { SpeakCursors(); });
  // The cursors and the capture's reading follow the measured channel.
  connect(Tools, &ScreenTools::measuredChannelChanged, this, [this, repaint] {
    if (Tools->Cursors().on || Capture->IsOpen()) repaint();
  });
}

model::CsvTiming TFormOscillo::ColumnTiming() const {
  return model::CsvTiming{
      .Duree_Ecran = Scope.Duree_Ecran,
      .vernierTemps = ScrollBarVernierTemps->Position(),
      .width = PaintBox1->width(),
      .shift = CheckBox_PosiHori->Checked() ? Scope.Decalage_Horizontal : 0,
  };
}

void TFormOscillo::PlaceCursorsAtTimes(double tA, double tB) {
  const model::CsvTiming timing = ColumnTiming();
  Tools->PlaceCursors(model::NearestColumn(timing, tA), model::NearestColumn(timing, tB));
}

ReadingInputs TFormOscillo::ReadingInputsNow() const {
  const model::CircuitKind kind = SelectedCircuit();
  return ReadingInputs{
      .exact = model::WithExactCoefficients(model::Circuit),
      .kind = kind,
      .timing = ColumnTiming(),
      .probe = Scope.Gain_Sonde,
      .cursors = Tools->Cursors(),
      .measured = Tools->MeasuredChannel(kind),
      .aids = Aids,
      .capture = Capture,
      .captureFrame = CurrentCaptureFrame(),
  };
}

const ScreenReadings& TFormOscillo::Readings() const {
  ReadScreen(ReadingInputsNow(), readings_);
  return readings_;
}

CursorReading TFormOscillo::ReadCursors() const {
  const model::CircuitKind kind = SelectedCircuit();
  const CursorsState& cursors = Tools->Cursors();
  return ReadCursorColumns(model::WithExactCoefficients(model::Circuit), kind, ColumnTiming(),
                           cursors.columnA, cursors.columnB, Tools->MeasuredChannel(kind),
                           Scope.Gain_Sonde);
}

QString TFormOscillo::CursorReadoutText() const { return ReadoutText(Readings().cursors); }

void TFormOscillo::SpeakCursors() {
  const CursorsState& now = Tools->Cursors();
  const CursorsState before = std::exchange(spoken_, now);
  // The texts are written only for a listener.
  if (!widgets::AccessibilityListening()) return;
  const auto Say = [this](const QString& text) { widgets::SpeakNotice(PaintBox1, text); };
  if (!now.on) {
    if (before.on) Say(QStringLiteral("Curseurs de mesure masqués"));
    return;
  }
  const ReadoutLines& lines = Readings().cursors->lines;
  if (!before.on) {
    Say(QStringLiteral("Curseurs de mesure, curseur actif ") + CursorLabel(now.active) +
        QStringLiteral(" : ") +
        JoinedLines(lines, {kTimeA, kTimeB, kInterval, kFrequency, kValueA, kValueB, kDifference}));
    return;
  }
  const bool a = now.active == MeasureCursor::A;
  if (now.columnA == before.columnA && now.columnB == before.columnB) {
    Say(QStringLiteral("Curseur ") + CursorLabel(now.active) + QStringLiteral(" actif : ") +
        (a ? JoinedLines(lines, {kTimeA, kValueA}) : JoinedLines(lines, {kTimeB, kValueB})));
    return;
  }
  // A step says what it changed: the moved cursor's time and value, and Δt.
  Say(a ? JoinedLines(lines, {kTimeA, kValueA, kInterval})
        : JoinedLines(lines, {kTimeB, kValueB, kInterval}));
}

bool TFormOscillo::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Panel1 && event->type() == QEvent::Paint) {
    // The panel paints itself first, the mark goes over it.
    static_cast<QObject*>(Panel1)->event(event);
    if (PaintBox1->hasFocus()) PaintFocusMark();
    return true;
  }
  if (watched != PaintBox1) return TForm::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      Panel1->update();
      break;
    case QEvent::KeyPress:
      return ScreenKey(*static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonPress:
      ScreenMouse(*static_cast<QMouseEvent*>(event), true);
      break;
    case QEvent::MouseMove:
      ScreenMouse(*static_cast<QMouseEvent*>(event), false);
      break;
    default:
      break;
  }
  return false;
}

void TFormOscillo::PaintFocusMark() {
  QPainter painter(Panel1);
  QPen pen(Qt::white, 1, Qt::DotLine);
  painter.setPen(pen);
  const QRect screen = PaintBox1->geometry();
  // drawRect's outline covers its right and bottom edges: one pixel less.
  painter.drawRect(screen.adjusted(-kMarkGap - 1, -kMarkGap - 1, kMarkGap, kMarkGap));
}

bool TFormOscillo::ScreenKey(const QKeyEvent& key) {
  const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
  // The context menu from the keyboard, at the screen's centre.
  if (key.key() == Qt::Key_Menu || (key.key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier)) {
    const QPoint centre = PaintBox1->rect().center();
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, centre, PaintBox1->mapToGlobal(centre));
    QCoreApplication::sendEvent(PaintBox1, &menu);
    return true;
  }
  if (CaptureKey(key)) return true;
  if (!Tools->Cursors().on) return false;
  if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier) return false;
  const bool shift = modifiers == Qt::ShiftModifier;
  const int step = shift ? DivisionColumns(PaintBox1->width()) : 1;
  switch (key.key()) {
    case Qt::Key_Left:
      Tools->StepActiveCursor(-step);
      return true;
    case Qt::Key_Right:
      Tools->StepActiveCursor(step);
      return true;
    case Qt::Key_Home:
      Tools->MoveActiveCursor(0);
      return true;
    case Qt::Key_End:
      Tools->MoveActiveCursor(Tools->LastColumn());
      return true;
    case Qt::Key_A:
      Tools->SetActiveCursor(MeasureCursor::A);
      return true;
    case Qt::Key_B:
      Tools->SetActiveCursor(MeasureCursor::B);
      return true;
    default:
      return false;
  }
}

void TFormOscillo::ScreenMouse(const QMouseEvent& mouse, bool press) {
  if (!Tools->Cursors().on) return;
  const int column = static_cast<int>(std::floor(mouse.position().x()));
  if (!press) {
    // A drag moves the cursor the press took.
    if (mouse.buttons() & Qt::LeftButton) Tools->MoveActiveCursor(column);
    return;
  }
  if (mouse.button() != Qt::LeftButton) return;
  // The nearer cursor follows the click; on a tie, the active one.
  const CursorsState& cursors = Tools->Cursors();
  const int toA = std::abs(column - cursors.columnA), toB = std::abs(column - cursors.columnB);
  const MeasureCursor nearer =
      toA == toB ? cursors.active : (toA < toB ? MeasureCursor::A : MeasureCursor::B);
  Tools->MoveCursor(nearer, column);
}

}  // namespace scope
