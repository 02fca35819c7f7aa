// The printed page: margins of at least 15 mm whatever the dialog left, the
// key of the traces wrapped inside them for one to seven channels, the
// title line the user typed at the top, the measurements' table inside the
// margins however wide its cells, and only the values and
// coefficients of the chosen circuit.
#include <gtest/gtest.h>

#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include "app/print_report.h"
#include "app/screen_actions.h"
#include "scope/form_oscillo.h"
#include "scope/screen/screen_scene.h"
#include "test_main_window_driver.h"

namespace {

using scope::Channel;

constexpr qreal kMmPerInch = 25.4;
// At this resolution 15 mm is 15 x 150 / 25.4, about 88.6 pixels, and 25 mm about 147.6.
constexpr int kDpi = 150;

QPageLayout A4(qreal marginMm, QPageLayout::Orientation orientation = QPageLayout::Portrait) {
  return QPageLayout(QPageSize(QPageSize::A4), orientation,
                     QMarginsF(marginMm, marginMm, marginMm, marginMm), QPageLayout::Millimeter);
}

// A dialog's margin under 15 mm is made up by the report's area. With 10 mm the paint rectangle
// starts near pixel 59, so the area must begin about 30 pixels further in. A margin of 25 mm is
// already enough and must not grow.
TEST(PrintedPage, EveryMarginIsAtLeastFifteenMillimetres) {
  struct Case {
    const char* name;
    QPageLayout layout;
    qreal expectedMm;  // each margin of the area on the page
  };
  const Case cases[] = {
      {"no margins", A4(0), 15},
      {"10 mm", A4(10), 15},
      {"15 mm", A4(15), 15},
      {"25 mm kept", A4(25), 25},
      {"landscape, 5 mm", A4(5, QPageLayout::Landscape), 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QRectF paint = c.layout.paintRectPixels(kDpi);
    const QRectF page = c.layout.fullRectPixels(kDpi);
    // The area is in the painter's coordinates, whose origin is the paint
    // rectangle's corner: back to the page's.
    const QRectF area = app::ReportArea(c.layout, kDpi).translated(paint.topLeft());
    // Qt rounds a layout's margins to whole points: 2 pixels at the most.
    const qreal expected = c.expectedMm * kDpi / kMmPerInch;
    for (qreal margin : {area.left() - page.left(), area.top() - page.top(),
                         page.right() - area.right(), page.bottom() - area.bottom()}) {
      // The first check has no tolerance: no margin may fall under the exact 15 mm, whatever the
      // rounding. The second allows 2 pixels either way around the expected margin, which the 25
      // mm case needs.
      EXPECT_GE(margin, std::min(expected, 15 * kDpi / kMmPerInch));
      EXPECT_NEAR(margin, expected, 2);
    }
  }
}

class PrintedPageTest : public MainWindowTest {
 protected:
  // Sets every box, ticked or not, so that calls with different counts can follow each other. A
  // count of 3 shows channels 0, 1 and 2.
  void ShowChannels(int count) {
    const auto boxes = form->Oscillo->ChannelBoxes();
    for (int channel = 0; channel < scope::kChannelCount; ++channel)
      boxes[channel]->SetChecked(channel < count);
  }

  // The whole page at kDpi as it would print on a layout with no margins.
  QImage Page(const app::ReportText& text) { return Page(text, app::PaintReport); }
  QImage Page(const app::ReportText& text,
              void (*paint)(QPainter&, const QRectF&, const scope::ScreenScene&,
                            const app::ReportText&)) {
    const QPageLayout layout = A4(0);
    const QRect full = layout.fullRectPixels(kDpi);
    QImage page(full.size(), QImage::Format_RGB32);
    page.setDotsPerMeterX(qRound(kDpi / kMmPerInch * 1000));
    page.setDotsPerMeterY(qRound(kDpi / kMmPerInch * 1000));
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.translate(layout.paintRectPixels(kDpi).topLeft());
    paint(painter, app::ReportArea(layout, kDpi), scope::SceneOf(*form->Oscillo), text);
    return page;
  }
};

// The smallest rectangle holding every pixel that is not white.
QRect InkBox(const QImage& page) {
  int inkLeft = page.width(), inkRight = -1, inkTop = page.height(), inkBottom = -1;
  for (int y = 0; y < page.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
    for (int x = 0; x < page.width(); ++x) {
      if (line[x] == qRgb(255, 255, 255)) continue;
      inkLeft = std::min(inkLeft, x);
      inkRight = std::max(inkRight, x);
      inkTop = std::min(inkTop, y);
      inkBottom = std::max(inkBottom, y);
    }
  }
  return QRect(QPoint(inkLeft, inkTop), QPoint(inkRight, inkBottom));
}

TEST_F(PrintedPageTest, TheKeyWrapsInsideTheMarginsForOneToSevenChannels) {
  const int margin = qRound(15 * kDpi / kMmPerInch);
  app::ReportText text;
  text.title = QStringLiteral("Camille Martin, TP 3 : charge d'un condensateur");
  text.circuit = QStringLiteral("RC");
  for (int count = 1; count <= scope::kChannelCount; ++count) {
    SCOPED_TRACE(count);
    ShowChannels(count);
    const QImage page = Page(text);
    const QRect ink = InkBox(page);
    ASSERT_GE(ink.right(), 0) << "something printed";
    EXPECT_GE(ink.left(), margin - 1);
    EXPECT_LE(ink.right(), page.width() - margin);
    EXPECT_GE(ink.top(), margin - 1);
    EXPECT_LE(ink.bottom(), page.height() - margin);
  }
}

// The measurements' table with a capture's column, as the "Mesures" window
// gives it for an underdamped RLC with a fitted capture: its cells are
// wider together than the page, and the report and the worksheet hold it
// inside the margins.
TEST_F(PrintedPageTest, AWideMeasurementsTableStaysInsideTheMargins) {
  const int margin = qRound(15 * kDpi / kMmPerInch);
  app::ReportText text;
  text.circuit = QStringLiteral("RLC");
  text.measuresTitle = QStringLiteral("Mesures : Tension_uc");
  text.measures = QStringLiteral(
      "Mesure\tLu sur l'écran\tThéorie\tÉcart\tCapture\n"
      "Régime\t—\tpseudo-périodique (m = 0,2380)\t—\t—\n"
      "Instant du premier dépassement\t3,292 ms\t3,289 ms\t+0,08 %\t3,242 ms\n"
      "Ajustement : m\t—\t0,2380\t0,00 %\t0,2380 ± 3,463E-7\n"
      "Ajustement : ω0\t—\t983,4 rad/s\t0,00 %\t983,4 ± 0,0004096 rad/s\n"
      "Ajustement : valeur finale\t—\t50,00 V\t0,00 %\t50,00 V ± 7,849 µV\n"
      "Ajustement : écart quadratique moyen\t—\t—\t—\t282,5 µV\n");
  struct Case {
    const char* name;
    void (*paint)(QPainter&, const QRectF&, const scope::ScreenScene&, const app::ReportText&);
  };
  for (const Case& c : {Case{"report", app::PaintReport}, Case{"worksheet", app::PaintWorksheet}}) {
    SCOPED_TRACE(c.name);
    const QImage page = Page(text, c.paint);
    const QRect ink = InkBox(page);
    ASSERT_GE(ink.right(), 0) << "something printed";
    EXPECT_GE(ink.left(), margin - 1);
    EXPECT_LE(ink.right(), page.width() - margin);
  }
}

// The page's text as a reader of the PDF file gets it.
QStringList PdfLines(const QString& path) {
  // Needs the pdftotext program on the path; the final "-" sends the text to standard output. With
  // -layout, a label and its value on one row stay on one line, and simplified() reduces the
  // spaces between them to one, giving "i0 0,1 A". Blank lines are dropped, so index 0 is the
  // first line with text.
  QProcess text;
  text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  EXPECT_TRUE(text.waitForFinished(30000));
  EXPECT_EQ(text.exitCode(), 0) << text.readAllStandardError().toStdString();
  QStringList lines;
  for (const QString& line : QString::fromUtf8(text.readAllStandardOutput()).split(u'\n'))
    if (!line.trimmed().isEmpty()) lines << line.simplified();
  return lines;
}

// The document's Title as a reader of the PDF file gets it.
QString PdfTitle(const QString& path) {
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {path});
  EXPECT_TRUE(info.waitForFinished(30000));
  for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split(u'\n'))
    if (line.startsWith(u"Title:")) return line.mid(6).trimmed();
  return {};
}

TEST_F(PrintedPageTest, TheTitleLineComesFirstAndTheCircuitsOwnLinesEndThePage) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("page.pdf"));
  auto* actions = form->findChild<app::ScreenActions*>();
  ASSERT_NE(actions, nullptr);
  actions->choosePrinter = [&](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return true;
  };
  struct Case {
    const char* name;
    widgets::TRadioButton* app::TForm1::*circuit;
    QString R;
    QString title;
    QStringList lines;  // from the circuit's line to the end of the page
  };
  // L = 0,1 H, C = 100 µF: m = (R/2)·√(C/L) is 1,581 for 100 Ω, 0,316 for 20 Ω.
  const Case cases[] = {
      {"RL with a title",
       &app::TForm1::RadioButton_RL,
       QStringLiteral("100"),
       QStringLiteral("Camille Martin, TP 3"),
       {"Circuit RL", "R 100 Ω", "L 100 mH", "E 50 V", "i0 100 mA", "Constante L/R 0,001 s"}},
      {"RC without a title",
       &app::TForm1::RadioButton_RC,
       QStringLiteral("100"),
       QString(),
       {"Circuit RC", "R 100 Ω", "C 100 µF", "E 50 V", "uc0 0 V", "Constante RC 0,01 s"}},
      {"overdamped RLC with a title",
       &app::TForm1::RadioButton_RLC,
       QStringLiteral("100"),
       QStringLiteral("Groupe B : exercice 2"),
       {"Circuit RLC", "R 100 Ω", "L 100 mH", "C 100 µF", "E 50 V", "uc0 0 V",
        "Coefficient m 1,581", "Pulsation Propre 316,228 rad/s", "Racine r1 -112,702 1/s",
        "Racine r2 -887,298 1/s", "Constante C1 -57,275 V", "Constante C2 7,275 V"}},
      {"underdamped RLC",
       &app::TForm1::RadioButton_RLC,
       QStringLiteral("20"),
       QString(),
       {"Circuit RLC", "R 20 Ω", "L 100 mH", "C 100 µF", "E 50 V", "uc0 0 V", "Coefficient m 0,316",
        "Pulsation Propre 316,228 rad/s", "Coeff Alpha -100 1/s", "Coeff Béta 300 rad/s",
        "Constante C1 -50 V", "Constante C2 -16,667 V"}},
  };
  driver::ClickIndicator(form->RadioButton_RL);
  driver::Apply(form->Edit_Valeur_i0, QStringLiteral("0,1"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    driver::ClickIndicator((*form).*c.circuit);
    driver::Apply(form->Edit_Valeur_R, c.R);
    actions->printTitle = c.title;
    actions->print->trigger();
    ASSERT_TRUE(recorder.errors.empty());
    const QStringList lines = PdfLines(path);
    ASSERT_GE(lines.size(), 3);
    const QString heading = QStringLiteral("Veltrane : réponse du circuit %1 à un échelon")
                                .arg(c.circuit == &app::TForm1::RadioButton_RL   ? "RL"
                                     : c.circuit == &app::TForm1::RadioButton_RC ? "RC"
                                                                                 : "RLC");
    if (c.title.isEmpty()) {
      EXPECT_EQ(lines[0], heading);
    } else {
      EXPECT_EQ(lines[0], c.title);
      EXPECT_EQ(lines[1], heading);
    }
    EXPECT_EQ(PdfTitle(path), c.title.isEmpty() ? heading : c.title) << "the document's Title";
    // The reader may take a narrow gap for no space: the words are compared.
    const auto words = [](QStringList texts) {
      for (QString& text : texts) text.remove(u' ');
      return texts;
    };
    const qsizetype circuit = lines.indexOf(c.lines.first());
    ASSERT_GE(circuit, 0) << lines.join(u'|').toStdString();
    EXPECT_EQ(words(lines.mid(circuit)), words(c.lines));
  }
}

}  // namespace
