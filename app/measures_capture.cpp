// The measurements window while a capture is open: the column "Capture"
// (each measurement read from the capture's samples by the rules that read
// the screen), the rows of the fit beside the theory, and what the fit
// gives of the circuit with "Appliquer au circuit". Without a capture the
// table and the window are as they were.
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "app/form1.h"
#include "app/measures_window.h"
#include "model/circuit_state.h"
#include "scope/form_oscillo.h"
#include "scope/teaching/screen_capture.h"

namespace app {

namespace {

using model::MeasureUnit;

// A row of the fit: its name, the fitted value with its uncertainty, the
// theory of the circuit (NaN without one) and their units.
struct FitRow {
  QString name;
  model::FittedValue fitted;
  double theory;
  MeasureUnit unit;
  QString unitText;  ///< after a number of MeasureUnit::None ("rad/s")
};

QString Figure(double value, MeasureUnit unit, const QString& unitText) {
  if (std::isnan(value)) return QStringLiteral("—");
  return QString::fromStdString(model::MeasureText(value, unit)) + unitText;
}

double TheoryOf(const std::vector<model::Measure>& rows, model::MeasureKind kind) {
  for (const model::Measure& m : rows)
    if (m.kind == kind) return m.theory;
  return NAN;
}

constexpr double kFarads[3] = {1e-3, 1e-6, 1e-9};  // mF, µF, nF
constexpr double kHenries[3] = {1, 1e-3, 1e-6};    // H, mH, µH

}  // namespace

ComponentSetting NearestComponentSetting(double value, const double (&units)[3]) {
  constexpr int kLargest = 1000000, kSmallest = 1;  // the bar's thousandths
  // The smallest unit in which the value still fits the bar keeps the most
  // digits; beyond the ends, the end.
  for (int unit = 2; unit >= 0; --unit) {
    const double thousandths = std::round(value / units[unit] * 1000);
    if (thousandths <= kLargest || unit == 0)
      return {unit, static_cast<int>(std::clamp(thousandths, double(kSmallest), double(kLargest)))};
  }
  return {0, kSmallest};
}

int MeasuresWindow::CaptureRowCount() const {
  const scope::ScreenCapture& capture = *form_.Oscillo->Capture;
  if (!capture.IsOpen()) return 0;
  // τ (or m and ω0), the final value, the initial value in the first order,
  // the residual; a fit that failed says so on one row.
  return capture.Fit(form_.Oscillo->SelectedCircuit()).converged ? 4 : 1;
}

void MeasuresWindow::FillCapture() {
  const bool open = form_.Oscillo->Capture->IsOpen();
  const bool shown = CaptureColumnShown();
  const bool reshaped = open != shown;
  if (open && !shown) {
    // Beside "Lu sur l'écran": the cells, buttons and headers from the
    // theory on move one column right.
    table_->insertColumn(kCaptureColumn);
    table_->setHorizontalHeaderItem(kCaptureColumn,
                                    new QTableWidgetItem(QStringLiteral("Capture")));
  } else if (!open && shown) {
    table_->removeColumn(kCaptureColumn);
  }
  if (open) {
    FillCaptureColumn();
    FillFitRows();
  }
  FillCircuitValues();
  // A longer fitted value widens the column, as a new row does.
  int widest = 0;
  for (int row = 0; open && row < table_->rowCount(); ++row)
    if (const QTableWidgetItem* item = table_->item(row, kCaptureColumn))
      widest = std::max(widest, table_->fontMetrics().horizontalAdvance(item->text()));
  if (reshaped || (open && widest + 12 > table_->columnWidth(kCaptureColumn))) {
    // The table sizes its columns on the rows it shows: the first pass
    // gives it the height of the fit's rows, which the second then reads.
    FitToTable();
    FitToTable();
  }
}

void MeasuresWindow::FillCaptureColumn() {
  // The same measurements, read off the capture's rows by the screen's
  // repaint.
  const std::vector<QString>& cells = form_.Oscillo->Readings().capture->cells;
  for (std::size_t row = 0; row < cells.size() && row < rows_.size(); ++row)
    SetCell(static_cast<int>(row), kCaptureColumn, cells[row]);
}

void MeasuresWindow::FillFitRows() {
  const scope::TFormOscillo& oscillo = *form_.Oscillo;
  const scope::ScreenCapture& capture = *oscillo.Capture;
  const model::CircuitKind kind = oscillo.SelectedCircuit();
  const model::CaptureFit& fit = capture.Fit(kind);
  const int first = static_cast<int>(rows_.size());
  const auto fill = [this](int row, const QString& name, const QString& captured,
                           const QString& theory, const QString& gap) {
    const QString texts[] = {name, QStringLiteral("—"), captured, theory, gap, QString()};
    for (int column = 0; column < table_->columnCount(); ++column) {
      if (table_->cellWidget(row, column)) table_->removeCellWidget(row, column);
      SetCell(row, column, texts[column]);
    }
  };
  if (!fit.converged) {
    fill(first, QStringLiteral("Ajustement"),
         QStringLiteral("non convergé : ") + QString::fromStdString(fit.failure), QString(),
         QString());
    return;
  }
  const model::CircuitState circuit = model::WithExactCoefficients(model::Circuit);
  const MeasureUnit unit =
      scope::IsCurrentChannel(capture.Channel()) ? MeasureUnit::Ampere : MeasureUnit::Volt;
  std::vector<FitRow> rows;
  if (fit.model == model::FitModel::FirstOrder) {
    const double tau =
        kind == model::CircuitKind::RL ? circuit.Constante_LsurR : circuit.Constante_RC;
    rows = {{QStringLiteral("Ajustement : τ"), fit.tau, tau, MeasureUnit::Second, {}},
            {QStringLiteral("Ajustement : valeur initiale"),
             fit.initial,
             TheoryOf(rows_, model::MeasureKind::InitialValue),
             unit,
             {}},
            {QStringLiteral("Ajustement : valeur finale"),
             fit.final,
             TheoryOf(rows_, model::MeasureKind::FinalValue),
             unit,
             {}}};
  } else {
    rows = {{QStringLiteral("Ajustement : m"), fit.m, circuit.Coeff_m, MeasureUnit::None, {}},
            {QStringLiteral("Ajustement : ω0"), fit.omega0, circuit.Coeff_w0, MeasureUnit::None,
             QStringLiteral(" rad/s")},
            {QStringLiteral("Ajustement : valeur finale"),
             fit.final,
             TheoryOf(rows_, model::MeasureKind::FinalValue),
             unit,
             {}}};
  }
  rows.push_back(
      {QStringLiteral("Ajustement : écart quadratique moyen"), {fit.rms, NAN}, NAN, unit, {}});
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const FitRow& r = rows[i];
    const QString fitted = std::isnan(r.fitted.uncertainty)
                               ? Figure(r.fitted.value, r.unit, r.unitText)
                               : Figure(r.fitted.value, r.unit, {}) + QStringLiteral(" ± ") +
                                     Figure(r.fitted.uncertainty, r.unit, r.unitText);
    const QString gap = std::isnan(r.theory) || std::isnan(r.fitted.value)
                            ? QString()
                            : QString::fromStdString(model::GapText(r.fitted.value, r.theory));
    fill(first + static_cast<int>(i), r.name, fitted,
         std::isnan(r.theory) ? QStringLiteral("—") : Figure(r.theory, r.unit, r.unitText), gap);
  }
}

void MeasuresWindow::FillCircuitValues() {
  const scope::TFormOscillo& oscillo = *form_.Oscillo;
  const scope::ScreenCapture& capture = *oscillo.Capture;
  const model::CircuitKind kind = oscillo.SelectedCircuit();
  const bool shown = capture.IsOpen() && capture.Fit(kind).converged;
  if (!shown) {
    if (fitBox_ && fitBox_->isVisible()) {
      fitBox_->hide();
      adjustSize();
    }
    return;
  }
  if (!fitBox_) {
    fitBox_ = new QGroupBox(QStringLiteral("Ce que l'ajustement donne du circuit"), this);
    auto* grid = new QGridLayout(fitBox_);
    for (int row = 0; row < 2; ++row) {
      auto* label = new QLabel(fitBox_);
      label->setObjectName(QStringLiteral("FitValue%1").arg(row));
      label->setTextInteractionFlags(Qt::TextSelectableByMouse);
      auto* apply = new QPushButton(QStringLiteral("Appliquer au circuit"), fitBox_);
      apply->setObjectName(QStringLiteral("ApplyFit%1").arg(row));
      grid->addWidget(label, row, 0);
      grid->addWidget(apply, row, 1);
    }
    // After the table, before the cursors' read-out.
    static_cast<QVBoxLayout*>(layout())->insertWidget(2, fitBox_);
  }
  const model::CaptureFit& fit = capture.Fit(kind);
  const double R = model::Circuit.Valeur_R;
  struct Derived {
    char component;  // 'L' or 'C'
    QString text;
    model::FittedValue value;
    double now;
    const char* unit;
  };
  std::vector<Derived> derived;
  switch (kind) {
    case model::CircuitKind::RC:
      derived.push_back({'C', QStringLiteral("C = τ / R"), model::CapacitanceFromFit(fit, R),
                         model::Circuit.Valeur_C, "F"});
      break;
    case model::CircuitKind::RL:
      derived.push_back({'L', QStringLiteral("L = τ·R"), model::InductanceFromFit(fit, R),
                         model::Circuit.Valeur_L, "H"});
      break;
    case model::CircuitKind::RLC: {
      const model::RlcFromFit values = model::RlcValuesFromFit(fit, R);
      derived.push_back(
          {'L', QStringLiteral("L (de m et ω0)"), values.L, model::Circuit.Valeur_L, "H"});
      derived.push_back(
          {'C', QStringLiteral("C (de m et ω0)"), values.C, model::Circuit.Valeur_C, "F"});
      break;
    }
  }
  for (int row = 0; row < 2; ++row) {
    auto* label = fitBox_->findChild<QLabel*>(QStringLiteral("FitValue%1").arg(row));
    auto* apply = fitBox_->findChild<QPushButton*>(QStringLiteral("ApplyFit%1").arg(row));
    const bool used = row < static_cast<int>(derived.size());
    label->setVisible(used);
    apply->setVisible(used);
    if (!used) continue;
    const Derived& d = derived[row];
    const QString value = scope::ValueText("", d.value.value, d.unit).mid(3);
    const QString uncertainty =
        std::isnan(d.value.uncertainty)
            ? QString()
            : QStringLiteral(" ± ") + scope::ValueText("", d.value.uncertainty, d.unit).mid(3);
    const QString text = QStringLiteral("Ajustement : ") + d.text + QStringLiteral(" = ") + value +
                         uncertainty + QStringLiteral(" (circuit : ") +
                         scope::ValueText("", d.now, d.unit).mid(3) + QStringLiteral(")");
    if (label->text() != text) label->setText(text);
    apply->setAccessibleName(QStringLiteral("Appliquer au circuit : ") + d.component +
                             QStringLiteral(" = ") + value);
    apply->setEnabled(std::isfinite(d.value.value) && d.value.value > 0);
    apply->disconnect(this);
    const char component = d.component;
    const double target = d.value.value;
    connect(apply, &QPushButton::clicked, this,
            [this, component, target] { ApplyToCircuit(component, target); });
  }
  if (!fitBox_->isVisible()) {
    fitBox_->show();
    adjustSize();
  }
}

void MeasuresWindow::ApplyToCircuit(char component, double value) {
  TForm1& f = form_;
  const bool capacitor = component == 'C';
  const ComponentSetting setting = NearestComponentSetting(value, capacitor ? kFarads : kHenries);
  widgets::TRadioButton* const units[3] = {
      capacitor ? f.RadioButton_MilliFarad : f.RadioButton_Henry,
      capacitor ? f.RadioButton_MicroFarad : f.RadioButton_MilliHenry,
      capacitor ? f.RadioButton_NanoFarad : f.RadioButton_MicroHenry};
  widgets::TScrollBar* bar = capacitor ? f.ScrollBar_C : f.ScrollBar_L;
  // As a user would: the unit first, then the bar, each through its handler.
  widgets::Application().Guard([&] {
    if (!units[setting.unit]->Checked()) units[setting.unit]->SetChecked(true);
    bar->SetPosition(-setting.thousandths);
  });
}

}  // namespace app
