// The measuring cursors A and B on the real screen: their times against the
// time base, vernier and horizontal position, their values against the
// closed forms (currents through the probe), the mouse and the keys of the
// focused screen, the pixels they draw between the traces and the legends,
// the exports that carry them, and what the screen says with them on.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPainter>
#include <QRegion>
#include <QSignalBlocker>
#include <QSvgRenderer>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

#include "app/measures_window.h"
#include "app/screen_actions.h"
#include "app/teaching_actions.h"
#include "model/measure_text.h"
#include "scope/screen/screen_export.h"
#include "scope/screen/screen_look.h"
#include "scope/screen_readings.h"
#include "scope/teaching/cursor_layout.h"
#include "scope/teaching/screen_tools.h"
#include "support/closed_forms.h"
#include "test_main_window_driver.h"
#include "test_oscillo_fixture.h"
#include "widgets/accessibility.h"

namespace {

using closed_forms::ClosedFormCase;
using closed_forms::kCases;
using closed_forms::Values;
using model::CircuitKind;
using scope::Channel;
using scope::MeasureCursor;

// Sets the circuit and the controls of the real screen, places the two cursors, and compares what
// the screen reads, draws, exports and speaks with values worked out here. A change passes through
// ScreenTools, whose cursorsChanged signal leads to the repaint, the spoken notice and the label
// in the measurements window. Expected values come from the closed forms for the same case, or
// from a reading computed afresh from the state. The circuit, the scope settings and the curve
// tables are shared globals that several tests write to directly, so the order of choosing,
// setting and reading matters.
constexpr int kW = oscillo_test::kW;
// The rightmost column, 400 on a screen 401 wide. Cursors pushed beyond the right edge stop here.
constexpr int kLast = kW - 1;

double Of(const Values& v, Channel channel) { return closed_forms::ValueOf(v, channel); }

constexpr Channel kChannels[] = {Channel::E,  Channel::I,  Channel::RI, Channel::LI,
                                 Channel::I0, Channel::Uc, Channel::Uc0};

// Holds plain pointers into the base's form, looked up again for each test because each one gets a
// fresh window.
class MeasuringCursors : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    oscillo = form->Oscillo;
    screen = oscillo->PaintBox1;
    tools = oscillo->Tools;
    actions = form->findChild<app::ScreenActions*>();
    ASSERT_NE(actions, nullptr);
  }

  // The observers set by the tests capture their local variables by reference. Clearing the
  // observer here covers a test that an assertion stopped halfway, before the form is destroyed
  // and could still send events.
  void TearDown() override { widgets::SetAccessibilityObserver({}); }

  /// The circuit of a case, chosen by its button, with the case's inputs.
  void Choose(const ClosedFormCase& c) {
    // The button comes first, to select the kind of circuit in the window. The inputs are then
    // written straight into the shared circuit, past the edits.
    widgets::TRadioButton* button = c.kind == CircuitKind::RL   ? form->RadioButton_RL
                                    : c.kind == CircuitKind::RC ? form->RadioButton_RC
                                                                : form->RadioButton_RLC;
    button->click();
    closed_forms::SetInputs(model::Circuit, c);
  }

  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(screen, key, modifiers);
  }

  /// The screen image's pixels as shown.
  QImage Screen() const { return screen->Canvas().Image().convertToFormat(QImage::Format_RGB32); }

  scope::TFormOscillo* oscillo = nullptr;
  widgets::TPaintBox* screen = nullptr;
  scope::ScreenTools* tools = nullptr;
  app::ScreenActions* actions = nullptr;
};

// How the columns map to time: a time/division button, the vernier, the
// horizontal position and whether it is applied, and the probe.
struct Timing {
  const char* name;
  // Looked up with findChild, so this must be the object name of the button, not its caption.
  const char* timeButton;
  // A percentage of the calibrated time base: 100 leaves it as it is, 37 makes a column last 37 %
  // as long.
  int vernier;
  // Kept apart from the shift, because the bar holds its value while the box is unchecked and the
  // times must then ignore it.
  bool shiftApplied;
  int shift;
  const char* probeButton;
  // Volts shown per ampere: through a probe of 30, a current of 0.1 A reads 3 V.
  double probe;
};

const Timing kTimings[] = {
    {"calibrated_5ms", "Button_5ms", 100, false, 0, "RadButSondeCour_x30", 30},
    {"vernier_37", "Button_1ms", 37, false, 0, "RadButSondeCour_x10", 10},
    {"shift_kept_not_applied", "Button_2ms", 100, false, 75, "RadButSondeCour_x1", 1},
    {"shifted_with_vernier", "Button_500micro", 64, true, 60, "RadButSondeCour_x100", 100},
    {"long_span", "Button_01s", 100, true, 150, "RadButSondeCour_x50", 50},
};

struct Columns {
  int a, b;
};
// Both edges, two inner pairs, and one with B to the left of A. With the shifts of 60 and 150
// columns, some of them also fall before the closing of the switch.
constexpr Columns kColumns[] = {{0, kLast}, {57, 311}, {10, 200}, {kLast, 1}};

// Gives the time of the whole screen width. The names are compared as string_view, since comparing
// the char pointers would compare addresses.
double Duration(const char* button) {
  for (const oscillo_test::TimeButton& b : oscillo_test::kTimeButtons)
    if (std::string_view(b.name) == button) return b.duration;
  ADD_FAILURE() << button;
  return 0;
}

void ExpectValue(const std::optional<double>& got, const ClosedFormCase& c, Channel channel,
                 int column, int shift, double t) {
  // The column equal to the shift is the instant the switch closes, t = 0, and already has a value
  // for every channel.
  if (column >= shift) {
    ASSERT_TRUE(got.has_value());
    const double want = Of(c.at(c, t), channel);
    // The tolerance is relative above 1 and absolute below: 1e-8 for 10 V, 1e-9 for 0.02 A.
    EXPECT_NEAR(*got, want, 1e-9 * std::max(1.0, std::abs(want)));
    return;
  }
  // Before the switch closes: E is 0, the constant lines keep their values,
  // the screen draws no other trace there.
  if (channel == Channel::E) {
    // Compared as an optional, so a missing value fails as well as one that is not 0.
    EXPECT_EQ(got, std::optional<double>(0.0));
  } else if (channel == Channel::I0 || channel == Channel::Uc0) {
    ASSERT_TRUE(got.has_value());
    // These two lines are constant, so their value at t = 0 stands for the instants before it too.
    EXPECT_NEAR(*got, Of(c.at(c, 0), channel), 1e-12);
  } else {
    EXPECT_FALSE(got.has_value());
  }
}

TEST_F(MeasuringCursors, TimesAndValuesFollowTheTimeBaseAndTheClosedForms) {
  for (const Timing& timing : kTimings) {
    SCOPED_TRACE(timing.name);
    oscillo->findChild<widgets::TButton*>(QString::fromLatin1(timing.timeButton))->click();
    oscillo->ScrollBarVernierTemps->SetPosition(timing.vernier);
    // The box is checked while the shift is set and only then put as the case wants. This way the
    // case with a shift kept but not applied really has 75 in its bar.
    oscillo->CheckBox_PosiHori->SetChecked(true);
    oscillo->ScrollBar_PosiHori->SetPosition(timing.shift);
    oscillo->CheckBox_PosiHori->SetChecked(timing.shiftApplied);
    oscillo->findChild<widgets::TRadioButton*>(QString::fromLatin1(timing.probeButton))->click();
    // The expected times use the shift only where the box applies it.
    const int shift = timing.shiftApplied ? timing.shift : 0;
    const double duration = Duration(timing.timeButton);
    // The time of a column counted from the closing of the switch, negative to its left. At 500
    // µs/div, vernier 64 and shift 60, column 57 gives 64 * (57 - 60) * 0.005 / 40100, about -23.9
    // µs.
    const auto time = [&](int column) {
      return timing.vernier * (column - shift) * duration / (100.0 * kW);
    };
    for (const ClosedFormCase& c : kCases) {
      SCOPED_TRACE(c.name);
      Choose(c);
      for (const Columns& columns : kColumns) {
        // Placing the cursors also turns them on, so no separate call is needed before the
        // reading.
        tools->PlaceCursors(columns.a, columns.b);
        for (const Channel channel : kChannels) {
          SCOPED_TRACE(model::ChannelSymbol(channel));
          tools->ChooseChannel(channel);
          const scope::CursorReading reading = oscillo->ReadCursors();
          // Times must agree to within a few units in the last place, far closer than the 1e-9
          // allowed for the values.
          EXPECT_DOUBLE_EQ(reading.tA, time(columns.a));
          EXPECT_DOUBLE_EQ(reading.tB, time(columns.b));
          EXPECT_EQ(reading.channel, channel);
          EXPECT_EQ(reading.probe, timing.probe);
          ExpectValue(reading.valueA, c, channel, columns.a, shift, time(columns.a));
          ExpectValue(reading.valueB, c, channel, columns.b, shift, time(columns.b));
        }
      }
    }
  }
}

TEST_F(MeasuringCursors, ReadOutWritesTimesDifferenceFrequencyAndTheCurrentThroughTheProbe) {
  // The default RC at 5 ms/div, probe x30: uc and i at a quarter and three
  // quarters of the screen.
  const ClosedFormCase& rc = kCases[2];
  // The case is picked by its place in a shared table, so its kind is checked in case the table's
  // order changes.
  ASSERT_EQ(rc.kind, CircuitKind::RC);
  Choose(rc);
  tools->PlaceCursors(100, 300);
  // About 12.47 ms and 37.41 ms. The interval is 24.94 ms, so the frequency line shows 40.1 Hz.
  const double tA = 100 * 0.05 / kW, tB = 300 * 0.05 / kW;
  // The same formatter as the program's, so this test is about which values stand on which line,
  // not about how a number is written.
  const auto text = [](double value, model::MeasureUnit unit) {
    return QString::fromStdString(model::MeasureText(value, unit));
  };
  using model::MeasureUnit;
  struct Expected {
    Channel channel;
    std::vector<QString> lines;
  };
  const Values a = rc.at(rc, tA), b = rc.at(rc, tB);
  // The seven lines stand in the order of the read-out. A current is followed in brackets by the
  // voltage the probe gives for it, here 30 times the current.
  const Expected rows[] = {
      {Channel::Uc,
       {"tA = " + text(tA, MeasureUnit::Second), "tB = " + text(tB, MeasureUnit::Second),
        "Δt = " + text(tB - tA, MeasureUnit::Second),
        "1/Δt = " + text(1 / (tB - tA), MeasureUnit::Hertz),
        "uc(A) = " + text(a.uc, MeasureUnit::Volt), "uc(B) = " + text(b.uc, MeasureUnit::Volt),
        "Δuc = " + text(b.uc - a.uc, MeasureUnit::Volt)}},
      {Channel::I,
       {"tA = " + text(tA, MeasureUnit::Second), "tB = " + text(tB, MeasureUnit::Second),
        "Δt = " + text(tB - tA, MeasureUnit::Second),
        "1/Δt = " + text(1 / (tB - tA), MeasureUnit::Hertz),
        "i(A) = " + text(a.i, MeasureUnit::Ampere) + " (" + text(30 * a.i, MeasureUnit::Volt) + ")",
        "i(B) = " + text(b.i, MeasureUnit::Ampere) + " (" + text(30 * b.i, MeasureUnit::Volt) + ")",
        "Δi = " + text(b.i - a.i, MeasureUnit::Ampere) + " (" +
            text(30 * (b.i - a.i), MeasureUnit::Volt) + ")"}},
  };
  for (const Expected& row : rows) {
    SCOPED_TRACE(model::ChannelSymbol(row.channel));
    tools->ChooseChannel(row.channel);
    const QStringList lines = oscillo->CursorReadoutText().split(u'\n');
    // A fatal check, because the loop below indexes the expected lines by the number of lines
    // found.
    ASSERT_EQ(lines.size(), qsizetype(row.lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], row.lines[std::size_t(i)]);
  }
  // Both on one column: no frequency, and a zero difference.
  tools->PlaceCursors(120, 120);
  // The current is still the measured channel from the last row above, which is why the difference
  // line is that of i. Index 3 is the frequency, where dividing by a zero interval has to be
  // avoided, and 6 the difference.
  const QStringList same = oscillo->CursorReadoutText().split(u'\n');
  EXPECT_EQ(same[3], QStringLiteral("1/Δt = sans valeur"));
  EXPECT_TRUE(same[6].startsWith(QStringLiteral("Δi = 0 A")));
}

// At the switch of the RLC from rest the closed forms give uc and i as a
// few 1E-15: the read-out writes them 0, as the circuit has them.
TEST_F(MeasuringCursors, RoundingNoiseReadsZero) {
  const ClosedFormCase& rlc = kCases[4];
  ASSERT_EQ(rlc.kind, CircuitKind::RLC);
  // The noise appears when the true values are 0, so the case must start with an uncharged
  // capacitor.
  ASSERT_EQ(rlc.uc0, 0);
  Choose(rlc);
  // Column 0 without a shift is t = 0, the instant of the switch.
  tools->PlaceCursors(0, 0);
  const std::pair<Channel, QString> rows[] = {{Channel::Uc, QStringLiteral("uc(A) = 0 V")},
                                              {Channel::I, QStringLiteral("i(A) = 0 A (0 V)")},
                                              {Channel::RI, QStringLiteral("Ri(A) = 0 V")}};
  for (const auto& [channel, line] : rows) {
    tools->ChooseChannel(channel);
    const QStringList lines = oscillo->CursorReadoutText().split(u'\n');
    // Checked before index 4, the line with the value at A, is read.
    ASSERT_EQ(lines.size(), scope::kReadoutLines);
    EXPECT_EQ(lines[4], line);
  }
}

TEST_F(MeasuringCursors, MeasuredChannelDefaultsToTheCurrentInRLAndUcElsewhere) {
  const std::pair<widgets::TRadioButton*, Channel> rows[] = {
      {form->RadioButton_RL, Channel::I},
      {form->RadioButton_RC, Channel::Uc},
      {form->RadioButton_RLC, Channel::Uc},
  };
  // Nothing has been chosen yet, so the channel must follow each change of circuit.
  for (const auto& [button, channel] : rows) {
    button->click();
    EXPECT_EQ(tools->MeasuredChannel(oscillo->SelectedCircuit()), channel);
  }
  // A choice made by hand wins over the default of the circuit, and an empty choice below gives
  // the default back.
  tools->ChooseChannel(Channel::RI);
  EXPECT_EQ(tools->MeasuredChannel(CircuitKind::RL), Channel::RI);
  tools->ChooseChannel(std::nullopt);
  EXPECT_EQ(tools->MeasuredChannel(CircuitKind::RL), Channel::I);
}

TEST_F(MeasuringCursors, PlacingByTimesTakesTheNearestColumnsAndTurnsThemOn) {
  // Records B's column at each signal. A single entry holding the final column shows that both
  // cursors were set before one common signal.
  std::vector<int> moves;
  QObject::connect(tools, &scope::ScreenTools::cursorsChanged,
                   [&] { moves.push_back(tools->Cursors().columnB); });
  // 5 ms/div: a column is 0.05 / 401 s.
  const double column = 0.05 / kW;
  // 123.4 columns is nearest to column 123.
  oscillo->PlaceCursorsAtTimes(0, 123.4 * column);
  EXPECT_TRUE(tools->Cursors().on);
  EXPECT_EQ(tools->Cursors().columnA, 0);
  EXPECT_EQ(tools->Cursors().columnB, 123);
  EXPECT_EQ(moves, std::vector<int>{123});
  EXPECT_TRUE(actions->measureCursors->isChecked());
  // Beyond the screen they stop at its edges.
  oscillo->PlaceCursorsAtTimes(-1, 1);
  // At 5 ms/div one second would be column 8020, far past the last one, and -1 s lies left of
  // column 0.
  EXPECT_EQ(tools->Cursors().columnA, 0);
  EXPECT_EQ(tools->Cursors().columnB, kLast);
}

struct KeyStep {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  int a, b;  // the columns after the key
  MeasureCursor active;
};

TEST_F(MeasuringCursors, KeysOfTheFocusedScreenMoveTheActiveCursor) {
  actions->focusScreen->trigger();
  ASSERT_TRUE(screen->hasFocus());
  // With the cursors off the keys do nothing.
  const scope::CursorsState off = tools->Cursors();
  Press(Qt::Key_Right);
  EXPECT_EQ(tools->Cursors().columnA, off.columnA);
  actions->measureCursors->trigger();
  tools->PlaceCursors(100, 300);
  // A whole division is 401 / 10, cut down to 40 columns. Shift with an arrow moves by that much.
  const int division = kW / 10;
  // The steps form one sequence, each starting where the one before ended: A goes 100, 101, 141,
  // 140, then 0. B later goes from 300 to 260 and to the right end.
  const KeyStep steps[] = {
      {"Right", Qt::Key_Right, Qt::NoModifier, 101, 300, MeasureCursor::A},
      {"Shift+Right", Qt::Key_Right, Qt::ShiftModifier, 101 + division, 300, MeasureCursor::A},
      {"Left", Qt::Key_Left, Qt::NoModifier, 100 + division, 300, MeasureCursor::A},
      {"Home", Qt::Key_Home, Qt::NoModifier, 0, 300, MeasureCursor::A},
      {"Left at the left end", Qt::Key_Left, Qt::NoModifier, 0, 300, MeasureCursor::A},
      {"B", Qt::Key_B, Qt::NoModifier, 0, 300, MeasureCursor::B},
      {"Shift+Left", Qt::Key_Left, Qt::ShiftModifier, 0, 300 - division, MeasureCursor::B},
      {"End", Qt::Key_End, Qt::NoModifier, 0, kLast, MeasureCursor::B},
      {"Shift+Right at the right end", Qt::Key_Right, Qt::ShiftModifier, 0, kLast,
       MeasureCursor::B},
      {"A", Qt::Key_A, Qt::NoModifier, 0, kLast, MeasureCursor::A},
      {"End for A", Qt::Key_End, Qt::NoModifier, kLast, kLast, MeasureCursor::A},
  };
  for (const KeyStep& step : steps) {
    SCOPED_TRACE(step.name);
    const std::uint64_t before = oscillo->RepaintCount();
    const scope::CursorsState was = tools->Cursors();
    Press(step.key, step.modifiers);
    EXPECT_EQ(tools->Cursors().columnA, step.a);
    EXPECT_EQ(tools->Cursors().columnB, step.b);
    EXPECT_EQ(tools->Cursors().active, step.active);
    // Keys pressed against an edge leave the state as it was, and must then cost no repaint at
    // all.
    const bool changed =
        was.columnA != step.a || was.columnB != step.b || was.active != step.active;
    EXPECT_EQ(oscillo->RepaintCount() - before, changed ? 1u : 0u) << "one repaint a change";
  }
}

struct MouseCase {
  const char* name;
  int press;
  // The positions the mouse passes through while the button is held. An empty list is a plain
  // click.
  std::vector<int> drag;
  int a, b;
  MeasureCursor active;
};

TEST_F(MeasuringCursors, ClickMovesTheNearerCursorAndADragCarriesIt) {
  // With A at 100 and B at 300 the halfway point is 200: a press at 130 takes A, one at 250 takes
  // B. Once taken, a cursor stays in hand, so A can be carried past B to 350 without a swap.
  const MouseCase cases[] = {
      {"near A", 130, {}, 130, 300, MeasureCursor::A},
      {"near B", 250, {}, 100, 250, MeasureCursor::B},
      {"drag B to the right end", 290, {320, 360, kW + 30}, 100, kLast, MeasureCursor::B},
      {"drag A past B", 90, {200, 350}, 350, 300, MeasureCursor::A},
  };
  actions->measureCursors->trigger();
  for (const MouseCase& c : cases) {
    SCOPED_TRACE(c.name);
    tools->PlaceCursors(100, 300);
    // Both columns and the active cursor are put back, so that a press near B has to change the
    // active one.
    tools->SetActiveCursor(MeasureCursor::A);
    QTest::mousePress(screen, Qt::LeftButton, {}, QPoint(c.press, 150));
    for (const int x : c.drag) {
      // Built by hand so that it carries the left button as held down, which tells a drag from a
      // plain move.
      QMouseEvent move(QEvent::MouseMove, QPointF(x, 150), screen->mapToGlobal(QPointF(x, 150)),
                       Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(screen, &move);
    }
    // After a drag the button is released at 200, away from the last move. The cursor must stay
    // where the last move left it.
    QTest::mouseRelease(screen, Qt::LeftButton, {}, QPoint(c.drag.empty() ? c.press : 200, 150));
    EXPECT_EQ(tools->Cursors().columnA, c.a);
    EXPECT_EQ(tools->Cursors().columnB, c.b);
    EXPECT_EQ(tools->Cursors().active, c.active);
    EXPECT_TRUE(screen->hasFocus()) << "the click focuses the screen";
  }
  // A right click leaves them where they are (it opens the menu).
  tools->PlaceCursors(100, 300);
  // 120 is close enough to A at 100 that a press taken for a left one would move it.
  QMouseEvent right(QEvent::MouseButtonPress, QPointF(120, 150),
                    screen->mapToGlobal(QPointF(120, 150)), Qt::RightButton, Qt::RightButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(screen, &right);
  EXPECT_EQ(tools->Cursors().columnA, 100);
}

TEST_F(MeasuringCursors, LinesAreDashedInTheirOwnColourOverTheTracesAndUnderTheLegends) {
  // All the traces are shown, so that the cursor lines have something to cross.
  for (widgets::TCheckBox* box : oscillo->ChannelBoxes()) box->SetChecked(true);
  const QImage off = Screen();
  // Cursor A under the volts legend (at x = 10), B in the open.
  tools->PlaceCursors(12, 231);
  const QImage on = Screen();
  const QRgb yellow = scope::MeasureCursorColour().rgb();
  const scope::ScreenLook look = scope::ScreenColours();
  // If a trace or a text had the cursors' colour, the pixel checks below could not tell a dash
  // from it.
  for (const QColor& trace : look.traces) EXPECT_NE(trace.rgb(), yellow);
  EXPECT_NE(look.cursor.rgb(), yellow);
  EXPECT_NE(look.graticule.rgb(), yellow);
  EXPECT_NE(look.legendText.rgb(), yellow);
  // The rows under the read-out are left out further down, because its box covers the lines there.
  const QRect readout = oscillo->Overlay().readout;
  const QFontMetrics metrics(screen->CanvasFont());
  const auto box = [&](QPoint at, const QString& text) {
    return QRect(at, QSize(metrics.horizontalAdvance(text), metrics.height()));
  };
  // The two legends as rectangles measured with the screen's own font, from their top left
  // corners.
  const QRegion legend =
      QRegion(box(scope::Scope.Position_TexteVolts, scope::Scope.Texte_VoltsDiv))
          .united(box(scope::Scope.Position_TexteTemps, scope::Scope.Texte_TempsDiv));
  // The top rows hold the cursors' labels, so the dashes are checked from one text height plus two
  // rows down.
  const int labelRows = metrics.height() + 2;
  for (const int column : {12, 231}) {
    SCOPED_TRACE(column);
    for (int y = labelRows; y < oscillo_test::kH; ++y) {
      if (readout.contains(column, y)) continue;
      if (legend.contains(QPoint(column, y))) {
        // The legends are drawn last: their pixels stay.
        EXPECT_EQ(on.pixel(column, y), off.pixel(column, y)) << y;
        continue;
      }
      // The dashes are counted from row 0 of the screen. Between them the picture without cursors
      // must show through unchanged, traces included.
      const bool dash = y % scope::kDashPeriod < scope::kDashLength;
      if (dash)
        EXPECT_EQ(on.pixel(column, y), yellow) << y;
      else
        EXPECT_EQ(on.pixel(column, y), off.pixel(column, y)) << y;
    }
  }
  // Off again, the picture is today's.
  tools->SetCursorsOn(false);
  // The whole picture is compared, so labels and read-out must be gone as well as the lines.
  EXPECT_EQ(Screen(), off);
}

TEST_F(MeasuringCursors, ReadOutSitsWhereItCoversTheFewestTracePixels) {
  // uc rises into the top right; the read-out avoids it.
  oscillo->CheckBox_Uc->SetChecked(true);
  tools->PlaceCursors(100, 300);
  const QRect box = oscillo->Overlay().readout;
  // Counts the columns in which the uc trace runs through the rectangle. The column is used
  // directly as the table's index, which holds because no horizontal shift is applied. QRect's
  // right and bottom are inside the rectangle, hence the <= signs.
  const auto covered = [&](const QRect& r) {
    int count = 0;
    for (int x = r.left(); x <= r.right(); ++x) {
      const int row = model::Curves.Courbe_Uc[x];
      if (row >= r.top() && row <= r.bottom()) ++count;
    }
    return count;
  };
  EXPECT_EQ(covered(box), 0);
  EXPECT_TRUE(QRect(0, 0, kW, oscillo_test::kH).contains(box));
  // Whatever the traces, the read-out never covers the legends.
  const QPoint volts = scope::Scope.Position_TexteVolts;
  // The box must end above the top of the volts legend.
  EXPECT_LT(box.bottom(), volts.y());
}

TEST_F(MeasuringCursors, CopiedSavedAndSvgPicturesShowTheCursors) {
  QApplication::clipboard()->clear();
  // The four exports are taken before the cursors are placed, to serve as the references for what
  // must and must not change.
  const QImage off = scope::SavedPicture(*oscillo, 2, false);
  const QByteArray svgOff = scope::SvgBytes(scope::SceneOf(*oscillo), scope::ScreenColours());
  const QByteArray csvOff = actions->CurvesCsv();
  const QString coefficientsOff = actions->CoefficientsText();
  tools->PlaceCursors(100, 300);
  const QRgb yellow = scope::MeasureCursorColour().rgb();
  // Copied: the screen's own pixels, cursors included.
  actions->copyScreen->trigger();
  const QImage copied = QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(copied, Screen());
  // Subtracting the remainder goes back to a multiple of the period, the first row of a dash,
  // whatever the period is.
  EXPECT_EQ(copied.pixel(300, 100 - 100 % scope::kDashPeriod), yellow);
  // At scale 2 each cursor column is two device columns of yellow dashes.
  const QImage twice =
      scope::SavedPicture(*oscillo, 2, false).convertToFormat(QImage::Format_RGB32);
  // The cursors must not enlarge the picture.
  ASSERT_EQ(twice.size(), off.size());
  // Column 100 becomes device columns 200 and 201, column 300 becomes 600 and 601, and screen row
  // 113 is read at row 226.
  for (const int column : {100, 300})
    for (const int dx : {0, 1}) EXPECT_EQ(twice.pixel(2 * column + dx, 2 * 113), yellow) << column;
  // On paper, the dark gold of the paper look.
  const QImage paper = scope::SavedPicture(*oscillo, 1, true).convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(paper.pixel(100, 113), scope::PaperColours().measure.rgb());
  // SVG: drawn back, the cursors are there.
  const QByteArray svg = scope::SvgBytes(scope::SceneOf(*oscillo), scope::ScreenColours());
  EXPECT_NE(svg, svgOff);
  // The file is drawn back and a pixel looked at, because comparing bytes shows that something
  // changed but not that the cursors are visible.
  QSvgRenderer renderer(svg);
  ASSERT_TRUE(renderer.isValid());
  QImage drawn(kW, oscillo_test::kH, QImage::Format_RGB32);
  // A new QImage has undefined pixels, so it is filled before the drawing.
  drawn.fill(Qt::black);
  QPainter painter(&drawn);
  renderer.render(&painter);
  painter.end();
  EXPECT_EQ(drawn.pixel(300, 113), yellow);
  // The curves file and the coefficients do not change.
  EXPECT_EQ(actions->CurvesCsv(), csvOff);
  EXPECT_EQ(actions->CoefficientsText(), coefficientsOff);
}

TEST_F(MeasuringCursors, DescriptionAddsTheReadOutAndChangesAreAnnounced) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(screen);
  ASSERT_NE(face, nullptr);
  // The description without cursors: the read-out has to be added after it, and it must come back
  // unchanged in the end.
  const QString today = face->text(QAccessible::Description);
  EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Écran de l'oscilloscope"));
  std::vector<QAccessible::Event> told;
  // Events of other controls are left out, since turning the cursors on also changes the menu's
  // action.
  widgets::SetAccessibilityObserver([&](QObject* control, QAccessible::Event event) {
    if (control == screen) told.push_back(event);
  });
  tools->PlaceCursors(100, 300);
  const QString on = face->text(QAccessible::Description);
  EXPECT_TRUE(on.startsWith(today)) << on.toStdString();
  QString expected = today + QStringLiteral(" Curseurs de mesure, curseur actif A :");
  for (const QString& line : oscillo->CursorReadoutText().split(u'\n'))
    expected += ' ' + line + ';';
  // Each line was added with a semicolon after it; the last one is replaced by the full stop.
  expected.chop(1);
  expected += '.';
  EXPECT_EQ(on, expected);
  // Turning on and placing two cursors is one change, so it is told once.
  EXPECT_EQ(told.size(), 1u);
  // A cursor step is spoken as a change of the description.
  actions->focusScreen->trigger();
  // Moving the focus may have sent events of its own, which must not be counted with those of the
  // step.
  told.clear();
  Press(Qt::Key_Right);
  EXPECT_EQ(told, std::vector<QAccessible::Event>{QAccessible::DescriptionChanged});
  EXPECT_NE(face->text(QAccessible::Description), on);
  // Off: today's description again.
  tools->SetCursorsOn(false);
  EXPECT_EQ(face->text(QAccessible::Description), today);
  EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Écran de l'oscilloscope"));
}

TEST_F(MeasuringCursors, EachChangeIsSpokenAtOnce) {
  // Someone listens: each notification shown is what a screen reader speaks.
  QStringList said;
  widgets::SetAccessibilityObserver([&](QObject* control, QAccessible::Event event) {
    // A notice is recognised by the event for an object being shown; the other events are of no
    // interest here.
    if (event != QAccessible::ObjectShow) return;
    QAccessibleInterface* notice = QAccessible::queryAccessibleInterface(control);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->role(), QAccessible::Notification);
    said << notice->text(QAccessible::Name);
  });
  actions->focusScreen->trigger();
  // Read anew at each call, so the expected text is built from the read-out as it stands after the
  // step.
  const auto lines = [&] { return oscillo->CursorReadoutText().split(u'\n'); };
  const auto join = [](const QStringList& all, std::initializer_list<int> which) {
    QStringList picked;
    for (const int i : which) picked << all[i];
    return picked.join(QStringLiteral(" ; "));
  };
  struct Step {
    const char* name;
    std::function<void()> act;
    // A function instead of a text, because the lines it quotes do not exist until the step has
    // been done.
    std::function<QString()> expected;
  };
  // Indexes into the read-out: 0 and 1 are the times of A and B, 2 the interval, 3 the frequency,
  // 4 and 5 the values at A and B, 6 their difference.
  const Step steps[] = {
      {"on", [&] { actions->measureCursors->trigger(); },
       [&] {
         return QStringLiteral("Curseurs de mesure, curseur actif A : ") +
                join(lines(), {0, 1, 2, 3, 4, 5, 6});
       }},
      // A step says the moved cursor's time and value, and Δt.
      {"Right", [&] { Press(Qt::Key_Right); },
       [&] {
         return join(lines(), {0, 4, 2});
       }},
      {"B", [&] { Press(Qt::Key_B); },
       [&] {
         return QStringLiteral("Curseur B actif : ") + join(lines(), {1, 5});
       }},
      {"End", [&] { Press(Qt::Key_End); },
       [&] {
         return join(lines(), {1, 5, 2});
       }},
      {"off", [&] { actions->measureCursors->trigger(); },
       [] { return QStringLiteral("Curseurs de mesure masqués"); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    said.clear();
    step.act();
    // The whole list is compared, so a second notice for the same change would fail.
    EXPECT_EQ(said, QStringList{step.expected()});
  }
  // A key that changes nothing says nothing; nobody listening, nothing said.
  said.clear();
  // The last step turned the cursors off, so this key has nothing to move.
  Press(Qt::Key_Right);
  widgets::SetAccessibilityObserver({});
  // This does change the cursors, but with the observer removed no notice may be made.
  tools->PlaceCursors(5, 6);
  EXPECT_TRUE(said.isEmpty()) << said.join(u'|').toStdString();
}

// The read-out as the state gives it, computed here from the circuit, the
// time base and the cursors as the test set them.
scope::ReadoutLines ReadoutOfState(const scope::CursorsState& cursors, Channel channel) {
  scope::ScreenReadings readings;
  // Fills a new set of readings from its arguments, so nothing the screen has kept from an earlier
  // paint can slip into the expected text. The timing, probe and kind are those of the window at
  // start, so the test must leave them alone.
  scope::ReadScreen(
      scope::ReadingInputs{
          .exact = model::WithExactCoefficients(model::Circuit),
          .kind = CircuitKind::RC,
          .timing = {.Duree_Ecran = 0.05, .vernierTemps = 100, .width = kW, .shift = 0},
          .probe = 30,
          .cursors = cursors,
          .measured = channel},
      readings);
  return readings.cursors.value().lines;
}

TEST_F(MeasuringCursors, NoticeDescriptionAndMesuresTakeTheReadingOfTheStateInEitherOrder) {
  QStringList said;
  widgets::SetAccessibilityObserver([&](QObject* control, QAccessible::Event event) {
    if (event != QAccessible::ObjectShow) return;
    said << QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
  });
  // Opened before the steps, so that its label exists and must follow every one of them.
  actions->measures->trigger();
  auto* mesures = actions->Measures()->findChild<QLabel*>(QStringLiteral("CursorsReadout"));
  ASSERT_NE(mesures, nullptr);
  actions->focusScreen->trigger();
  using L = scope::ReadoutLine;
  struct Step {
    const char* name;
    std::function<void()> act;
    QString lead;  // what the notice says before the lines
    std::vector<L> spoken;
  };
  // The full read-out in the order shown, used for the description, the label and the first
  // notice.
  const std::vector<L> all = {L::kTimeA,  L::kTimeB,  L::kInterval,  L::kFrequency,
                              L::kValueA, L::kValueB, L::kDifference};
  const Step steps[] = {
      {"on", [&] { tools->PlaceCursors(100, 300); },
       QStringLiteral("Curseurs de mesure, curseur actif A : "), all},
      {"Right", [&] { Press(Qt::Key_Right); }, {}, {L::kTimeA, L::kValueA, L::kInterval}},
      {"B",
       [&] { Press(Qt::Key_B); },
       QStringLiteral("Curseur B actif : "),
       {L::kTimeB, L::kValueB}},
      {"Shift+Left",
       [&] { Press(Qt::Key_Left, Qt::ShiftModifier); },
       {},
       {L::kTimeB, L::kValueB, L::kInterval}},
  };
  // The same lines are joined in three ways: with " ; " in the notice, "; " in the description and
  // line breaks in the label.
  const auto joined = [](const scope::ReadoutLines& lines, const std::vector<L>& which,
                         const QString& separator) {
    QStringList picked;
    for (const L line : which) picked << lines[std::size_t(line)];
    return picked.join(separator);
  };
  const auto described = [&](const scope::ReadoutLines& lines, MeasureCursor active) {
    return QStringLiteral(" Curseurs de mesure, curseur actif ") + scope::CursorLabel(active) +
           QStringLiteral(" : ") + joined(lines, all, QStringLiteral("; ")) + '.';
  };
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(screen);
  for (const bool listenerFirst : {false, true}) {
    SCOPED_TRACE(listenerFirst ? "read before the repaint" : "read after the repaint");
    // Both passes begin with the cursors off and A active, so the same steps must give the same
    // texts.
    tools->SetCursorsOn(false);
    tools->SetActiveCursor(MeasureCursor::A);
    for (const Step& step : steps) {
      SCOPED_TRACE(step.name);
      said.clear();
      QString description, readout;
      const auto read = [&] {
        description = face->text(QAccessible::Description);
        readout = oscillo->CursorReadoutText();
      };
      if (listenerFirst) {
        // The change made unheard, then read as a listener connected before
        // the screen's own would read it: nothing is drawn yet.
        const std::uint64_t drawn = oscillo->RepaintCount();
        {
          // Blocks the signals of the tools while the step is made: the state changes but neither
          // the screen nor the other listeners hear of it.
          const QSignalBlocker quiet(tools);
          step.act();
        }
        read();
        // Reading alone must neither repaint nor depend on a repaint having been done.
        EXPECT_EQ(oscillo->RepaintCount(), drawn);
        // The signal held back is sent now, so the notice and the label, checked below, are
        // brought up to date.
        emit tools->cursorsChanged();
      } else {
        // Qt calls slots in the order they were connected, so this one runs after those already
        // there, the screen's repaint among them.
        const QMetaObject::Connection after =
            QObject::connect(tools, &scope::ScreenTools::cursorsChanged, read);
        step.act();
        // The slot refers to variables of this pass of the loop, so it must be gone before they
        // are.
        QObject::disconnect(after);
      }
      const scope::ReadoutLines lines = ReadoutOfState(tools->Cursors(), Channel::Uc);
      EXPECT_EQ(said, QStringList{step.lead + joined(lines, step.spoken, QStringLiteral(" ; "))});
      EXPECT_TRUE(description.endsWith(described(lines, tools->Cursors().active)))
          << description.toStdString();
      EXPECT_EQ(readout, joined(lines, all, QStringLiteral("\n")));
      EXPECT_EQ(mesures->text(), joined(lines, all, QStringLiteral("\n")));
    }
  }
  // The whole read-out stays one key away: the screen's shortcut, on the
  // focused screen, says its description again.
  said.clear();
  // The screen already has the focus, so the trigger moves nothing and has the description spoken
  // instead. B is active, as the last steps left it.
  actions->focusScreen->trigger();
  ASSERT_TRUE(screen->hasFocus());
  const scope::ReadoutLines lines = ReadoutOfState(tools->Cursors(), Channel::Uc);
  EXPECT_EQ(said, QStringList{face->text(QAccessible::Description)});
  EXPECT_TRUE(said.value(0).endsWith(described(lines, MeasureCursor::B)));
}

TEST_F(MeasuringCursors, CursorsChannelAndAidsRedrawFromTheTablesHeld) {
  tools->PlaceCursors(100, 300);
  actions->focusScreen->trigger();
  // A mark in a table stays while nothing changes the curves.
  const std::int32_t tabulated = model::Curves.Courbe_Uc[7];
  // Meant to differ from any row the curve would give at this entry, so that a new tabulation is
  // sure to wipe it out.
  constexpr std::int32_t kMark = -12345;
  // Written straight into the shared table: a redraw that computed the curves again would
  // overwrite it.
  model::Curves.Courbe_Uc[7] = kMark;
  const struct {
    const char* name;
    std::function<void()> act;
  } redraws[] = {
      {"step", [&] { Press(Qt::Key_Right); }},
      {"switch", [&] { Press(Qt::Key_B); }},
      {"measured channel", [&] { tools->ChooseChannel(Channel::RI); }},
      {"aid", [&] { form->findChild<app::TeachingActions*>()->aidItems[0]->trigger(); }},
      {"placed", [&] { oscillo->PlaceCursorsAtTimes(0.001, 0.002); }},
  };
  for (const auto& redraw : redraws) {
    SCOPED_TRACE(redraw.name);
    const std::uint64_t before = oscillo->RepaintCount();
    redraw.act();
    // Exactly one repaint, so the mark below was kept by a redraw that did take place.
    EXPECT_EQ(oscillo->RepaintCount(), before + 1);
    EXPECT_EQ(model::Curves.Courbe_Uc[7], kMark);
  }
  // A change of the curves tabulates them again.
  oscillo->ScrollBar_PosiVertic->SetPosition(oscillo->ScrollBar_PosiVertic->Position() + 1);
  EXPECT_NE(model::Curves.Courbe_Uc[7], kMark);
  // Moving the bar back by the same step must give the first value again, which also removes the
  // mark from the shared table.
  oscillo->ScrollBar_PosiVertic->SetPosition(oscillo->ScrollBar_PosiVertic->Position() - 1);
  EXPECT_EQ(model::Curves.Courbe_Uc[7], tabulated);
}

TEST_F(MeasuringCursors, AStepLaysOutOnlyTheLinesItChangesAndARepaintNone) {
  // Every text the screen writes at once: legends, tracking, the cursors'
  // labels and read-out, three references' key and the aids' marks.
  oscillo->CheckBox_On->SetChecked(true);
  // Kept so that the circuit can be put back after the three references have been made with other
  // resistances.
  const double R = model::Circuit.Valeur_R;
  for (const double factor : {0.5, 2.0, 4.0}) {
    model::Circuit.Valeur_R = R * factor;
    // Writing the resistance directly leaves the derived coefficients at their old values, so they
    // are computed again before the reference is kept, and once more after R is restored.
    model::RecomputeCoefficients(model::Circuit);
    oscillo->KeepReference();
  }
  model::Circuit.Valeur_R = R;
  model::RecomputeCoefficients(model::Circuit);
  oscillo->Aids = {true, true, true, true, true};
  tools->PlaceCursors(100, 300);
  actions->focusScreen->trigger();
  const widgets::TCanvas& canvas = screen->Canvas();
  // Counted once everything has been drawn with the cursors in place, so that later differences
  // come from the steps alone.
  const std::uint64_t laidOut = canvas.TextLayouts();
  oscillo->OnPaint();
  EXPECT_EQ(canvas.TextLayouts(), laidOut) << "a repaint writes what it wrote";
  // A's step changes tA, Δt, 1/Δt, uc(A) and Δuc; tB and uc(B) stay.
  Press(Qt::Key_Right);
  // Five of the seven read-out lines belong to A or to the interval. Any other text laid out again
  // would raise the count further.
  EXPECT_EQ(canvas.TextLayouts(), laidOut + 5);
  // Back again, the lines of the column before are still laid out.
  Press(Qt::Key_Left);
  // Going back needs nothing new, so the layouts of the previous texts must outlive at least one
  // change.
  EXPECT_EQ(canvas.TextLayouts(), laidOut + 5);
}

TEST_F(MeasuringCursors, MeasurementsWindowRepeatsTheReadOutWhileTheCursorsAreOn) {
  actions->measures->trigger();
  app::MeasuresWindow* window = actions->Measures();
  ASSERT_NE(window, nullptr);
  auto* readout = window->findChild<QLabel*>(QStringLiteral("CursorsReadout"));
  ASSERT_NE(readout, nullptr);
  // isVisibleTo asks whether the label itself is hidden within the window, whatever the state of
  // the window on the desktop.
  EXPECT_FALSE(readout->isVisibleTo(window)) << "off at start";
  tools->PlaceCursors(100, 300);
  EXPECT_TRUE(readout->isVisibleTo(window));
  EXPECT_EQ(readout->text(), oscillo->CursorReadoutText());
  EXPECT_EQ(readout->text().split(u'\n').size(), scope::kReadoutLines);
  // A is the active cursor at start, so it is the one moved: 150 * 0.05 / 401 is about 18.7 ms.
  tools->MoveActiveCursor(150);
  EXPECT_EQ(readout->text(), oscillo->CursorReadoutText());
  EXPECT_TRUE(readout->text().startsWith(
      QStringLiteral("tA = ") +
      QString::fromStdString(model::MeasureText(150 * 0.05 / kW, model::MeasureUnit::Second))));
  // The label must be hidden again, not left showing the last reading.
  tools->SetCursorsOn(false);
  EXPECT_FALSE(readout->isVisibleTo(window));
}

}  // namespace
