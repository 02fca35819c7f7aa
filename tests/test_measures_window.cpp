// The tool window "Mesures": opened from the screen's menu and Ctrl+M,
// closed by Escape, its channel shared with the screen's cursors, a table
// that follows every change, read cell by cell, copied as text, and the
// buttons that show a time row's instants with the cursors.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QWindow>
#include <cmath>
#include <functional>

#include "app/measures_window.h"
#include "app/print_report.h"
#include "app/screen_actions.h"
#include "model/curve_tables.h"
#include "model/curves_csv.h"
#include "model/measure_text.h"
#include "scope/oscillo_state.h"
#include "scope/screen/screen_scene.h"
#include "scope/teaching/screen_tools.h"
#include "test_main_window_driver.h"

namespace {

using app::MeasuresWindow;
using app::ScreenActions;
using driver::ClickButton;
using driver::ClickIndicator;

// Opens the window over a fresh main window, changes the circuit or the oscilloscope through their
// controls, then reads the table back by row name. The expected figures are worked out apart from
// the window: theory from the values in model::Circuit, screen times from ScreenCrossing, which
// scans the curve table in model::Curves. Those two and scope::Scope are shared globals, so a test
// reads them after the change it makes. A test calls Open before it uses the helpers that take a
// window, because the window does not exist until its first opening.
class MeasuresWindowTest : public MainWindowTest {
 protected:
  void SetUp() override {
    // The base creates and shows the form, so it has to run before the lookup below.
    MainWindowTest::SetUp();
    actions = form->findChild<ScreenActions*>();
    ASSERT_NE(actions, nullptr);
  }

  MeasuresWindow* Open() {
    // The key is sent to the main window instead of calling the action, so the shortcut itself is
    // tested at each opening.
    QTest::keyClick(form.get(), Qt::Key_M, Qt::ControlModifier);
    MeasuresWindow* window = actions->Measures();
    // A fatal assertion needs a function that returns void, so this one records the failure and
    // goes on. Callers check the pointer again with ASSERT_NE.
    EXPECT_NE(window, nullptr);
    if (window) {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    return window;
  }

  static QTableWidget* Table(MeasuresWindow* window) { return window->findChild<QTableWidget*>(); }

  // The channel's radio button now checked.
  static QString Chosen(MeasuresWindow* window) {
    // With no button checked the result is an empty string, which makes a comparison with a
    // caption fail instead of crashing.
    for (QRadioButton* button : window->findChildren<QRadioButton*>())
      if (button->isChecked()) return button->text();
    return {};
  }

  static QRadioButton* ChoiceNamed(MeasuresWindow* window, const QString& caption) {
    for (QRadioButton* button : window->findChildren<QRadioButton*>())
      if (button->text() == caption) return button;
    // The failure is recorded here with the caption, so the caller's own null check has only to
    // stop the test.
    ADD_FAILURE() << "no choice " << caption.toStdString();
    return nullptr;
  }

  // The row of a measurement by its name in the first column.
  static int RowNamed(MeasuresWindow* window, const QString& name) {
    QTableWidget* table = Table(window);
    // The match is exact, accents and brackets included, and relies on an item being present in
    // column 0 of the rows it passes.
    for (int row = 0; row < table->rowCount(); ++row)
      if (table->item(row, 0)->text() == name) return row;
    ADD_FAILURE() << "no row " << name.toStdString();
    // The failure is already recorded. Row 0 is returned so that callers still have an index to
    // look up.
    return 0;
  }

  // Column 1 is the value read on the screen, 2 the theory, 3 the difference between them. Column
  // 4 holds the buttons.
  static QString Cell(MeasuresWindow* window, const QString& name, int column) {
    return Table(window)->item(RowNamed(window, name), column)->text();
  }

  ScreenActions* actions = nullptr;
};

TEST_F(MeasuresWindowTest, ClosedAtStartAndInTheScreensMenuAfterTheResults) {
  EXPECT_EQ(actions->Measures(), nullptr) << "no window made at start";
  const QList<QAction*> menu = form->Oscillo->PaintBox1->actions();
  // indexOf gives -1 for an action that is not in the menu, so the next check also covers a
  // missing entry. An index of 7 or more places it after the separator at index 6.
  const qsizetype index = menu.indexOf(actions->measures);
  ASSERT_GE(index, 7);
  EXPECT_TRUE(menu[6]->isSeparator());
  EXPECT_EQ(actions->measures->text(), QStringLiteral("Mesures…"));
  EXPECT_EQ(actions->measures->shortcut(), QKeySequence(QStringLiteral("Ctrl+M")));
  // The form must hold the action too: Open sends Ctrl+M to the form, not to the screen where the
  // menu is.
  EXPECT_TRUE(form->actions().contains(actions->measures));
}

TEST_F(MeasuresWindowTest, ControlMOpensAToolWindowOverTheMainWindowEscapeClosesIt) {
  MeasuresWindow* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Mesures"));
  EXPECT_EQ(window->windowType(), Qt::Tool);
  EXPECT_EQ(window->parentWidget(), form.get());
  EXPECT_FALSE(window->isModal());
  // The key goes to the table, not to the window, so it also checks that the table does not keep
  // Escape for itself.
  QTest::keyClick(Table(window), Qt::Key_Escape);
  EXPECT_FALSE(window->isVisible());
  // The menu's action opens the same window again.
  actions->measures->trigger();
  // Closing hides the window without deleting it. The same pointer must come back, and it is still
  // read after close() below.
  EXPECT_EQ(actions->Measures(), window);
  EXPECT_TRUE(window->isVisible());
  window->close();
  EXPECT_FALSE(window->isVisible());
}

// Qt links a window that becomes active to the application and, when it is
// hidden while active, forgets it without undoing the link: shown again and
// again, the window must not gain one more link each time.
struct LinkCount : QWindow {
  // receivers() is protected in QObject, so the call has to be made from a derived class. It
  // counts the connections to the signal, including those Qt makes itself.
  static int Of(QWindow* window) {
    return static_cast<LinkCount*>(window)->receivers(SIGNAL(focusObjectChanged(QObject*)));
  }
};

TEST_F(MeasuresWindowTest, ShownAgainAndAgainKeepsOneLinkToTheApplication) {
  MeasuresWindow* window = Open();
  ASSERT_NE(window, nullptr);
  QTest::keyClick(Table(window), Qt::Key_Escape);
  // -1 marks that there is no count yet. The first pass sets the reference and the other four are
  // compared with the pass before.
  int links = -1;
  for (int i = 0; i < 5; ++i) {
    // The main window has to be active again first, so that opening the window makes it active
    // anew, which is when Qt adds its link.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    Open();
    // Without this wait the count could be taken before the activation, and so before the link,
    // had happened.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const int now = LinkCount::Of(window->windowHandle());
    if (links >= 0) {
      EXPECT_EQ(now, links) << "opening " << i;
    }
    links = now;
    // Escape hides the window while it is still active, the very case in which Qt leaves the link
    // in place.
    QTest::keyClick(Table(window), Qt::Key_Escape);
  }
}

TEST_F(MeasuresWindowTest, ColumnsAndTheDefaultChannelOfEachCircuit) {
  MeasuresWindow* window = Open();
  ASSERT_NE(window, nullptr);
  QTableWidget* table = Table(window);
  const char* titles[] = {"Mesure", "Lu sur l'écran", "Théorie", "Écart"};
  for (int column = 0; column < 4; ++column)
    EXPECT_EQ(table->horizontalHeaderItem(column)->text(), QString::fromUtf8(titles[column]));
  struct Circuit {
    widgets::TRadioButton* button;
    const char* channel;
    const char* firstRow;
  };
  // RC is the circuit at start, so it comes last and every click is a real change of circuit.
  const Circuit circuits[] = {{form->RadioButton_RL, "Courant_i", "Valeur initiale"},
                              {form->RadioButton_RLC, "Tension_uc", "Régime"},
                              {form->RadioButton_RC, "Tension_uc", "Valeur initiale"}};
  // The window stays open throughout. No channel has been chosen by hand, so the checked button
  // must follow the default of the circuit: the current in RL, uc in the others.
  for (const Circuit& c : circuits) {
    SCOPED_TRACE(c.channel);
    ClickIndicator(c.button);
    ASSERT_TRUE(c.button->Checked());
    EXPECT_EQ(Chosen(window), QString::fromUtf8(c.channel));
    EXPECT_EQ(table->item(0, 0)->text(), QString::fromUtf8(c.firstRow));
  }
}

TEST_F(MeasuresWindowTest, TheChannelIsTheScreensMeasuredChannel) {
  MeasuresWindow* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->findChildren<QRadioButton*>().size(), scope::kChannelCount);
  scope::ScreenTools* tools = form->Oscillo->Tools;
  // Chosen here by the keys, it is the cursors' channel.
  QRadioButton* uc = ChoiceNamed(window, form->Oscillo->CheckBox_Uc->text());
  ASSERT_NE(uc, nullptr);
  // The arrow keys move the choice between radio buttons of one group, so the key is sent to the
  // button checked at start.
  uc->setFocus();
  QTest::keyClick(uc, Qt::Key_Right);  // from Tension_uc to Tension_Uc0
  // The choice is empty until someone makes one. It must hold a value before it is dereferenced
  // below.
  ASSERT_TRUE(tools->ChosenChannel().has_value());
  EXPECT_EQ(*tools->ChosenChannel(), scope::Channel::Uc0);
  EXPECT_EQ(Chosen(window), form->Oscillo->CheckBox_Uc0->text());
  // Chosen elsewhere, the window follows.
  tools->ChooseChannel(scope::Channel::I);
  EXPECT_EQ(Chosen(window), form->Oscillo->CheckBox_I->text());
  // In the starting RC the current begins at 0.5 A. Reading it here shows that the rows changed
  // with the channel, not just the checked button.
  EXPECT_EQ(Cell(window, QStringLiteral("Valeur initiale"), 2),
            QString::fromStdString(model::MeasureText(0.5, model::MeasureUnit::Ampere)));
  // And by the mouse.
  QTest::mouseClick(ChoiceNamed(window, form->Oscillo->CheckBox_RI->text()), Qt::LeftButton, {},
                    QPoint(7, 7));
  EXPECT_EQ(*tools->ChosenChannel(), scope::Channel::RI);
}

// The time of the first column where the displayed uc reaches a level,
// found from the curve's rows.
struct Crossing {
  bool onScreen;
  double time;
  int column;
};

// Works for a rising uc alone: rows count downwards, so the curve has reached the level once its
// row is less than or equal to the level's row.
Crossing ScreenCrossing(const scope::TFormOscillo& oscillo, double level) {
  const scope::OscilloState& s = scope::Scope;
  // Screen rows per volt, the vernier included. A level of v volts therefore lies k * v rows above
  // the zero line.
  const double k = s.Echelle_Verticale * s.Vernier_Tension;
  const double zero = oscillo.PaintBox1->height() / 2 + s.Decalage_Vertical;
  const double levelRow = zero - k * level;
  // A level above or below the screen is read nowhere on it.
  const double nearest = std::nearbyint(levelRow);
  // The test for being on the screen uses the rounded row: a level at row -0.4 rounds to 0 and
  // counts, one at -0.6 rounds to -1 and does not. The search below keeps the unrounded row.
  if (nearest < 0 || nearest >= oscillo.PaintBox1->height()) return {false, 0, -1};
  // The horizontal position keeps its value while the box is unchecked, but then moves nothing.
  const int shift = oscillo.CheckBox_PosiHori->Checked() ? s.Decalage_Horizontal : 0;
  const int width = oscillo.PaintBox1->width();
  // Seconds per column, with the vernier as a percentage. At 5 ms/div, vernier 100 and 401
  // columns: 0.05 * 100 / (100 * 401), about 124.7 µs.
  const double dt = s.Duree_Ecran * oscillo.ScrollBarVernierTemps->Position() / (100.0 * width);
  // The table is indexed from the closing of the switch, not from the left edge. With a shift of
  // 120 on 401 columns, entries 0 to 280 are visible, and entry 10 is time 10 * dt drawn in column
  // 130.
  for (int entry = 0; entry + shift < width; ++entry)
    if (model::Curves.Courbe_Uc[entry] <= levelRow) return {true, entry * dt, entry + shift};
  return {false, 0, -1};
}

struct Change {
  const char* name;
  std::function<void(app::TForm1&)> make;
};

// GoogleTest finds this overload through the namespace of Change and prints the name for a failing
// case; a std::function has nothing readable to print.
void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

class MeasuresFollowTest : public MeasuresWindowTest,
                           public ::testing::WithParamInterface<Change> {};

// The change comes after the opening and no events are processed before the reading, so a table
// refreshed later, by a timer or a queued call, would fail here.
TEST_P(MeasuresFollowTest, EveryChangeRewritesTheTableAtOnce) {
  MeasuresWindow* window = Open();
  ASSERT_NE(window, nullptr);
  GetParam().make(*form);
  // Read after the change, since some cases alter the source or the resistance. The product R * C
  // holds as the time constant because no case leaves the RC circuit.
  const double E = model::Circuit.Valeur_E;
  const double tau = model::Circuit.Valeur_R * model::Circuit.Valeur_C;
  EXPECT_EQ(Cell(window, QString::fromUtf8("Valeur finale (fin de l'écran)"), 2),
            QString::fromStdString(model::MeasureText(E, model::MeasureUnit::Volt)));
  EXPECT_EQ(Cell(window, QString::fromUtf8("τ (63,2 %)"), 2),
            QString::fromStdString(model::MeasureText(tau, model::MeasureUnit::Second)));
  // 1 - exp(-1) is 0.632, the 63,2 % in the row's name. It supposes that uc rises from 0 to E.
  const Crossing crossing = ScreenCrossing(*form->Oscillo, E * (1 - std::exp(-1.0)));
  EXPECT_EQ(Cell(window, QString::fromUtf8("τ (63,2 %)"), 1),
            crossing.onScreen ? QString::fromStdString(
                                    model::MeasureText(crossing.time, model::MeasureUnit::Second))
                              : QString::fromUtf8("hors écran"));
}

// AtStart changes nothing and gives the reference. The time, volts and position cases leave the
// theory alone and move just the curve, so they test the column read on the screen.
INSTANTIATE_TEST_SUITE_P(
    Changes, MeasuresFollowTest,
    ::testing::Values(
        Change{"AtStart", [](app::TForm1&) {}},
        Change{"SourceValue", [](app::TForm1& f) { ClickButton(f.Button_Init_Ea10V); }},
        Change{"Resistance", [](app::TForm1& f) { f.ScrollBar_R->SetPosition(-470); }},
        Change{"TimeBase", [](app::TForm1& f) { ClickButton(f.Oscillo->Button_1ms); }},
        Change{"TimeVernier",
               [](app::TForm1& f) { f.Oscillo->ScrollBarVernierTemps->SetPosition(40); }},
        Change{"VoltsPerDivision", [](app::TForm1& f) { ClickButton(f.Oscillo->Button_5V); }},
        Change{"VerticalPosition",
               [](app::TForm1& f) { f.Oscillo->ScrollBar_PosiVertic->SetPosition(400); }},
        Change{"HorizontalPosition", [](app::TForm1& f) {
                 // The box is checked as well, since ScreenCrossing counts the shift of 120
                 // columns only when it is.
                 ClickIndicator(f.Oscillo->CheckBox_PosiHori);
                 f.Oscillo->ScrollBar_PosiHori->SetPosition(120);
               }}));

TEST_F(MeasuresWindowTest, ControlCCopiesTheTableAsTabSeparatedText) {
  MeasuresWindow* window = Open();
  ASSERT_NE(window, nullptr);
  QTableWidget* table = Table(window);
  // Emptied first, so that text left by an earlier test cannot pass for the copy.
  QApplication::clipboard()->clear();
  table->setFocus();
  QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
  const QStringList lines = QApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
  // One line of titles, then one for each row, hence row + 1 below. A final line break is dropped
  // by SkipEmptyParts.
  ASSERT_EQ(lines.size(), table->rowCount() + 1);
  EXPECT_EQ(lines[0], QString::fromUtf8("Mesure\tLu sur l'écran\tThéorie\tÉcart"));
  for (int row = 0; row < table->rowCount(); ++row) {
    // Empty parts are kept here, so an empty cell still counts as a field. Four fields also means
    // that the column of buttons is not copied.
    const QStringList fields = lines[row + 1].split(u'\t');
    ASSERT_EQ(fields.size(), 4) << lines[row + 1].toStdString();
    for (int column = 0; column < 4; ++column)
      EXPECT_EQ(fields[column], table->item(row, column)->text()) << row << ", " << column;
  }
}

TEST_F(MeasuresWindowTest, AScreenReaderReadsEveryCellUnderItsColumn) {
  MeasuresWindow* window = Open();
  ASSERT_NE(window, nullptr);
  QTableWidget* table = Table(window);
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(table);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Mesures"));
  QAccessibleTableInterface* cells = accessible->tableInterface();
  ASSERT_NE(cells, nullptr);
  // The title row is not counted as a row, so the same row number serves the table and its
  // accessible face.
  ASSERT_EQ(cells->rowCount(), table->rowCount());
  for (int row = 0; row < table->rowCount(); ++row) {
    for (int column = 0; column < 4; ++column) {
      QAccessibleInterface* cell = cells->cellAt(row, column);
      ASSERT_NE(cell, nullptr);
      // A bare dash is read as what it means.
      const QString shown = table->item(row, column)->text();
      EXPECT_EQ(cell->text(QAccessible::Name),
                shown == QStringLiteral("—") ? QStringLiteral("sans objet") : shown);
    }
  }
  EXPECT_EQ(cells->columnDescription(1), QString::fromUtf8("Lu sur l'écran"));
}

TEST_F(MeasuresWindowTest, PlaceButtonsPutTheCursorsOnTheColumnsTheRowReads) {
  MeasuresWindow* window = Open();
  ASSERT_NE(window, nullptr);
  const double E = model::Circuit.Valeur_E;
  // Gives -1 when the level is not reached on the screen. The columns are worked out before any
  // button is pressed, as placing cursors does not alter the curve.
  const auto column = [&](double fraction) {
    return ScreenCrossing(*form->Oscillo, E * fraction).column;
  };
  struct Row {
    const char* name;
    int columnA, columnB;
  };
  // A row for a time constant is measured from the closing of the switch, column 0 as no shift is
  // applied. The rise time starts where uc reaches 10 %, so there A moves too.
  const Row rows[] = {{"τ (63,2 %)", 0, column(1 - std::exp(-1.0))},
                      {"3τ (95,0 %)", 0, column(1 - std::exp(-3.0))},
                      {"5τ (99,3 %)", 0, column(1 - std::exp(-5.0))},
                      {"Temps de montée 10 %–90 %", column(0.1), column(0.9)}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const int row = RowNamed(window, QString::fromUtf8(r.name));
    QPushButton* button = window->PlaceButton(row);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("Placer A / B"));
    ASSERT_TRUE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    const scope::CursorsState& cursors = form->Oscillo->Tools->Cursors();
    EXPECT_TRUE(cursors.on);
    EXPECT_EQ(cursors.columnA, r.columnA);
    EXPECT_EQ(cursors.columnB, r.columnB);
    // The screen's Δt and the row say the same, to the last digit.
    EXPECT_TRUE(form->Oscillo->CursorReadoutText().contains(QStringLiteral("Δt = ") +
                                                            Table(window)->item(row, 1)->text()))
        << form->Oscillo->CursorReadoutText().toStdString();
  }
  // A value without instants has no button at all, unlike the time past the screen below, whose
  // button exists but is disabled.
  EXPECT_EQ(
      window->PlaceButton(RowNamed(window, QString::fromUtf8("Valeur finale (fin de l'écran)"))),
      nullptr);
  // An instant past the screen cannot be shown: at 2 ms/div, 3τ = 30 ms.
  ClickButton(form->Oscillo->Button_2ms);
  // Ten divisions of 2 ms make a 20 ms screen: 3τ at 30 ms is past its end, while τ at 10 ms is
  // still on it.
  EXPECT_FALSE(
      window->PlaceButton(RowNamed(window, QString::fromUtf8("3τ (95,0 %)")))->isEnabled());
  EXPECT_TRUE(window->PlaceButton(RowNamed(window, QString::fromUtf8("τ (63,2 %)")))->isEnabled());
}

TEST_F(MeasuresWindowTest, RowsWithoutAnInstantHaveNoButton) {
  ClickIndicator(form->RadioButton_RLC);  // overdamped: no overshoot, no period
  MeasuresWindow* window = Open();
  ASSERT_NE(window, nullptr);
  for (const char* name : {"Régime", "Valeur finale (fin de l'écran)", "Premier dépassement",
                           "Instant du premier dépassement", "Pseudo-période T"}) {
    // The last column still has an item in these rows, with empty text, which the table's
    // accessible face reads as "sans objet".
    const int row = RowNamed(window, QString::fromUtf8(name));
    EXPECT_EQ(window->PlaceButton(row), nullptr) << name;
    EXPECT_TRUE(Table(window)->item(row, 4)->text().isEmpty()) << name;
  }
  // The settling time does have instants in the overdamped case, so the check above is not passed
  // by a table without any buttons.
  const int settling = RowNamed(window, QString::fromUtf8("Temps de réponse à 5 %"));
  ASSERT_NE(window->PlaceButton(settling), nullptr);
  EXPECT_EQ(Table(window)->item(settling, 4)->text(), QStringLiteral("Placer A / B"));
}

TEST_F(MeasuresWindowTest, ReturnOnAButtonCellPlacesTheCursors) {
  MeasuresWindow* window = Open();
  ASSERT_NE(window, nullptr);
  QTableWidget* table = Table(window);
  const int row = RowNamed(window, QString::fromUtf8("3τ (95,0 %)"));
  table->setFocus();
  // Return acts on the current cell, so it has to be the one in the buttons' column.
  table->setCurrentCell(row, 4);
  QTest::keyClick(table, Qt::Key_Return);
  const scope::CursorsState& cursors = form->Oscillo->Tools->Cursors();
  EXPECT_TRUE(cursors.on);
  EXPECT_EQ(cursors.columnA, 0);
  EXPECT_EQ(cursors.columnB,
            ScreenCrossing(*form->Oscillo, model::Circuit.Valeur_E * (1 - std::exp(-3.0))).column);
  // Tab must not stop on the button: the keyboard reaches it through the cell.
  EXPECT_EQ(window->PlaceButton(row)->focusPolicy(), Qt::NoFocus) << "reached through its cell";
}

TEST_F(MeasuresWindowTest, ThePrintedPageCarriesTheTableWhileTheWindowIsOpen) {
  EXPECT_TRUE(actions->Report().measures.isEmpty()) << "closed at start";
  MeasuresWindow* window = Open();
  ASSERT_NE(window, nullptr);
  // A copy, so the texts taken while the window was open are not touched by the close below.
  app::ReportText open = actions->Report();
  EXPECT_EQ(open.measures, window->TableText());
  EXPECT_EQ(open.measuresTitle, QStringLiteral("Mesures : Tension_uc"));
  window->close();
  EXPECT_TRUE(actions->Report().measures.isEmpty());
  EXPECT_TRUE(actions->Report().measuresTitle.isEmpty());
}

// The lowest row of a page that holds ink, -1 for a blank page.
int LowestInk(const QImage& page) {
  // Rows are read from the bottom up, so the first one with a pixel that is not pure white is the
  // answer. A pale, smoothed edge counts as ink.
  for (int y = page.height() - 1; y >= 0; --y)
    for (int x = 0; x < page.width(); ++x)
      if (page.pixel(x, y) != qRgb(255, 255, 255)) return y;
  return -1;
}

TEST_F(MeasuresWindowTest, TheLongestTableFitsOnThePageBelowTheCoefficients) {
  ClickIndicator(form->RadioButton_RLC);
  MeasuresWindow* window = Open();
  ASSERT_NE(window, nullptr);
  const app::ReportText withTable = actions->Report();
  app::ReportText without = withTable;
  // Clearing the table's text gives the page to compare with; everything else in the report stays
  // the same.
  without.measures.clear();
  const scope::ScreenScene scene = scope::SceneOf(*form->Oscillo);
  // A US Letter page, the shorter of the usual two, at 150 dots per inch,
  // 1 cm margins.
  const auto page = [&](const app::ReportText& text, const QRectF& area) {
    // 8.5 by 11 inches at 150 dots per inch. The 5906 dots per metre below are 150 / 0.0254,
    // rounded.
    QImage image(1275, 1650, QImage::Format_RGB32);
    image.setDotsPerMeterX(5906);
    image.setDotsPerMeterY(5906);
    // A new QImage has undefined pixels, and LowestInk takes whatever is not white for ink.
    image.fill(Qt::white);
    QPainter painter(&image);
    app::PaintReport(painter, area, scene, text);
    return image;
  };
  // 1 cm is 59 dots at this resolution, and 118 is the two margins together. The area ends at 59 +
  // 1532 = 1591.
  const QRectF area(59, 59, 1275 - 118, 1650 - 118);
  const int tableBottom = LowestInk(page(withTable, area));
  const int coefficientsBottom = LowestInk(page(without, area));
  // Needed beside the next check, which a table that was not drawn at all would also pass.
  EXPECT_GT(tableBottom, coefficientsBottom) << "the table below the coefficients";
  EXPECT_LE(tableBottom, area.bottom()) << "within the page's printable area";
}

}  // namespace
