#include "app/measures_window.h"

#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "app/form1.h"
#include "model/circuit_state.h"
#include "model/curve_tables.h"
#include "scope/form_oscillo.h"
#include "scope/oscillo_state.h"
#include "scope/screen/screen_geometry.h"
#include "scope/teaching/cursor_readout.h"
#include "scope/teaching/reading_aids.h"
#include "scope/teaching/screen_capture.h"
#include "scope/teaching/screen_tools.h"
#include "widgets/accessibility.h"

namespace app {

namespace {

using model::Channel;

// The first four titles follow the order of texts in FillTable; the fifth heads the button column.
const QString kColumnTitles[] = {QStringLiteral("Mesure"), QStringLiteral("Lu sur l'écran"),
                                 QStringLiteral("Théorie"), QStringLiteral("Écart"),
                                 QStringLiteral("Curseurs")};
// The columns of text; the last one holds the buttons.
constexpr int kTextColumns = 4;
constexpr int kColumnCount = 5;
constexpr int kButtonColumn = 4;
// The channel choice in rows of four.
constexpr int kChoiceColumns = 4;

// The channel as the screen draws it now, from the tables of the last
// repaint and the settings that made them.
model::ScreenTrace TraceOf(const scope::TFormOscillo& oscillo, scope::Channel channel) {
  const scope::OscilloState& s = scope::Scope;
  const double voltsToRows = s.Echelle_Verticale * s.Vernier_Tension;
  return model::ScreenTrace{
      .rows = &model::Curves.Of(channel),
      .zeroRow = scope::ZeroRow(oscillo.PaintBox1->height(), s.Decalage_Vertical),
      .rowsPerUnit = model::IsCurrent(channel) ? s.Gain_Sonde * voltsToRows : voltsToRows,
      .height = oscillo.PaintBox1->height(),
      .timing = oscillo.ColumnTiming(),
  };
}

// Whether an instant lies within the screen's span, whose last column
// stands one column short of its end.
bool Shown(const model::CsvTiming& timing, double t) {
  // A screen 500 columns wide has columns 0 to 499, yet an instant at ColumnTime(500) still
  // counts. A NaN instant fails the comparisons and is not shown.
  return t >= model::ColumnTime(timing, 0) && t <= model::ColumnTime(timing, timing.width);
}

}  // namespace

MeasuresWindow::MeasuresWindow(TForm1& form) : QWidget(&form, Qt::Tool), form_(form) {
  setWindowTitle(QStringLiteral("Mesures"));
  // Radio buttons rather than a list box: Orca says nothing when a Qt list
  // box's choice changes under the arrow keys, and speaks each radio button.
  auto* choice = new QGroupBox(QStringLiteral("Voie mesurée"), this);
  auto* choiceGrid = new QGridLayout(choice);
  channelChoice_ = new QButtonGroup(this);
  const auto boxes = form_.Oscillo->ChannelBoxes();
  for (int channel = 0; channel < scope::kChannelCount; ++channel) {
    // The screen's channel boxes name the channels, in drawing order.
    auto* button = new QRadioButton(boxes[channel]->text(), choice);
    button->setAccessibleName(widgets::SpokenCaption(button->text()));
    channelChoice_->addButton(button, channel);
    choiceGrid->addWidget(button, channel / kChoiceColumns, channel % kChoiceColumns);
  }

  table_ = new QTableWidget(0, kColumnCount, this);
  table_->setAccessibleName(QStringLiteral("Mesures"));
  for (int column = 0; column < kColumnCount; ++column)
    table_->setHorizontalHeaderItem(column, new QTableWidgetItem(kColumnTitles[column]));
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 8);
  table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectItems);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setWordWrap(false);
  table_->horizontalHeader()->setStretchLastSection(true);
  // Tab and Shift+Tab go on to the window's other controls; the arrow keys
  // move between the cells, as in a spreadsheet.
  table_->setTabKeyNavigation(false);
  table_->installEventFilter(this);

  cursorsBox_ = new QGroupBox(QStringLiteral("Curseurs de mesure"), this);
  cursors_ = new QLabel(cursorsBox_);
  cursors_->setObjectName(QStringLiteral("CursorsReadout"));
  cursors_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  (new QVBoxLayout(cursorsBox_))->addWidget(cursors_);
  cursorsBox_->hide();

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(choice);
  // The read-out beside the table rather than under it: the window stays
  // low enough to stand below the oscilloscope's screen on a 768-row
  // display, clear of the screen and of the value controls.
  auto* readings = new QHBoxLayout;
  readings->addWidget(table_);
  readings->addWidget(cursorsBox_, 0, Qt::AlignTop);
  layout->addLayout(readings);

  auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(close, &QShortcut::activated, this, &QWidget::close);
  auto* copy = new QShortcut(QKeySequence::Copy, this);
  connect(copy, &QShortcut::activated, this, &MeasuresWindow::CopyTable);

  scope::ScreenTools* tools = form_.Oscillo->Tools;
  connect(channelChoice_, &QButtonGroup::idClicked, tools,
          [tools](int id) { tools->ChooseChannel(static_cast<scope::Channel>(id)); });
  connect(tools, &scope::ScreenTools::measuredChannelChanged, this, &MeasuresWindow::Refresh);
  connect(form_.Oscillo, &scope::TFormOscillo::Redrawn, this, &MeasuresWindow::Refresh);
}

// The tools keep the measured channel and are asked for it per circuit, so a change of circuit can
// change the answer without a click here.
scope::Channel MeasuresWindow::Channel() const {
  return form_.Oscillo->Tools->MeasuredChannel(form_.Oscillo->SelectedCircuit());
}

void MeasuresWindow::ShowChannel() {
  QAbstractButton* button = channelChoice_->button(static_cast<int>(Channel()));
  if (!button->isChecked()) button->setChecked(true);
}

void MeasuresWindow::Refresh() {
  if (!isVisible()) return;
  ShowChannel();
  const scope::Channel channel = Channel();
  rows_ = model::Measurements(model::WithExactCoefficients(model::Circuit),
                              form_.Oscillo->SelectedCircuit(), channel,
                              TraceOf(*form_.Oscillo, channel));
  FillTable();
  FillCapture();
  ShowCursors();
}

void MeasuresWindow::ShowCursors() {
  const QString text = form_.Oscillo->CursorReadoutText();
  if (cursors_->text() != text) cursors_->setText(text);
  const bool on = !text.isEmpty();
  // Leaving early when the box is already in the right state avoids resizing the window on each
  // redraw.
  if (cursorsBox_->isVisibleTo(this) == on) return;
  cursorsBox_->setVisible(on);
  adjustSize();
}

void MeasuresWindow::SetCell(int row, int column, const QString& text) {
  QTableWidgetItem* item = table_->item(row, column);
  if (!item) {
    item = new QTableWidgetItem(text);
    table_->setItem(row, column, item);
  } else if (item->text() != text) {
    // An unchanged cell is left alone, so a screen reader hears only changes.
    item->setText(text);
  }
  // A bare dash or an empty cell is read as what it means.
  const bool none = text.isEmpty() || text == QStringLiteral("—");
  const QVariant spoken = none ? QVariant(QStringLiteral("sans objet")) : QVariant();
  if (item->data(Qt::AccessibleTextRole) != spoken) item->setData(Qt::AccessibleTextRole, spoken);
}

void MeasuresWindow::FillTable() {
  // The fit's rows follow the measurements' while a capture is open.
  const int rows = static_cast<int>(rows_.size()) + CaptureRowCount();
  const bool grown = table_->rowCount() != rows;
  table_->setRowCount(rows);
  for (int row = 0; row < static_cast<int>(rows_.size()); ++row) {
    const model::Measure& m = rows_[row];
    const std::string* texts[] = {&m.name, &m.onScreenText, &m.theoryText, &m.gapText};
    for (int column = 0; column < kTextColumns; ++column)
      SetCell(row, ColumnOf(column), QString::fromStdString(*texts[column]));
    // The measure names its row for a screen reader; the header stays hidden.
    const QString name = QString::fromStdString(m.name);
    if (!table_->verticalHeaderItem(row) || table_->verticalHeaderItem(row)->text() != name)
      table_->setVerticalHeaderItem(row, new QTableWidgetItem(name));
    SetPlaceButton(row);
  }
  if (grown) FitToTable();
}

bool MeasuresWindow::CaptureColumnShown() const { return table_->columnCount() > kColumnCount; }

int MeasuresWindow::ColumnOf(int column) const {
  return column >= kCaptureColumn && CaptureColumnShown() ? column + 1 : column;
}

QPushButton* MeasuresWindow::PlaceButton(int row) const {
  return qobject_cast<QPushButton*>(table_->cellWidget(row, ColumnOf(kButtonColumn)));
}

void MeasuresWindow::SetPlaceButton(int row) {
  const model::Measure& m = rows_[row];
  QPushButton* button = PlaceButton(row);
  if (!m.timeRow) {
    if (button) table_->removeCellWidget(row, ColumnOf(kButtonColumn));
    SetCell(row, ColumnOf(kButtonColumn), QString());
    return;
  }
  if (!button) {
    button = new QPushButton(QStringLiteral("Placer A / B"));
    // The keys reach it through the table's cell, like the other cells.
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QPushButton::clicked, this, [this, row] { PlaceCursors(row); });
    table_->setCellWidget(row, ColumnOf(kButtonColumn), button);
  }
  const QString name = QStringLiteral("Placer A / B : ") + QString::fromStdString(m.name);
  if (button->accessibleName() != name) button->setAccessibleName(name);
  const model::CsvTiming timing = form_.Oscillo->ColumnTiming();
  // Enabled where the screen gives the reading, whose columns it shows.
  const bool shown = !std::isnan(m.cursorA) && !std::isnan(m.cursorB) && Shown(timing, m.cursorA) &&
                     Shown(timing, m.cursorB);
  button->setEnabled(shown);
  // The cell under the button says the same to a screen reader.
  SetCell(row, ColumnOf(kButtonColumn),
          shown ? button->text() : button->text() + QStringLiteral(" : hors écran"));
}

void MeasuresWindow::PlaceCursors(int row) {
  // The row was fixed when the button was made, while rows_ is replaced on refresh and may have
  // become shorter.
  if (row >= static_cast<int>(rows_.size())) return;
  form_.Oscillo->PlaceCursorsAtTimes(rows_[row].cursorA, rows_[row].cursorB);
}

void MeasuresWindow::FitToTable() {
  table_->resizeColumnsToContents();
  const int frame = 2 * table_->frameWidth();
  int width = frame;
  for (int column = 0; column < table_->columnCount(); ++column) {
    // Room for the widest reading of the column, whatever the circuit.
    table_->setColumnWidth(column, table_->columnWidth(column) + 12);
    width += table_->columnWidth(column);
  }
  int height = frame + table_->horizontalHeader()->sizeHint().height();
  for (int row = 0; row < table_->rowCount(); ++row) height += table_->rowHeight(row);
  table_->setMinimumWidth(width);
  table_->setFixedHeight(height);
  adjustSize();
}

QString MeasuresWindow::Title() const {
  return QStringLiteral("Mesures : ") + channelChoice_->button(static_cast<int>(Channel()))->text();
}

QString MeasuresWindow::TableText() const {
  QStringList lines;
  QStringList header;
  // The text columns, the capture's among them while one is open.
  std::vector<int> columns;
  for (int column = 0; column < table_->columnCount(); ++column)
    if (column != ColumnOf(kButtonColumn)) columns.push_back(column);
  for (int column : columns) header << table_->horizontalHeaderItem(column)->text();
  lines << header.join(u'\t');
  for (int row = 0; row < table_->rowCount(); ++row) {
    QStringList cells;
    for (int column : columns) {
      const QTableWidgetItem* item = table_->item(row, column);
      cells << (item ? item->text() : QString());
    }
    lines << cells.join(u'\t');
  }
  return lines.join(u'\n') + u'\n';
}

void MeasuresWindow::CopyTable() { QApplication::clipboard()->setText(TableText()); }

void MeasuresWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Must come before the focus code: through ShowChannel it makes sure a radio button is checked,
  // so checkedButton() below is not null.
  Refresh();
  // The keys start on the channel measured, where the arrows choose another.
  if (QWidget* focused = focusWidget();
      !focused || focused->parent() == channelChoice_->button(0)->parent())
    channelChoice_->checkedButton()->setFocus();
}

bool MeasuresWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == table_ && event->type() == QEvent::FocusIn) {
    // Reached by Tab, the table is read with its current cell, as when an
    // arrow key moves to it (Qt tells the table alone).
    QTimer::singleShot(0, this, &MeasuresWindow::TellCurrentCell);
    return QWidget::eventFilter(watched, event);
  }
  if (watched != table_ || event->type() != QEvent::KeyPress)
    return QWidget::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  // The table copies its current cell on Ctrl+C by itself; here it is the
  // whole table.
  if (key->matches(QKeySequence::Copy)) {
    CopyTable();
    return true;
  }
  // Return or Space on a row's button cell presses the button.
  const bool press =
      key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
  if (press && key->modifiers() == Qt::NoModifier &&
      table_->currentColumn() == ColumnOf(kButtonColumn)) {
    QPushButton* button = PlaceButton(table_->currentRow());
    if (button && button->isEnabled()) button->click();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void MeasuresWindow::TellCurrentCell() {
  if (!table_->hasFocus() || !widgets::AccessibilityListening()) return;
  if (table_->currentRow() < 0 && table_->rowCount() > 0) table_->setCurrentCell(0, 0);
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(table_);
  QAccessibleTableInterface* cells = iface ? iface->tableInterface() : nullptr;
  QAccessibleInterface* cell =
      cells ? cells->cellAt(table_->currentRow(), table_->currentColumn()) : nullptr;
  if (!cell) return;
  QAccessibleEvent focus(table_, QAccessible::Focus);
  focus.setChild(iface->indexOfChild(cell));
  QAccessible::updateAccessibility(&focus);
}

}  // namespace app
