// Reference curves: kept circuits redrawn at the current settings, equal to
// their circuit drawn live; three at most, the oldest leaving first; their
// dimmed dashed traces under the live ones; the key naming what differs;
// the same picture in the exports; the menu entries and their shortcuts.
#include <QAction>
#include <QFontMetrics>
#include <QMenu>
#include <QPageLayout>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <string>

#include "app/print_report.h"
#include "app/teaching_actions.h"
#include "scope/teaching/cursor_layout.h"
#include "scope/teaching/reference_curves.h"
#include "scope/screen/screen_export.h"
#include "scope/screen/screen_look.h"
#include "scope/screen/screen_scene.h"
#include "scope/teaching/screen_tools.h"
#include "test_main_window_driver.h"
#include "widgets/colors.h"

namespace {

using scope::Channel;

// Width of the oscilloscope screen in columns, which run from 0 to kW - 1 = 400.
constexpr int kW = 401;

class ReferenceCurves : public MainWindowTest {
 protected:
  scope::TFormOscillo& Oscillo() { return *form->Oscillo; }
  // Sets R in ohms on the shared model, past the edit field, so that the exact double arrives. The
  // recompute must follow, or the curve tables and the screen would still show the previous
  // circuit.
  void SetR(double R) {
    model::Circuit.Valeur_R = R;
    form->Faire_CalculsEtcourbes();
  }
  widgets::TRadioButton* CircuitButton(model::CircuitKind kind) {
    switch (kind) {
      case model::CircuitKind::RL:
        return form->RadioButton_RL;
      case model::CircuitKind::RC:
        return form->RadioButton_RC;
      case model::CircuitKind::RLC:
        break;
    }
    return form->RadioButton_RLC;
  }
  // The result is null when the form has no such child, so a caller checks it before use.
  app::TeachingActions* Actions() { return form->findChild<app::TeachingActions*>(); }
};

// A change of the oscilloscope's settings after the circuit was kept.
struct SettingsChange {
  const char* name;
  void (*apply)(scope::TFormOscillo&);
};

// Each row works one control as a user would, so that its handler runs and the curves are redrawn.
// The names become part of the test names and may hold only letters, digits and underscores.
const SettingsChange kChanges[] = {
    {"time_base", [](scope::TFormOscillo& o) { o.Button_2ms->click(); }},
    {"time_vernier", [](scope::TFormOscillo& o) { o.ScrollBarVernierTemps->SetPosition(37); }},
    {"volts", [](scope::TFormOscillo& o) { o.Button_10V->click(); }},
    {"volts_vernier", [](scope::TFormOscillo& o) { o.ScrollBarVernierTension->SetPosition(55); }},
    {"position", [](scope::TFormOscillo& o) { o.ScrollBar_PosiVertic->SetPosition(333); }},
    {"probe", [](scope::TFormOscillo& o) { o.RadButSondeCour_x100->click(); }},
};

struct ReferenceCase {
  const char* name;
  model::CircuitKind kind;
  double keptR, liveR;
};

// With the start values L = 0,1 H and C = 1E-4 F the critical resistance is 2·sqrt(L / C) =
// 63,2455..., the odd number in the last row. The RLC rows therefore keep a circuit of one damping
// case while the live one is in another: 20 Ω lies below that limit and 100 Ω above it.
const ReferenceCase kCircuits[] = {
    {"RL", model::CircuitKind::RL, 100, 250},
    {"RC", model::CircuitKind::RC, 100, 200},
    {"RLC_underdamped_kept", model::CircuitKind::RLC, 20, 100},
    {"RLC_critical_kept", model::CircuitKind::RLC, 63.245553203367585, 20},
};

class ReferenceRows
    : public ReferenceCurves,
      public ::testing::WithParamInterface<std::tuple<ReferenceCase, SettingsChange>> {};

TEST_P(ReferenceRows, EqualTheKeptCircuitDrawnLiveAtTheSameSettings) {
  const auto& [circuit, change] = GetParam();
  // The kind is chosen before keeping, because a kept circuit holds its kind together with its
  // component values.
  CircuitButton(circuit.kind)->click();
  SetR(circuit.keptR);
  Oscillo().KeepReference();
  SetR(circuit.liveR);
  // The setting changes after the circuit was kept, so rows stored at that moment would no longer
  // fit: the reference has to be computed again from its components.
  change.apply(Oscillo());
  // Held by value, so that the SetR below cannot alter the rows under comparison.
  const model::CurveTables reference = Oscillo().References.Tables(0);
  // Without this the equalities below would prove little, since a reference that merely copied the
  // live curves would pass them too.
  EXPECT_NE(reference.Courbe_I, model::Curves.Courbe_I) << "the live circuit differs";
  // The kept circuit made live again, at the very same settings.
  SetR(circuit.keptR);
  // The comparison is exact, row by row, with no tolerance: reference and live curves must come
  // from the same computation and the same rounding to screen rows.
  EXPECT_EQ(reference.Courbe_E, model::Curves.Courbe_E);
  EXPECT_EQ(reference.Courbe_Uc, model::Curves.Courbe_Uc);
  EXPECT_EQ(reference.Courbe_I, model::Curves.Courbe_I);
  EXPECT_EQ(reference.Courbe_RI, model::Curves.Courbe_RI);
  EXPECT_EQ(reference.Courbe_LI, model::Curves.Courbe_LI);
  EXPECT_EQ(reference.Courbe_I0, model::Curves.Courbe_I0);
  EXPECT_EQ(reference.Courbe_Uc0, model::Curves.Courbe_Uc0);
}

INSTANTIATE_TEST_SUITE_P(CircuitsAndSettings, ReferenceRows,
                         ::testing::Combine(::testing::ValuesIn(kCircuits),
                                            ::testing::ValuesIn(kChanges)),
                         [](const auto& info) {
                           // Joins both names, as in "RL_time_base"; the four circuits times six
                           // changes give 24 distinct names.
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

TEST_F(ReferenceCurves, ThreeAtMostTheOldestLeavingFirst) {
  for (double R : {100.0, 200.0, 300.0, 400.0}) {
    SetR(R);
    Oscillo().KeepReference();
  }
  ASSERT_EQ(Oscillo().References.Count(), 3);
  // Index 0 is the oldest one kept. The fourth call pushes out 100 Ω and the others move down,
  // leaving 200, 300 and 400.
  EXPECT_EQ(Oscillo().References.Kept(0).circuit.Valeur_R, 200);
  EXPECT_EQ(Oscillo().References.Kept(2).circuit.Valeur_R, 400);
  Oscillo().ClearReferences();
  EXPECT_EQ(Oscillo().References.Count(), 0);
  // Clearing also empties the overlay built from the references, with no repaint asked for by the
  // test.
  EXPECT_TRUE(Oscillo().Teaching().Empty());
}

TEST_F(ReferenceCurves, ShortcutsKeepAndClear) {
  QTest::keyClick(form.get(), Qt::Key_R, Qt::ControlModifier);
  SetR(500);
  QTest::keyClick(form.get(), Qt::Key_R, Qt::ControlModifier);
  EXPECT_EQ(Oscillo().References.Count(), 2);
  // With Shift the key must reach the clearing entry alone; taken as a plain Ctrl+R it would leave
  // three references instead of none.
  QTest::keyClick(form.get(), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Oscillo().References.Count(), 0);
}

TEST_F(ReferenceCurves, MenuEntriesFollowTheOthersAfterASeparator) {
  const QList<QAction*> menu = Oscillo().PaintBox1->actions();
  const auto keep = std::find_if(menu.begin(), menu.end(), [](const QAction* a) {
    return a->text() == QStringLiteral("Mémoriser les courbes");
  });
  ASSERT_NE(keep, menu.end());
  // The entry before this one is dereferenced next, so the first place in the list has to be ruled
  // out.
  ASSERT_NE(keep, menu.begin());
  EXPECT_TRUE((*(keep - 1))->isSeparator());
  struct Entry {
    const char* text;
    QKeySequence shortcut;
  };
  const Entry entries[] = {
      {"Mémoriser les courbes", QKeySequence(QStringLiteral("Ctrl+R"))},
      {"Effacer les références", QKeySequence(QStringLiteral("Ctrl+Shift+R"))},
      {"Aides à la lecture", QKeySequence()},
      {"Cadrer", QKeySequence(QStringLiteral("Ctrl+Shift+A"))},
      {"Vue projecteur", QKeySequence(QStringLiteral("F11"))},
  };
  // The loop and the fixed offsets below step forward from keep, so a shorter menu must stop the
  // test before they run past its end.
  ASSERT_GE(menu.end() - keep, qsizetype(std::size(entries)));
  for (std::size_t i = 0; i < std::size(entries); ++i) {
    const QAction* action = *(keep + i);
    EXPECT_EQ(action->text().toStdString(), entries[i].text);
    EXPECT_EQ(action->shortcut(), entries[i].shortcut) << entries[i].text;
    if (!entries[i].shortcut.isEmpty()) {
      // The very same action object has to be in the window's own list as well as in the screen's
      // menu.
      EXPECT_TRUE(form->actions().contains(action)) << entries[i].text << " is a window shortcut";
    }
  }
  // Offsets 2 and 4 follow the order of entries: the reading aids open a submenu, and the
  // projector view is a switch that starts off.
  EXPECT_NE((*(keep + 2))->menu(), nullptr);
  EXPECT_TRUE((*(keep + 4))->isCheckable());
  EXPECT_FALSE((*(keep + 4))->isChecked());
}

// The key names a kept circuit by what differs from the live one.
struct KeyCase {
  const char* name;
  model::CircuitKind keptKind;
  // Changes the kept copy; the live circuit stays an RC with the start values, so the text names
  // just these changes.
  void (*keep)(model::CircuitState&);
  const char* text;
};

// A component is named only if the kept circuit uses it, so another L in an RC still reads as
// identical. A different kind comes first, as in "RLC, L = 10 mH". Unit prefixes are picked by
// size: 0.0033 becomes 3,3 mΩ. The product 0.1 * 3 * 1000 lies a hair above 300 in binary floating
// point and must still read 300 Ω.
const KeyCase kKeys[] = {
    {"resistance", model::CircuitKind::RC, [](model::CircuitState& s) { s.Valeur_R = 1000; },
     "R = 1 kΩ"},
    {"nothing", model::CircuitKind::RC, [](model::CircuitState&) {}, "identique"},
    {"capacitor_and_source", model::CircuitKind::RC,
     [](model::CircuitState& s) {
       s.Valeur_C = 4.7e-6;
       s.Valeur_E = -12;
     },
     "C = 4,7 µF, E = -12 V"},
    {"inductance_unused_by_RC", model::CircuitKind::RC,
     [](model::CircuitState& s) { s.Valeur_L = 1; }, "identique"},
    {"other_circuit", model::CircuitKind::RLC, [](model::CircuitState& s) { s.Valeur_L = 0.01; },
     "RLC, L = 10 mH"},
    {"initial_current", model::CircuitKind::RL, [](model::CircuitState& s) { s.Valeur_i0 = 0.25; },
     "RL, i0 = 250 mA"},
    {"small_resistance", model::CircuitKind::RC,
     [](model::CircuitState& s) { s.Valeur_R = 0.0033; }, "R = 3,3 mΩ"},
    {"bar_step_noise", model::CircuitKind::RC,
     [](model::CircuitState& s) { s.Valeur_R = 0.1 * 3 * 1000; }, "R = 300 Ω"},
    {"initial_voltage_zero", model::CircuitKind::RC,
     [](model::CircuitState& s) { s.Valeur_uc0 = 0; }, "identique"},
};

class ReferenceKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ReferenceKey, NamesWhatDiffers) {
  model::CircuitState live;
  model::SetStartValues(live);
  // Starts as a copy of the live circuit and is then changed. No coefficients are recomputed,
  // because the text depends on the component values and the kind.
  scope::KeptCircuit kept{live, GetParam().keptKind};
  GetParam().keep(kept.circuit);
  EXPECT_EQ(scope::ReferenceKeyText(kept, live, model::CircuitKind::RC).toStdString(),
            GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Differences, ReferenceKey, ::testing::ValuesIn(kKeys),
                         [](const auto& info) { return std::string(info.param.name); });

// The drawing: the reference's dimmed colour on its rows at the columns of
// its dash, nothing of it elsewhere, the live trace over it.
TEST_F(ReferenceCurves, DrawnDimmedAndDashedUnderTheLiveTraces) {
  SetR(200);
  Oscillo().KeepReference();
  SetR(100);
  Oscillo().TrackBar_Focus->SetPosition(1);
  const QImage& image = Oscillo().PaintBox1->Canvas().Image();
  const QRgb dim = scope::ScreenColours().references[int(Channel::Uc)].rgb();
  const model::CurveTable& rows = Oscillo().References.Tables(0).Courbe_Uc;
  const model::CurveTable& live = model::Curves.Courbe_Uc;
  int on = 0, off = 0;
  // Away from the live trace and the graticule, the legends and the key.
  for (int x = 3; x < 380; ++x) {
    const int y = rows[x];
    // Skips columns where another drawing could own the pixel: within two rows of the live trace,
    // in the top 20 rows, and on the rows and columns of the graticule. Such a pixel would say
    // nothing about the reference.
    if (std::abs(y - live[x]) < 3 || y < 20 || y % 40 == 0 || x % 8 == 0 || x % 40 == 0) continue;
    if (x > 190 && x < 210) continue;
    const QRgb pixel = image.pixel(x, y);
    // Columns at the edge of a dash are left out: a dash counts when the column before is on too,
    // a gap when both neighbours are off. Starting at x = 3 keeps x - 1 on the screen.
    if (scope::ReferenceDashOn(0, x) && scope::ReferenceDashOn(0, x - 1)) {
      EXPECT_EQ(pixel, dim) << "column " << x;
      ++on;
    } else if (!scope::ReferenceDashOn(0, x) && !scope::ReferenceDashOn(0, x + 1) &&
               !scope::ReferenceDashOn(0, x - 1)) {
      EXPECT_NE(pixel, dim) << "column " << x;
      ++off;
    }
  }
  // Both counters guard against a loop that skipped nearly everything and so passed without
  // checking.
  EXPECT_GT(on, 50);
  EXPECT_GT(off, 10);
  // Where the live trace is, it is drawn over the reference.
  EXPECT_EQ(image.pixel(0, live[0]), widgets::colors::clRed.rgb());
}

TEST_F(ReferenceCurves, ThreeReferencesHaveThreeDashes) {
  int differing = 0;
  // A column counts once if the first two patterns or the last two disagree there, so more than 6
  // of the 24 columns must tell the dashes apart.
  for (int x = 0; x < 24; ++x)
    differing += scope::ReferenceDashOn(0, x) != scope::ReferenceDashOn(1, x) ||
                 scope::ReferenceDashOn(1, x) != scope::ReferenceDashOn(2, x);
  EXPECT_GT(differing, 6);
  for (int r = 0; r < 3; ++r) {
    int shown = 0;
    for (int x = 0; x < 24; ++x) shown += scope::ReferenceDashOn(r, x);
    EXPECT_GT(shown, 0) << r;
    EXPECT_LT(shown, 24) << r << " is not solid";
  }
}

TEST_F(ReferenceCurves, KeyInTheTopRightCorner) {
  SetR(1000);
  Oscillo().KeepReference();
  SetR(100);
  const scope::OverlayLayer& key = Oscillo().Teaching().key;
  ASSERT_EQ(key.textCount, 1);
  EXPECT_EQ(key.texts[0].text.toStdString(), "R = 1 kΩ");
  EXPECT_LE(key.texts[0].box.right(), kW - 1);
  // The whole box has to lie in the right half, between column 200 and the last one.
  EXPECT_GT(key.texts[0].box.left(), kW / 2);
  EXPECT_LT(key.texts[0].box.top(), 20);
  // Its text is on the screen image, in the key's colour.
  const QImage& image = Oscillo().PaintBox1->Canvas().Image();
  // The glyphs are smoothed: pixels of the key's grey, lighter or darker.
  int inked = 0;
  // Counts bright pixels whose three channels lie within 30 of each other. The black background
  // fails the brightness test, and a pure red trace, 255 against 0, fails the grey one, so neither
  // passes for text.
  for (int y = key.texts[0].box.top(); y <= key.texts[0].box.bottom(); ++y)
    for (int x = key.texts[0].box.left(); x <= key.texts[0].box.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      inked +=
          c.red() > 100 && std::abs(c.red() - c.blue()) < 30 && std::abs(c.red() - c.green()) < 30;
    }
  EXPECT_GT(inked, 10);
  // The kept circuit is also told in words, so the description must follow the same key text as
  // the picture.
  EXPECT_TRUE(
      Oscillo().ScreenDescription().contains(QStringLiteral("Courbes de référence : R = 1 kΩ.")));
}

TEST_F(ReferenceCurves, KeyStaysClearOfTheCursorsLabels) {
  SetR(1000);
  Oscillo().KeepReference();
  SetR(100);
  // B on the last column writes its label, reversed, at the top right.
  Oscillo().Tools->PlaceCursors(100, kW - 1);
  Oscillo().Tools->SetActiveCursor(scope::MeasureCursor::B);
  const scope::OverlayLayer& key = Oscillo().Teaching().key;
  ASSERT_EQ(key.textCount, 1);
  // Taken from the canvas's own font, so that the limits below hold whatever font the machine
  // provides.
  const int lineHeight = QFontMetrics(Oscillo().PaintBox1->CanvasFont()).height();
  EXPECT_GT(key.texts[0].box.top(), 1 + 2 * lineHeight) << "below both rows of labels";
  EXPECT_LE(key.texts[0].box.right(), kW - 1);
  // The label's box is still whole on the screen: the cursors' colour fills
  // the rows above the key right of the last quarter.
  const QImage& image = Oscillo().PaintBox1->Canvas().Image();
  const QRgb labelColour = scope::MeasureCursorColour().rgb();
  int filled = 0;
  // Looks at the 19 columns from 381 to 399 over the height of one label row. The letters are cut
  // out of the coloured box, so an average above three filled pixels per row is enough.
  for (int y = 1; y <= lineHeight; ++y)
    for (int x = kW - 20; x < kW - 1; ++x) filled += image.pixel(x, y) == labelColour;
  EXPECT_GT(filled, lineHeight * 3);
  // Off, the key goes back to the top.
  Oscillo().Tools->SetCursorsOn(false);
  // The layer is fetched again here, because switching the cursors off lays out the key anew.
  EXPECT_LT(Oscillo().Teaching().key.texts[0].box.top(), 20);
}

TEST_F(ReferenceCurves, NoChannelShownDrawsNoReferenceAndNoKey) {
  Oscillo().KeepReference();
  // With no channel shown there is no reference trace left to name, so the key has to vanish along
  // with the traces.
  for (widgets::TCheckBox* box : Oscillo().ChannelBoxes()) box->SetChecked(false);
  EXPECT_TRUE(Oscillo().Teaching().references.Empty());
  EXPECT_TRUE(Oscillo().Teaching().key.Empty());
}

// The exports draw the same scene: the reference's colour is in the saved
// picture at scale 2 and in the SVG; on paper, in its paper form.
TEST_F(ReferenceCurves, PartOfTheSavedPicturesAndTheSvg) {
  SetR(200);
  Oscillo().KeepReference();
  SetR(100);
  const auto count = [](const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
    return n;
  };
  const QRgb dim = scope::ScreenColours().references[int(Channel::Uc)].rgb();
  EXPECT_GT(count(scope::SavedPicture(Oscillo(), 2, false), dim), 200);
  EXPECT_GT(count(scope::SavedPicture(Oscillo(), 1, false), dim), 100);
  const QRgb paper = scope::PaperColours().references[int(Channel::Uc)].rgb();
  EXPECT_GT(count(scope::SavedPicture(Oscillo(), 2, true), paper), 200);

  const QByteArray svg = scope::SvgBytes(scope::SceneOf(Oscillo()), scope::ScreenColours());
  EXPECT_TRUE(svg.contains(scope::ScreenColours().references[int(Channel::Uc)].name().toLatin1()));
  QSvgRenderer renderer(svg);
  ASSERT_TRUE(renderer.isValid());
  // Enlarged four times: the SVG's lines lie between the screen's rows, and
  // only the middle of their width keeps the reference's very colour.
  QImage drawn(4 * kW, 4 * 321, QImage::Format_RGB32);
  drawn.fill(Qt::black);
  QPainter painter(&drawn);
  renderer.render(&painter);
  painter.end();
  EXPECT_GT(count(drawn, dim), 80);
}

}  // namespace

namespace {

// A repaint that puts the screen with its references back shows the very
// picture of one that draws them again.
TEST_F(ReferenceCurves, PutBackAsDrawn) {
  SetR(200);
  Oscillo().KeepReference();
  SetR(50);
  Oscillo().KeepReference();
  SetR(100);
  // Setting the flag directly does not repaint, so OnPaint has to follow before the picture is
  // taken.
  Oscillo().Aids.tangent = true;
  Oscillo().OnPaint();
  // A copy of the pixels, because Image() refers to the canvas that the next repaint writes to.
  const QImage drawn = Oscillo().PaintBox1->Canvas().Image().copy();
  Oscillo().OnPaint();
  EXPECT_EQ(Oscillo().PaintBox1->Canvas().Image(), drawn);
  // Moving the trace has to discard the stored screen, or the old picture would be put back;
  // returning to 250, the start position, must then give the first picture again, pixel for pixel.
  Oscillo().ScrollBar_PosiVertic->SetPosition(260);
  EXPECT_NE(Oscillo().PaintBox1->Canvas().Image(), drawn);
  Oscillo().ScrollBar_PosiVertic->SetPosition(250);
  EXPECT_EQ(Oscillo().PaintBox1->Canvas().Image(), drawn);
  // Cleared, the screen is the plain one again.
  Oscillo().ClearReferences();
  Oscillo().Aids = {};
  Oscillo().OnPaint();
  const QImage plain = Oscillo().PaintBox1->Canvas().Image().copy();
  // Going to 150 Ω and back forces new drawings, so a leftover of the cleared references or the
  // aid would show as a difference.
  SetR(150);
  SetR(100);
  EXPECT_EQ(Oscillo().PaintBox1->Canvas().Image(), plain);
}

}  // namespace

namespace {

// The printed page draws the screen's scene: with a reference and an aid,
// the page differs from the plain one, and the aid's paper colour is on it.
TEST_F(ReferenceCurves, PartOfThePrintedPage) {
  constexpr int kDpi = 150;
  const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                           QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
  // The scene is taken anew at each call, so the same lambda gives the page before and after the
  // references are added. Both images get their size from one layout and can be compared pixel by
  // pixel.
  const auto page = [&] {
    QImage image(layout.fullRectPixels(kDpi).size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Moves the origin inside the 15 mm margins, about 89 pixels at 150 dpi.
    painter.translate(layout.paintRectPixels(kDpi).topLeft());
    app::ReportText text;
    text.circuit = QStringLiteral("RC");
    app::PaintReport(painter, app::ReportArea(layout, kDpi), scope::SceneOf(Oscillo()), text);
    return image;
  };
  const QImage plain = page();
  SetR(200);
  Oscillo().KeepReference();
  // Back to the start value of 100 Ω, as on the plain page, so that the pages differ by the
  // reference and the aid and not by the live curves.
  SetR(100);
  Oscillo().Aids.tangent = true;
  Oscillo().OnPaint();
  const QImage taught = page();
  const QColor aid = scope::PaperColours().aid;
  int differing = 0, inked = 0;
  for (int y = 0; y < plain.height(); ++y)
    for (int x = 0; x < plain.width(); ++x) {
      differing += plain.pixel(x, y) != taught.pixel(x, y);
      const QColor c = taught.pixelColor(x, y);
      // A tolerance of 12 per channel accepts pixels slightly altered by smoothing.
      inked += std::abs(c.red() - aid.red()) < 12 && std::abs(c.green() - aid.green()) < 12 &&
               std::abs(c.blue() - aid.blue()) < 12;
    }
  EXPECT_GT(differing, 1000);
  EXPECT_GT(inked, 50);
}

}  // namespace

namespace {

// The aids' submenu: every item off at start, the items that do not apply
// to the circuit greyed when it opens, an item checked shows its aid.
TEST_F(ReferenceCurves, AidsSubmenuStartsOffAndGreysWhatDoesNotApply) {
  app::TeachingActions* teaching = Actions();
  ASSERT_NE(teaching, nullptr);
  const char* const names[] = {"Repère 0 V et valeur finale", "Tangente à l'origine et τ",
                               "Niveau à 63 %", "Enveloppe", "Maxima"};
  QMenu* menu = teaching->readingAids->menu();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->actions().size(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(menu->actions()[i]->text().toStdString(), names[i]);
    EXPECT_TRUE(menu->actions()[i]->isCheckable());
    EXPECT_FALSE(menu->actions()[i]->isChecked()) << names[i];
  }
  EXPECT_FALSE(Oscillo().Aids.Any());
  struct Case {
    widgets::TRadioButton* circuit;
    bool firstOrder;
  };
  // The order makes each click change the circuit and ends on RC, a first-order circuit, where the
  // tangent triggered below applies.
  for (const Case& c : {Case{form->RadioButton_RL, true}, Case{form->RadioButton_RLC, false},
                        Case{form->RadioButton_RC, true}}) {
    c.circuit->click();
    // The items are enabled or greyed when the menu is about to open; emitting the signal runs
    // that step without showing a popup.
    emit menu->aboutToShow();
    EXPECT_TRUE(teaching->aidItems[0]->isEnabled());
    EXPECT_EQ(teaching->aidItems[1]->isEnabled(), c.firstOrder);
    EXPECT_EQ(teaching->aidItems[2]->isEnabled(), c.firstOrder);
    EXPECT_EQ(teaching->aidItems[3]->isEnabled(), !c.firstOrder);
    EXPECT_EQ(teaching->aidItems[4]->isEnabled(), !c.firstOrder);
  }
  const std::uint64_t before = Oscillo().RepaintCount();
  // Triggering a checkable item toggles it: the first call shows the tangent and repaints, the
  // second takes it away again.
  teaching->aidItems[1]->trigger();
  EXPECT_TRUE(Oscillo().Aids.tangent);
  EXPECT_GT(Oscillo().RepaintCount(), before);
  EXPECT_FALSE(Oscillo().Teaching().aids.Empty());
  teaching->aidItems[1]->trigger();
  EXPECT_FALSE(Oscillo().Aids.Any());
  EXPECT_TRUE(Oscillo().Teaching().aids.Empty());
}

}  // namespace

namespace {

// With the horizontal position applied, a reference moves right with the
// live traces it stands beside; the constant lines stay, as theirs do.
TEST_F(ReferenceCurves, FollowTheHorizontalPosition) {
  SetR(200);
  Oscillo().KeepReference();
  SetR(100);
  Oscillo().CheckBox_Uc0->SetChecked(true);
  Oscillo().CheckBox_PosiHori->SetChecked(true);
  Oscillo().ScrollBar_PosiHori->SetPosition(60);
  const scope::OverlayLayer& layer = Oscillo().Teaching().references;
  const model::CurveTables& tables = Oscillo().References.Tables(0);
  int uc = 0, uc0 = 0;
  for (const scope::OverlayLayer::Line& line : layer.lines) {
    // The layer holds other inks as well, and a line without points has no first point to look at.
    if (line.count == 0 || line.ink.kind != scope::Ink::Kind::Reference) continue;
    // Lines share one array of points, and each names its part by first and count.
    const QPoint first = layer.points[line.first];
    if (line.ink.channel == Channel::Uc) {
      EXPECT_GE(first.x(), 60);
      // The trace is shifted by 60 columns, so a point at x = 75 must carry the row of table
      // column 15. The constant Uc0 line below is looked up at x itself, without the shift.
      EXPECT_EQ(first.y(), tables.Courbe_Uc[first.x() - 60]);
      ++uc;
    } else if (line.ink.channel == Channel::Uc0) {
      EXPECT_EQ(first.y(), tables.Courbe_Uc0[first.x()]);
      ++uc0;
    }
  }
  // Each dash is a line of its own, so a visible trace gives many; the minimum shows that both
  // kinds were really met in the loop.
  EXPECT_GT(uc, 10);
  EXPECT_GT(uc0, 10);
}

}  // namespace
