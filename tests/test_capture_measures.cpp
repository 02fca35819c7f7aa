// "Mesures" while a capture is open: the column "Capture" read from the
// capture's samples by the screen's rules, the fit's rows beside the
// theory, what the fit gives of the circuit with "Appliquer au circuit"
// through the controls; and the "Capture" window's channel and step.
#include <QAccessible>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <cmath>
#include <random>
#include <string>

#include "app/capture_actions.h"
#include "app/capture_window.h"
#include "app/measures_window.h"
#include "app/screen_actions.h"
#include "model/capture.h"
#include "model/circuit_state.h"
#include "scope/form_oscillo.h"
#include "scope/oscillo_state.h"
#include "scope/screen_readings.h"
#include "scope/teaching/screen_capture.h"
#include "support/capture_files.h"
#include "test_main_window_driver.h"

namespace {

using app::MeasuresWindow;
using driver::ClickButton;
using driver::ClickIndicator;

// Runs the main window and "Mesures" against made-up captures whose formula and parameters the
// test knows, so a cell can be checked against a number and not only against itself. A test
// usually opens the measures window first and then shows a capture, which proves that an open
// table follows the change. The bytes go through the capture reader, then to the oscilloscope's
// one ScreenCapture, whose samples and fit feed the table, the screen's description and the
// "Capture" window. The choice of a component's unit is tested apart, by values alone, and then
// again through the apply buttons and the circuit's controls.
class CaptureMeasures : public MainWindowTest {
 protected:
  scope::ScreenCapture& Capture() { return *form->Oscillo->Capture; }

  // Shows the capture read from these bytes.
  void Show(const QByteArray& bytes, const char* name = "charge.txt") {
    // The bytes go through the real reader, so the channels and the name are those a file would
    // give. A failed ASSERT leaves this helper only: the test that called it goes on, with no new
    // capture shown.
    model::Capture capture = capture_files::ReadCapture(bytes, name);
    ASSERT_FALSE(capture.channels.empty());
    Capture().Show(std::move(capture));
  }
  // The start circuit's uc as a bench would have captured it.
  void ShowStartCircuit() {
    // Takes τ and E from the live circuit, so the theory on screen and the capture describe the
    // same curve. The 4000 samples, 20 µs apart from -5 ms, run to about 75 ms.
    const model::CircuitState& c = model::Circuit;
    Show(capture_files::FirstOrderText(c.Constante_RC, c.Valeur_E, -0.005, 2e-5, 4000));
  }
  // The window belongs to the form's ScreenActions, so the tests keep a plain pointer and never
  // delete it.
  MeasuresWindow* Open() {
    auto* actions = form->findChild<app::ScreenActions*>();
    actions->OpenMeasures();
    return actions->Measures();
  }
  static QTableWidget* Table(MeasuresWindow* w) { return w->findChild<QTableWidget*>(); }
  // Finds a row by the exact text of its first column, since the fit's rows come and go with the
  // kind of circuit and their index is not fixed. Gives -1 when no row has the name.
  static int RowNamed(MeasuresWindow* w, const QString& name) {
    QTableWidget* table = Table(w);
    for (int row = 0; row < table->rowCount(); ++row)
      if (table->item(row, 0) && table->item(row, 0)->text() == name) return row;
    return -1;
  }
  // A missing row or a cell without an item reads as "(none)", so that a comparison fails with a
  // readable text instead of following a null pointer. A cell that exists but is empty reads as an
  // empty string.
  static QString Cell(MeasuresWindow* w, const QString& name, int column) {
    const int row = RowNamed(w, name);
    if (row < 0 || !Table(w)->item(row, column)) return QStringLiteral("(none)");
    return Table(w)->item(row, column)->text();
  }
};

TEST_F(CaptureMeasures, NoCaptureNoColumnAndNoRows) {
  MeasuresWindow* window = Open();
  // The size and the text are kept before the capture, as the reference for the state after the
  // close.
  const int columns = Table(window)->columnCount();
  const int rows = Table(window)->rowCount();
  const QString text = window->TableText();
  ShowStartCircuit();
  // One column exactly, but only "more" rows: how many the fit adds depends on its kind and on
  // whether it converged.
  EXPECT_EQ(Table(window)->columnCount(), columns + 1);
  EXPECT_GT(Table(window)->rowCount(), rows);
  Capture().Close();
  EXPECT_EQ(Table(window)->columnCount(), columns);
  EXPECT_EQ(Table(window)->rowCount(), rows);
  // The whole text is compared, so a header, a cell or an order left over from the capture would
  // show even with the right counts.
  EXPECT_EQ(window->TableText(), text);
}

TEST_F(CaptureMeasures, CaptureColumnReadsTheSamplesAsTheScreen) {
  MeasuresWindow* window = Open();
  ShowStartCircuit();
  QTableWidget* table = Table(window);
  ASSERT_EQ(table->horizontalHeaderItem(app::kCaptureColumn)->text(), QStringLiteral("Capture"));
  // The capture of the very circuit reads as the screen does, within a
  // column's time for the instants.
  const auto& rows = window->Rows();
  int compared = 0;
  // Rows() holds the measures only, and table row i is measure i. The fit's rows are not in
  // Rows(), so this index never reaches them.
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const model::Measure& m = rows[row];
    const QString read = table->item(static_cast<int>(row), app::kCaptureColumn)->text();
    // NaN marks a measure the screen cannot read, which leaves nothing to compare with.
    if (std::isnan(m.onScreen)) continue;
    SCOPED_TRACE(m.name);
    if (m.unit == model::MeasureUnit::Second) {
      // The screen's time shared among 401 columns. With a 50 ms screen a column would be about
      // 0.125 ms, and the tolerance of two columns about 0.25 ms.
      const double column = scope::Scope.Duree_Ecran / 401;
      // The number is the part before the first space, with a French decimal comma, and instants
      // are expected in ms: "12,5 ms" gives 12.5, then 0.0125 s. Another unit in the cell would
      // make this factor wrong.
      const double captured =
          QLocale(QLocale::French).toDouble(read.section(QLatin1Char(' '), 0, 0)) * 1e-3;
      EXPECT_NEAR(captured, m.onScreen, 2 * column) << read.toStdString();
    } else {
      EXPECT_FALSE(read.isEmpty());
    }
    ++compared;
  }
  // Without this the test would pass with each row skipped as NaN.
  EXPECT_GE(compared, 4);
  // Beside what the screen reads, before the theory; the buttons stay last.
  EXPECT_EQ(window->TableText().split(u'\n').constFirst(),
            QStringLiteral("Mesure\tLu sur l'écran\tCapture\tThéorie\tÉcart"));
  // The text of the table has five columns and stops at "Écart"; the buttons' column exists only
  // in the widget, at index 5 while a capture is shown and 4 otherwise.
  EXPECT_EQ(table->horizontalHeaderItem(5)->text(), QStringLiteral("Curseurs"));
}

// The screen's description and the "Capture" column take the one reading
// of the capture, as it stands after each change of the measured channel,
// the circuit chosen and the capture's step.
TEST_F(CaptureMeasures, DescriptionAndColumnTakeTheCapturesReading) {
  MeasuresWindow* window = Open();
  ShowStartCircuit();
  scope::TFormOscillo& oscillo = *form->Oscillo;
  // Builds the reading anew from the oscilloscope's present state and compares both places with
  // it, so the description and the column cannot agree with each other on an outdated reading.
  const auto check = [&](const char* step) {
    SCOPED_TRACE(step);
    const model::CircuitKind kind = oscillo.SelectedCircuit();
    // Gathered at each call, because the kind, the measured channel and the capture's frame are
    // just what the steps below change.
    const scope::ReadingInputs inputs{
        .exact = model::WithExactCoefficients(model::Circuit),
        .kind = kind,
        .timing = oscillo.ColumnTiming(),
        .probe = scope::Scope.Gain_Sonde,
        .measured = oscillo.Tools->MeasuredChannel(kind),
        .capture = oscillo.Capture,
        .captureFrame = oscillo.CurrentCaptureFrame(),
    };
    std::optional<scope::CaptureReading> reading;
    scope::ReadCapture(inputs, reading);
    ASSERT_TRUE(reading);
    // Only the end of the description is the capture's: key, points, then the fit in words, closed
    // by a full stop. What comes before it is left free.
    EXPECT_TRUE(oscillo.ScreenDescription().endsWith(
        QLatin1Char(' ') + reading->key + QStringLiteral(", ") + reading->points +
        QStringLiteral(" ; ajustement : ") + reading->fitWords + QLatin1Char('.')))
        << oscillo.ScreenDescription().toStdString();
    // One cell for each measure, in the same order; the sizes are checked first because the loop
    // below uses one index for both.
    ASSERT_EQ(reading->cells.size(), window->Rows().size());
    for (std::size_t row = 0; row < reading->cells.size(); ++row)
      EXPECT_EQ(Table(window)->item(static_cast<int>(row), app::kCaptureColumn)->text(),
                reading->cells[row])
          << row;
  };
  check("opened");
  // The changes add up: RL is checked with uR still measured, and the shift with both of them in
  // force.
  oscillo.Tools->ChooseChannel(scope::Channel::RI);
  check("uR measured");
  ClickIndicator(form->RadioButton_RL);
  check("RL");
  Capture().SetShift(0.001);
  check("shifted");
}

// With the capture's column in the middle, its cells are read with its
// header, and Return on a "Curseurs" cell still presses the row's button.
TEST_F(CaptureMeasures, TheMovedColumnsKeepTheirSpeechAndKeys) {
  MeasuresWindow* window = Open();
  ShowStartCircuit();
  QTableWidget* table = Table(window);
  ASSERT_EQ(table->columnCount(), 6);
  // Asks the table's accessible interface, as a screen reader would, since the visible header and
  // the spoken one are found by different ways.
  QAccessibleTableInterface* cells = QAccessible::queryAccessibleInterface(table)->tableInterface();
  ASSERT_NE(cells, nullptr);
  for (const auto& [column, header] :
       {std::pair{app::kCaptureColumn, QStringLiteral("Capture")},
        std::pair{3, QStringLiteral("Théorie")}, std::pair{5, QStringLiteral("Curseurs")}}) {
    const QList<QAccessibleInterface*> headers =
        cells->cellAt(0, column)->tableCellInterface()->columnHeaderCells();
    ASSERT_EQ(headers.size(), 1);
    EXPECT_EQ(headers[0]->text(QAccessible::Name), header);
  }
  // Looks for the first row whose button can be pressed. A row without a button gives a null cast
  // and is passed over; with none found, row ends equal to rowCount and the ASSERT stops the test.
  int row = 0;
  for (; row < table->rowCount(); ++row)
    if (auto* button = qobject_cast<QPushButton*>(table->cellWidget(row, 5));
        button && button->isEnabled())
      break;
  ASSERT_LT(row, table->rowCount());
  EXPECT_FALSE(form->Oscillo->Tools->Cursors().on);
  // The key goes to the table and not to the button, so the current cell is what tells which
  // button Return must press.
  table->setCurrentCell(row, 5);
  QTest::keyClick(table, Qt::Key_Return);
  EXPECT_TRUE(form->Oscillo->Tools->Cursors().on);
  // Closed, the table is as before the capture: the buttons back in the
  // fifth column.
  Capture().Close();
  ASSERT_EQ(table->columnCount(), 5);
  EXPECT_NE(qobject_cast<QPushButton*>(table->cellWidget(row, 4)), nullptr);
  EXPECT_EQ(table->horizontalHeaderItem(2)->text(), QStringLiteral("Théorie"));
}

TEST_F(CaptureMeasures, FitRowsBesideTheTheoryFirstOrder) {
  MeasuresWindow* window = Open();
  ShowStartCircuit();
  // The same fit that the table shows, asked for by kind. The cells are compared with its values
  // once formatted, so the test checks the wiring and the text, while the last line checks the
  // number.
  const model::CaptureFit& fit = Capture().Fit(model::CircuitKind::RC);
  ASSERT_TRUE(fit.converged) << fit.failure;
  const int capture = app::kCaptureColumn, theory = 3;
  EXPECT_EQ(Cell(window, QStringLiteral("Ajustement : τ"), capture),
            scope::FittedText(fit.tau, model::MeasureUnit::Second));
  // The theory comes from the circuit's own τ and not from the fit, so a swap of the two columns
  // would be seen.
  EXPECT_EQ(Cell(window, QStringLiteral("Ajustement : τ"), theory),
            QString::fromStdString(
                model::MeasureText(model::Circuit.Constante_RC, model::MeasureUnit::Second)));
  EXPECT_EQ(Cell(window, QStringLiteral("Ajustement : valeur initiale"), capture),
            scope::FittedText(fit.initial, model::MeasureUnit::Volt));
  EXPECT_EQ(Cell(window, QStringLiteral("Ajustement : valeur finale"), capture),
            scope::FittedText(fit.final, model::MeasureUnit::Volt));
  // The root mean square deviation goes through MeasureText, as a plain measure, where the fitted
  // values go through FittedText.
  EXPECT_EQ(Cell(window, QStringLiteral("Ajustement : écart quadratique moyen"), capture),
            QString::fromStdString(model::MeasureText(fit.rms, model::MeasureUnit::Volt)));
  EXPECT_NE(RowNamed(window, QStringLiteral("Ajustement : écart quadratique moyen")), -1);
  // m belongs to the second order; its row must be absent here, as τ's is absent for RLC.
  EXPECT_EQ(RowNamed(window, QStringLiteral("Ajustement : m")), -1);
  // A noiseless record of the circuit gives its τ within a per cent.
  EXPECT_NEAR(fit.tau.value, model::Circuit.Constante_RC, 0.01 * model::Circuit.Constante_RC);
}

TEST_F(CaptureMeasures, FitRowsOfTheSecondOrder) {
  MeasuresWindow* window = Open();
  ClickIndicator(form->RadioButton_RLC);
  // An underdamped response: m = 0.2, ω0 = 1000 rad/s, to 10 V.
  const double m = 0.2, w0 = 1000;
  // The record ends near 28 ms. The envelope exp(-m ω0 t) is then exp(-5.6), about 0.004, so the
  // oscillation has died out and the final value is well determined.
  Show(capture_files::SecondOrderText(m, w0, 10, -0.002, 1e-5, 3000));
  const model::CaptureFit& fit = Capture().Fit(model::CircuitKind::RLC);
  ASSERT_TRUE(fit.converged) << fit.failure;
  // Two per cent: m between 0.196 and 0.204, ω0 between 980 and 1020 rad/s.
  EXPECT_NEAR(fit.m.value, m, 0.02 * m);
  EXPECT_NEAR(fit.omega0.value, w0, 0.02 * w0);
  const int capture = app::kCaptureColumn;
  EXPECT_EQ(Cell(window, QStringLiteral("Ajustement : m"), capture),
            scope::FittedText(fit.m, model::MeasureUnit::None));
  EXPECT_TRUE(Cell(window, QStringLiteral("Ajustement : ω0"), capture).endsWith(u"rad/s"));
  // The theory is the circuit's m, which the capture did not set: this row puts two different
  // values side by side.
  EXPECT_EQ(
      Cell(window, QStringLiteral("Ajustement : m"), 3),
      QString::fromStdString(model::MeasureText(model::Circuit.Coeff_m, model::MeasureUnit::None)));
  EXPECT_EQ(RowNamed(window, QStringLiteral("Ajustement : τ")), -1);
  EXPECT_NE(RowNamed(window, QStringLiteral("Ajustement : valeur finale")), -1);
}

TEST_F(CaptureMeasures, AFailedFitSaysSoOnOneRow) {
  MeasuresWindow* window = Open();
  // Counted before the capture is shown, so that the one extra row below can only be the
  // failure's.
  const int rows = static_cast<int>(window->Rows().size());
  // A constant 5 V has no step and no curve to follow, so no τ can be found.
  Show(capture_files::CaptureText(-0.01, 1e-4, 500, [](double) { return 5.0; }));
  ASSERT_FALSE(Capture().Fit(model::CircuitKind::RC).converged);
  EXPECT_EQ(Table(window)->rowCount(), rows + 1);
  EXPECT_TRUE(
      Cell(window, QStringLiteral("Ajustement"), app::kCaptureColumn).startsWith(u"non convergé"));
  // With no fitted value there is no button at all, whereas an unused second button of a converged
  // fit exists but stays hidden.
  EXPECT_EQ(window->findChild<QPushButton*>(QStringLiteral("ApplyFit0")), nullptr);
}

// One value to set and the unit and position expected for it. The name becomes part of the test's
// name, so it must be unique and made of letters, digits and underscores.
struct SettingCase {
  const char* name;
  double value;
  bool capacitor;
  // Index into the scales, from the largest unit (0) to the smallest (2).
  int unit;
  // The value counted in thousandths of the chosen unit, from 1 to 1000000.
  int thousandths;
};

// The smallest unit wins as long as the count stays within 1000000. 4.7 µF would be 4700000
// thousandths of a nF, too many, so it becomes 4700 thousandths of a µF. 1 µF is exactly 1000000
// in nF and still fits; 1.0006 µF no longer does and rounds to 1001 in µF. Beyond either end the
// count is held at the limit: 2 F gives 1000000 in mF, and 1e-14 F, a hundredth of a step, gives
// 1.
const SettingCase kSettings[] = {
    {"microfarads", 4.7e-6, true, 1, 4700},
    {"nanofarads_rounded", 2.2004e-9, true, 2, 2200},
    {"the_smaller_units_end", 1e-6, true, 2, 1000000},
    {"just_past_the_smaller_unit", 1.0006e-6, true, 1, 1001},
    {"millifarads", 3.3e-3, true, 0, 3300},
    {"above_the_largest", 2.0, true, 0, 1000000},
    {"below_the_smallest", 1e-14, true, 2, 1},
    {"henries", 0.47, false, 1, 470000},
    {"microhenries", 47e-6, false, 2, 47000},
    {"several_henries", 12.5, false, 0, 12500},
};

class NearestSetting : public ::testing::TestWithParam<SettingCase> {};

TEST_P(NearestSetting, TheSmallestUnitThatHoldsTheValue) {
  const SettingCase& c = GetParam();
  // Largest first, in the order of the unit index; reversed, the expected units would no longer
  // match.
  static constexpr double kFarads[3] = {1e-3, 1e-6, 1e-9};
  static constexpr double kHenries[3] = {1, 1e-3, 1e-6};
  const app::ComponentSetting setting =
      app::NearestComponentSetting(c.value, c.capacitor ? kFarads : kHenries);
  EXPECT_EQ(setting.unit, c.unit);
  EXPECT_EQ(setting.thousandths, c.thousandths);
}

INSTANTIATE_TEST_SUITE_P(Values, NearestSetting, ::testing::ValuesIn(kSettings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CaptureMeasures, ApplyToCircuitSetsTheNearestCapacitanceThroughTheControls) {
  MeasuresWindow* window = Open();
  // Captured with C = 47 µF, while the window holds 100 µF.
  const double R = model::Circuit.Valeur_R, C = 47e-6;
  Show(capture_files::FirstOrderText(R * C, model::Circuit.Valeur_E, -0.002, 1e-5, 4000));
  const model::CaptureFit& fit = Capture().Fit(model::CircuitKind::RC);
  ASSERT_TRUE(fit.converged);
  // For RC the fit gives only τ, so C needs the circuit's R: C = τ / R.
  const model::FittedValue given = model::CapacitanceFromFit(fit, R);
  EXPECT_NEAR(given.value, C, 0.01 * C);
  auto* label = window->findChild<QLabel*>(QStringLiteral("FitValue0"));
  auto* apply = window->findChild<QPushButton*>(QStringLiteral("ApplyFit0"));
  ASSERT_NE(label, nullptr);
  ASSERT_NE(apply, nullptr);
  EXPECT_TRUE(label->text().startsWith(QStringLiteral("Ajustement : C = τ / R = ")));
  EXPECT_TRUE(label->isVisibleTo(window));
  // The second button exists even for a first order, which gives a single component, and must then
  // be hidden.
  EXPECT_FALSE(window->findChild<QPushButton*>(QStringLiteral("ApplyFit1"))->isVisibleTo(window));
  // Taken just before the click, to show that the value went through the controls' handlers and
  // was not written straight into the circuit.
  const std::uint64_t before = form->RecomputeCount();
  ClickButton(apply);
  static constexpr double kFarads[3] = {1e-3, 1e-6, 1e-9};
  const app::ComponentSetting setting = app::NearestComponentSetting(given.value, kFarads);
  // 47 µF is 47000000 thousandths of a nF, over the limit, so the unit is µF with about 47000
  // thousandths.
  ASSERT_EQ(setting.unit, 1) << "µF";
  EXPECT_TRUE(form->RadioButton_MicroFarad->Checked());
  // The scroll bar holds the count with its sign reversed: about -47000 for 47 µF.
  EXPECT_EQ(form->ScrollBar_C->Position(), -setting.thousandths);
  // A thousandth of a µF is 1e-9 F, so 47000 gives 4.7e-5 F.
  EXPECT_NEAR(model::Circuit.Valeur_C, setting.thousandths * 1e-9, 1e-15);
  EXPECT_EQ(form->Edit_Valeur_C->Text(),
            QString::fromStdString(model::FloatToText(setting.thousandths / 1000.0)));
  EXPECT_GT(form->RecomputeCount(), before) << "the handlers ran";
  // R has not changed, so the circuit's RC must come back to the fitted τ, but for the rounding to
  // one thousandth of the unit.
  EXPECT_NEAR(model::Circuit.Constante_RC, fit.tau.value, 1e-3 * fit.tau.value);
}

TEST_F(CaptureMeasures, ApplyToCircuitSetsLAndCOfTheSecondOrder) {
  MeasuresWindow* window = Open();
  ClickIndicator(form->RadioButton_RLC);
  const double m = 0.3, w0 = 500;
  Show(capture_files::SecondOrderText(m, w0, 50, -0.002, 2e-5, 3000));
  // Worked out before the clicks, from the fit and the circuit's R, and kept as the reference for
  // both components.
  const model::RlcFromFit values =
      model::RlcValuesFromFit(Capture().Fit(model::CircuitKind::RLC), model::Circuit.Valeur_R);
  auto* applyL = window->findChild<QPushButton*>(QStringLiteral("ApplyFit0"));
  auto* applyC = window->findChild<QPushButton*>(QStringLiteral("ApplyFit1"));
  ASSERT_TRUE(applyL && applyC);
  // Both pointers were taken before this click, which recomputes the circuit; the second button
  // must therefore outlive the refresh that the first one causes.
  ClickButton(applyL);
  ClickButton(applyC);
  EXPECT_NEAR(model::Circuit.Valeur_L, values.L.value, 1e-3 * values.L.value);
  EXPECT_NEAR(model::Circuit.Valeur_C, values.C.value, 1e-3 * values.C.value);
  // m and ω0 each depend on L and C together, so they confirm that the second click did not undo
  // the first.
  EXPECT_NEAR(model::Circuit.Coeff_m, m, 0.03 * m);
  EXPECT_NEAR(model::Circuit.Coeff_w0, w0, 0.03 * w0);
}

TEST_F(CaptureMeasures, CaptureWindowChoosesTheChannelAndTheStep) {
  // Two channels: a flat one, then the charge.
  QByteArray text = "\"t / s\";\"CH1 / V\";\"CH2 / V\"\n";
  for (int i = 0; i < 2000; ++i) {
    // The charge starts at t = 0 after 5 ms of rest, towards 30 V with τ = 10 ms. The decimal
    // commas written below are why the fields are separated by semicolons.
    const double t = -0.005 + i * 2e-5;
    text +=
        QByteArray::number(t, 'g', 10).replace('.', ',') + ";1;" +
        QByteArray::number(t < 0 ? 0 : 30 * (1 - std::exp(-t / 0.01)), 'g', 10).replace('.', ',') +
        '\n';
  }
  Show(text);
  auto* actions = form->findChild<app::CaptureActions*>();
  actions->settings->trigger();
  app::CaptureWindow* window = actions->Window();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Capture"));
  ASSERT_EQ(window->channel->count(), 2);
  EXPECT_EQ(window->channel->currentIndex(), 1) << "the first channel that changes";
  window->channel->setCurrentIndex(0);
  // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the test
  // emits it to play the user's part.
  emit window->channel->activated(0);
  EXPECT_EQ(Capture().Data().channel, 0u);
  EXPECT_EQ(Capture().KeyText(), QStringLiteral("Capture : charge.txt, CH1"));
  window->channel->setCurrentIndex(1);
  emit window->channel->activated(1);
  // The instant in the time base's unit (ms at 5 ms/div); a typed instant
  // shifts the step, "Instant détecté" puts it back.
  const double detected = Capture().StepInstant();
  EXPECT_NEAR(window->stepInstant->value(), detected * 1e3, 1e-3);
  EXPECT_FALSE(window->detected->isEnabled());
  // Unlike the combo box, the spin box needs no signal sent by hand: setting its value is enough
  // to move the step, 2.5 ms here.
  window->stepInstant->setValue(2.5);
  EXPECT_NEAR(Capture().StepInstant(), 2.5e-3, 1e-12);
  EXPECT_TRUE(window->detected->isEnabled());
  ClickButton(window->detected);
  // Strict equality: the button restores the detected instant itself, not the field's rounded
  // value.
  EXPECT_EQ(Capture().StepInstant(), detected);
  // Another time base, another unit.
  form->Oscillo->Button_1ms->click();
  EXPECT_EQ(window->findChildren<QLabel*>().size() > 0, true);
  form->Oscillo->Button_100micro->click();
  // At 100 µs per division the same instant is shown in µs, hence the factor 1e6 in place of 1e3.
  EXPECT_NEAR(window->stepInstant->value(), detected * 1e6, 1e-2);
  // Closed with the capture.
  actions->close->trigger();
  EXPECT_FALSE(window->isVisible());
}

// A bench record is noisy and quantised: read as the screen is, its first
// overshoot is where the screen reads the live curve, not at the first
// wiggle of the noise on the rise.
TEST_F(CaptureMeasures, ANoisyRecordReadsItsOvershootAsTheScreen) {
  MeasuresWindow* window = Open();
  ClickIndicator(form->RadioButton_RLC);
  driver::Apply(form->Edit_Valeur_R, QStringLiteral("10"));
  // A step of 30 V at 20 V per division: the overshoot on the screen, the
  // quantisation's step more than a row.
  driver::Apply(form->Edit_Valeur_E, QStringLiteral("30"));
  const model::CircuitState& c = model::Circuit;
  // The formula below divides by wd, which is zero at m = 1 and not a real number above it.
  ASSERT_LT(c.Coeff_m, 1);
  const double m = c.Coeff_m, w0 = c.Coeff_w0, E = c.Valeur_E;
  // The quantisation step is 0.625 V: a sample of 30.4 V, or 48.64 steps, is recorded as 49 steps,
  // 30.625 V.
  const double wd = w0 * std::sqrt(1 - m * m), step = 160.0 / 256;  // 8 bits over 160 V
  // A fixed seed, so the noise is the same from one run to the next.
  std::mt19937 random(1);
  std::normal_distribution<double> noise(0, 0.3);
  Show(capture_files::CaptureText(-0.005, 5e-5, 3000, [&](double t) {
    const double clean =
        t < 0
            ? 0
            : E * (1 - std::exp(-m * w0 * t) * (std::cos(wd * t) + m * w0 / wd * std::sin(wd * t)));
    return std::round((clean + noise(random)) / step) * step;
  }));
  const auto& rows = window->Rows();
  int compared = 0;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    if (rows[row].kind != model::MeasureKind::Overshoot &&
        rows[row].kind != model::MeasureKind::OvershootTime)
      continue;
    SCOPED_TRACE(rows[row].name);
    const QString read = Table(window)->item(static_cast<int>(row), app::kCaptureColumn)->text();
    const double value = QLocale(QLocale::French).toDouble(read.section(QLatin1Char(' '), 0, 0));
    // Without an overshoot on the screen there is no reference; the text shown in its place says
    // why.
    ASSERT_FALSE(std::isnan(rows[row].onScreen)) << rows[row].onScreenText;
    if (rows[row].kind == model::MeasureKind::Overshoot)
      EXPECT_NEAR(value, rows[row].onScreen, 3) << read.toStdString();
    else
      EXPECT_NEAR(value * 1e-3, rows[row].onScreen, 3 * scope::Scope.Duree_Ecran / 401)
          << read.toStdString();
    ++compared;
  }
  // Both the overshoot and its instant must have been met, or the loop would have proved nothing.
  EXPECT_EQ(compared, 2);
}

// A jump at the step, as the current of an RC: the capture reads its
// initial value at the step, from no sample before it.
TEST_F(CaptureMeasures, AJumpReadsItsInitialValueAtTheStep) {
  MeasuresWindow* window = Open();
  // The current is measured before the capture is shown, so the rows and the samples in amperes
  // speak of the same quantity.
  form->Oscillo->Tools->ChooseChannel(scope::Channel::I);
  const model::CircuitState& c = model::Circuit;
  const double I = c.Valeur_E / c.Valeur_R, tau = c.Constante_RC;
  // Zero before the step and E / R right at it: a reading that took in any earlier sample would
  // give less than the jump.
  Show(capture_files::CaptureText(
      -0.005, 2e-5, 4000, [&](double t) { return t < 0 ? 0.0 : I * std::exp(-t / tau); }, "A"));
  const auto& rows = window->Rows();
  ASSERT_EQ(rows[0].kind, model::MeasureKind::InitialValue);
  // The texts must be identical, so the two readings agree to the last digit shown.
  EXPECT_EQ(Table(window)->item(0, app::kCaptureColumn)->text(),
            QString::fromStdString(rows[0].onScreenText));
}

}  // namespace
