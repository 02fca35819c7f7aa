// The screen's picture out of the window, from the state alone: the saved
// PNG at scale 1 is the screen image itself, the scaled drawing keeps the
// screen's geometry, the SVG holds one polyline per shown trace.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPushButton>
#include <QXmlStreamReader>
#include <initializer_list>
#include <optional>

#include "model/circuit_state.h"
#include "scope/screen/screen_export.h"
#include "scope/screen/screen_raster.h"
#include "scope/screen/screen_render_scaled.h"
#include "scope/screen/screen_shapes.h"
#include "test_oscillo_fixture.h"
#include "widgets/colors.h"

namespace {

using oscillo_test::kH;
using oscillo_test::kW;
using scope::Channel;

// Each test sets the form's controls, takes a picture from that state, and compares it with the
// image the form painted itself or with pixels worked out by hand. The form comes from the base
// fixture.
class ScreenExportTest : public oscillo_test::OscilloTest {
 protected:
  // A reference to the paint box's own image, not a snapshot: after a repaint it shows the new
  // picture. A test that needs the earlier one has to copy it first.
  const QImage& Screen() const { return form->PaintBox1->Canvas().Image(); }

  // All boxes are cleared first, so the result doesn't depend on what was shown before, and an
  // empty list leaves no channel. OnPaint() comes last so that Screen() agrees with the boxes, and
  // with any control set before the call.
  void ShowOnly(std::initializer_list<Channel> channels) {
    for (widgets::TCheckBox* box : form->ChannelBoxes()) box->SetChecked(false);
    // The channel's value serves as the index of its box, so ChannelBoxes() must keep the order of
    // the enum.
    for (Channel c : channels) form->ChannelBoxes()[static_cast<int>(c)]->SetChecked(true);
    form->OnPaint();
  }

  // True where the legends' boxes may lie: the two bottom legend rows.
  static bool UnderLegends(int y) { return y >= kH - 30; }
};

// The checks are EXPECTs because ASSERT can't be used in a function that returns a value. Without
// bytes, an empty array is decoded instead, which fails and gives a null image; the caller's size
// check then ends the test. The result is brought to RGB32 because QImage's == also compares the
// formats.
QImage Decoded(const std::optional<QByteArray>& png) {
  QImage image;
  EXPECT_TRUE(png.has_value());
  EXPECT_TRUE(image.loadFromData(png.value_or(QByteArray()), "PNG"));
  return image.convertToFormat(QImage::Format_RGB32);
}

TEST_F(ScreenExportTest, ScaleOnePngIsTheScreenImagePixelForPixel) {
  Find<QCheckBox>("CheckBox_I")->click();
  form->CheckBox_On->SetChecked(true);
  form->ScrollBar_Tracking->SetPosition(123);
  const QImage saved = Decoded(scope::PngBytes(scope::SavedPicture(*form, 1, false)));
  ASSERT_EQ(saved.size(), QSize(kW, kH));
  // Both sides must be RGB32 here, or equal pixels in two formats would count as different.
  EXPECT_EQ(saved, Screen().convertToFormat(QImage::Format_RGB32));
}

// A null image has nothing to encode; the failure must come back as an empty optional, not as an
// empty byte array that a caller could write to disk.
TEST(PngBytes, AnImageTheEncoderRefusesGivesNoBytes) {
  EXPECT_FALSE(scope::PngBytes(QImage()).has_value());
}

// The scale is in device pixels per screen pixel, the focus is the position given to
// TrackBar_Focus.
struct ScaleCase {
  int scale;
  int focus;
};

// Every scale and focus pair runs as a test of its own, with the fixture set up again.
class ScaledGeometry : public ScreenExportTest, public ::testing::WithParamInterface<ScaleCase> {};

// With only the flat E trace, every screen pixel away from the legends is
// one colour at any scale: each becomes a block of scale × scale pixels of
// the same colour, graticule and trace included.
TEST_P(ScaledGeometry, EveryScreenPixelBecomesABlockOfItsColour) {
  const ScaleCase& c = GetParam();
  // The focus has to be set before ShowOnly(), whose repaint brings the screen image up to date
  // with it.
  form->TrackBar_Focus->SetPosition(c.focus);
  ShowOnly({Channel::E});
  const QImage scaled = scope::RenderScreen(scope::SceneOf(*form), c.scale, scope::ScreenColours());
  ASSERT_EQ(scaled.size(), QSize(kW * c.scale, kH * c.scale));
  const QImage screen = Screen().convertToFormat(QImage::Format_RGB32);
  // Both loops stop at five failures: one slip in the geometry would otherwise report thousands of
  // pixels.
  int wrong = 0;
  for (int y = 0; y < kH && wrong < 5; ++y) {
    if (UnderLegends(y)) continue;
    for (int x = 0; x < kW && wrong < 5; ++x)
      for (int k = 0; k < c.scale * c.scale; ++k) {
        const QRgb got = scaled.pixel(x * c.scale + k % c.scale, y * c.scale + k / c.scale);
        if (got == screen.pixel(x, y)) continue;
        ADD_FAILURE() << "screen pixel " << x << "," << y << " is " << std::hex
                      << screen.pixel(x, y) << ", scaled pixel " << got;
        ++wrong;
        // One wrong pixel condemns its block, so a block counts once towards the five.
        break;
      }
  }
}

// The two cases at scale 1 ask for the screen's own pixels back, the others for the enlarged
// blocks.
INSTANTIATE_TEST_SUITE_P(Scales, ScaledGeometry,
                         ::testing::Values(ScaleCase{1, 1}, ScaleCase{1, 4}, ScaleCase{2, 1},
                                           ScaleCase{2, 2}, ScaleCase{4, 3}, ScaleCase{4, 2}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores and must
                           // differ within the suite, so both numbers go in: scale 2 with focus 1
                           // is "scale2_focus1".
                           return "scale" + std::to_string(info.param.scale) + "_focus" +
                                  std::to_string(info.param.focus);
                         });

// The shifted Ri trace of the RC circuit begins with its step, a vertical
// edge at the shift from the zero row up to the row of E at t = 0, one
// screen column wide: two device columns at scale 2, nothing beside them.
TEST_F(ScreenExportTest, ScaledStepIsOneScreenColumnWide) {
  constexpr int kShift = 150;
  form->TrackBar_Focus->SetPosition(1);
  form->CheckBox_PosiHori->SetChecked(true);
  form->ScrollBar_PosiHori->SetPosition(kShift);
  ShowOnly({Channel::RI});
  // The step must first stand in this column on the screen itself; otherwise the scaled checks
  // below would look in the wrong place.
  ASSERT_EQ(form->PaintBox1->Canvas().Image().pixelColor(kShift, 100), widgets::colors::clBlue);
  const QImage scaled = scope::RenderScreen(scope::SceneOf(*form), 2, scope::ScreenColours());
  // Device rows 140, 200 and 301: the first two are the upper rows of screen rows 70 and 100, the
  // last is the lower row of screen row 150, so both halves of a doubled row are sampled.
  for (int row : {2 * 70, 2 * 100, 2 * 150 + 1}) {
    EXPECT_EQ(scaled.pixelColor(2 * kShift, row), widgets::colors::clBlue) << row;
    EXPECT_EQ(scaled.pixelColor(2 * kShift + 1, row), widgets::colors::clBlue) << row;
    // With the shift at 150, the step fills device columns 300 and 301, and 299 and 302 must stay
    // black. A pen centred or rounded differently would spill into one of them.
    EXPECT_EQ(scaled.pixelColor(2 * kShift - 1, row), QColor(Qt::black)) << row;
    EXPECT_EQ(scaled.pixelColor(2 * kShift + 2, row), QColor(Qt::black)) << row;
  }
}

// The drawing kept for the screen puts the graticule back only under what
// its last picture drew: after any change it must equal a fresh drawing.
TEST_F(ScreenExportTest, AKeptDrawingEqualsAFreshOneAfterEveryChange) {
  // This raster lives through all the steps, so each Draw() starts from what the previous one
  // left; a fresh one in every check has nothing to put back.
  scope::ScreenRaster kept;
  const auto check = [&](const char* step) {
    const scope::ScreenScene scene = scope::SceneOf(*form);
    const QImage again = kept.Draw(scene, 2, scope::ScreenColours()).copy();
    scope::ScreenRaster fresh;
    EXPECT_EQ(again, fresh.Draw(scene, 2, scope::ScreenColours())) << step;
  };
  // The fullest picture comes first: whatever the later, sparser ones fail to put back remains
  // visible and differs from the fresh drawing.
  for (widgets::TCheckBox* box : form->ChannelBoxes()) box->SetChecked(true);
  form->CheckBox_On->SetChecked(true);
  form->ScrollBar_Tracking->SetPosition(300);
  form->TrackBar_Focus->SetPosition(5);
  form->OnPaint();
  check("all channels, tracking, focus 5");
  // The pen gets thinner and the cursor moves from 300 to 20, so the edges of the thick traces and
  // the old cursor must both disappear.
  form->TrackBar_Focus->SetPosition(1);
  form->ScrollBar_Tracking->SetPosition(20);
  check("thin pen, cursor moved");
  Find<QPushButton>("Button_1V")->click();
  check("1 V per division");
  // With no channel left, every trace of the previous picture has to be gone.
  ShowOnly({});
  check("no channel");
}

TEST_F(ScreenExportTest, PaperPictureIsWhiteWithAGreyGraticuleAndDarkLegends) {
  const QImage paper = scope::SavedPicture(*form, 2, true);
  ASSERT_EQ(paper.size(), QSize(2 * kW, 2 * kH));
  // A point inside a division, away from the traces, and one on a grid line.
  const QColor field = paper.pixelColor(2 * 300 + 1, 2 * 250 + 1);
  const QColor line = paper.pixelColor(2 * 320, 2 * 250);
  EXPECT_EQ(field, QColor(Qt::white));
  // Equal red, green and blue make a grey of whatever strength; the limit below keeps it from
  // fading into the white.
  EXPECT_EQ(line.red(), line.green());
  EXPECT_EQ(line.green(), line.blue());
  EXPECT_LT(line.red(), 200) << "the grey reads on paper";
  // The time legend is written in black on white.
  bool dark = false;
  // One dark pixel in this part of the legend is enough, since the exact shapes of the letters
  // depend on the font installed.
  for (int y = 2 * 306; y < 2 * 318; ++y)
    for (int x = 2 * 10; x < 2 * 40; ++x) dark = dark || paper.pixelColor(x, y).lightness() < 80;
  EXPECT_TRUE(dark);
}

// Counts the polylines and, when a list is given, collects the text elements, trimmed.
// readElementText() reads on to the closing tag and reports an error if it meets a child element,
// so legends must be plain text.
int PolylineCount(const QByteArray& svg, QStringList* texts = nullptr) {
  QXmlStreamReader reader(svg);
  int polylines = 0;
  while (!reader.atEnd()) {
    if (reader.readNext() != QXmlStreamReader::StartElement) continue;
    if (reader.name() == u"polyline") ++polylines;
    if (texts && reader.name() == u"text") *texts << reader.readElementText().trimmed();
  }
  // atEnd() is also true after a parse error, so a broken document would end the loop quietly with
  // a low count but for this check.
  EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
  return polylines;
}

TEST_F(ScreenExportTest, SvgParsesWithOnePolylinePerShownTraceAndTheLegendsAsText) {
  struct Shown {
    const char* name;
    std::vector<Channel> channels;
    bool tracking;
  };
  const Shown cases[] = {
      {"none", {}, false},
      {"E_and_uc_at_start", {Channel::E, Channel::Uc}, false},
      {"all_seven_with_tracking",
       {Channel::E, Channel::I, Channel::RI, Channel::LI, Channel::I0, Channel::Uc, Channel::Uc0},
       true},
  };
  for (const Shown& c : cases) {
    // ShowOnly() takes an initializer list, which a vector can't become, so its steps are repeated
    // here.
    for (widgets::TCheckBox* box : form->ChannelBoxes()) box->SetChecked(false);
    for (Channel channel : c.channels)
      form->ChannelBoxes()[static_cast<int>(channel)]->SetChecked(true);
    form->CheckBox_On->SetChecked(c.tracking);
    form->OnPaint();
    QStringList texts;
    const QByteArray svg = scope::SvgBytes(scope::SceneOf(*form), scope::ScreenColours());
    // Graticule and tracking cursor must be drawn with other elements than polylines, or they
    // would add to the count: the last case expects exactly seven with tracking on.
    EXPECT_EQ(PolylineCount(svg, &texts), int(c.channels.size())) << c.name;
    EXPECT_TRUE(texts.contains(u"5ms/Div")) << c.name;
    EXPECT_TRUE(texts.contains(u"20V/Div")) << c.name;
    // filter() matches part of a text, so the values after the bracket are free, whereas
    // contains() above needs the whole legend.
    EXPECT_EQ(texts.filter(u"Tracking :(").size(), c.tracking ? 1 : 0) << c.name;
  }
}

struct SvgTrace {
  QString id;
  QString title;
  std::vector<QPointF> points;
};

// The polylines of an SVG with their ids, titles and points, and every
// font-family the document names.
std::vector<SvgTrace> SvgTraces(const QByteArray& svg, QStringList& families) {
  std::vector<SvgTrace> traces;
  QXmlStreamReader reader(svg);
  while (!reader.atEnd()) {
    if (reader.readNext() != QXmlStreamReader::StartElement) continue;
    if (reader.attributes().hasAttribute(QLatin1String("font-family")))
      families << reader.attributes().value(QLatin1String("font-family")).toString();
    if (reader.name() == u"polyline") {
      SvgTrace trace;
      trace.id = reader.attributes().value(QLatin1String("id")).toString();
      // Points are read as "x,y" pairs parted by spaces: "0.5,160.5 1.5,100.5" gives two points. A
      // number that doesn't parse becomes 0 and shows up later as a misplaced end.
      const QStringList pairs = reader.attributes()
                                    .value(QLatin1String("points"))
                                    .toString()
                                    .split(u' ', Qt::SkipEmptyParts);
      for (const QString& pair : pairs)
        trace.points.emplace_back(pair.section(u',', 0, 0).toDouble(),
                                  pair.section(u',', 1, 1).toDouble());
      traces.push_back(trace);
    } else if (reader.name() == u"title" && !traces.empty() && traces.back().title.isEmpty()) {
      // A title belongs to the polyline opened last. One that comes before any polyline is passed
      // over, and so is a second one for the same trace.
      traces.back().title = reader.readElementText();
    }
  }
  EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
  return traces;
}

TEST_F(ScreenExportTest, SvgNamesEachTraceByItsChannelAndAFontListDebianAndWindowsHave) {
  struct Named {
    Channel channel;
    const char* id;
    const char* title;
  };
  // The rows follow the enum's values, because the loop below uses the channel as index; its
  // ASSERT catches a row out of place. An id is "trace_" and the title, with an underscore for the
  // apostrophe of Tension_Li'.
  const Named names[] = {
      {Channel::E, "trace_Tension_E", "Tension_E"},
      {Channel::I, "trace_Courant_i", "Courant_i"},
      {Channel::RI, "trace_Tension_Ri", "Tension_Ri"},
      {Channel::LI, "trace_Tension_Li_", "Tension_Li'"},
      {Channel::I0, "trace_Courant_I0", "Courant_I0"},
      {Channel::Uc, "trace_Tension_uc", "Tension_uc"},
      {Channel::Uc0, "trace_Tension_Uc0", "Tension_Uc0"},
  };
  // The partial lists prove that a name follows the channel and not the position: Uc0 alone is the
  // first polyline, yet must not be called Tension_E.
  const std::vector<std::vector<Channel>> cases = {
      {Channel::Uc0},
      {Channel::LI, Channel::I0},
      {Channel::E, Channel::I, Channel::RI, Channel::LI, Channel::I0, Channel::Uc, Channel::Uc0}};
  for (const auto& shown : cases) {
    SCOPED_TRACE(shown.size());
    for (widgets::TCheckBox* box : form->ChannelBoxes()) box->SetChecked(false);
    for (Channel channel : shown) form->ChannelBoxes()[static_cast<int>(channel)]->SetChecked(true);
    form->OnPaint();
    const scope::ScreenScene scene = scope::SceneOf(*form);
    // The paper look dashes some lines in the picture, but its SVG must still hold one polyline
    // per trace.
    for (const scope::ScreenLook& look : {scope::ScreenColours(), scope::PaperColours()}) {
      const QByteArray svg = scope::SvgBytes(scene, look);
      QStringList families;
      const std::vector<SvgTrace> traces = SvgTraces(svg, families);
      ASSERT_EQ(traces.size(), shown.size());
      for (std::size_t k = 0; k < shown.size(); ++k) {
        const Named& name = names[static_cast<int>(shown[k])];
        ASSERT_EQ(name.channel, shown[k]);
        EXPECT_EQ(traces[k].id, QString::fromLatin1(name.id));
        EXPECT_EQ(traces[k].title, QString::fromLatin1(name.title));
        // The polyline is that channel's trace: it starts and ends where the
        // screen's does, in between at least four points a column.
        scope::TracePoints outline;
        scope::TraceOutline(outline, scene, scope::kChannelTraces[static_cast<int>(shown[k])]);
        // The two end points are left out of the count: an outline of 401 points asks for at least
        // 4 × 399 = 1596 in the polyline.
        ASSERT_GE(traces[k].points.size(), 4 * std::size_t(outline.size() - 2)) << name.title;
        for (const QPointF& ends :
             {traces[k].points.front() - outline.front(), traces[k].points.back() - outline.back()}) {
          EXPECT_NEAR(ends.x(), 0, 1E-3) << name.title;
          EXPECT_NEAR(ends.y(), 0, 0.5) << name.title << ": within the screen's rounding";
        }
      }
      // Without this, a document that names no font would pass the loop below unexamined.
      ASSERT_FALSE(families.isEmpty()) << "the legends name their font";
      for (const QString& family : families)
        EXPECT_EQ(family, QStringLiteral("'Liberation Sans', 'Arial', sans-serif"));
      EXPECT_FALSE(svg.contains("MS Sans Serif"));
    }
  }
}

// The pattern repeats every 10 pen widths, of which the first 6 are drawn, and is measured along
// the line through its corners. In the step, 24 long with pen 1, dashes start at lengths 0, 10 and
// 20: the second starts 3 past the lower corner, at (6, 4), and the third is cut at the line's
// end.
TEST(DashPieces, CutTheCentreLineEveryTenPenWidthsAlongItsLength) {
  struct Case {
    const char* name;
    std::vector<QPointF> line;
    int penWidth;
    std::vector<std::vector<QPointF>> dashes;
  };
  const Case cases[] = {
      {"straight, pen 1",
       {{0, 5}, {30, 5}},
       1,
       {{{0, 5}, {6, 5}}, {{10, 5}, {16, 5}}, {{20, 5}, {26, 5}}}},
      {"straight, pen 2, cut short at the end",
       {{0, 5}, {30, 5}},
       2,
       {{{0, 5}, {12, 5}}, {{20, 5}, {30, 5}}}},
      // 3 along, 4 down, 17 along: the first dash turns the corner.
      {"a step",
       {{0, 0}, {3, 0}, {3, 4}, {20, 4}},
       1,
       {{{0, 0}, {3, 0}, {3, 3}}, {{6, 4}, {12, 4}}, {{16, 4}, {20, 4}}}},
      {"shorter than a dash", {{2, 2}, {5, 2}}, 1, {{{2, 2}, {5, 2}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scope::TracePoints line;
    for (const QPointF& p : c.line) line.push_back(p);
    std::vector<std::vector<QPointF>> dashes;
    // Each dash is copied within the callback, so the comparison doesn't rely on the piece
    // outliving the call.
    scope::DashPieces(line, c.penWidth, [&](const scope::TracePoints& dash) {
      dashes.emplace_back(dash.begin(), dash.end());
    });
    // The counts are asserted first because the loops index both lists together.
    ASSERT_EQ(dashes.size(), c.dashes.size());
    for (std::size_t d = 0; d < dashes.size(); ++d) {
      ASSERT_EQ(dashes[d].size(), c.dashes[d].size()) << "dash " << d;
      for (std::size_t k = 0; k < dashes[d].size(); ++k) {
        EXPECT_NEAR(dashes[d][k].x(), c.dashes[d][k].x(), 1E-9) << "dash " << d;
        EXPECT_NEAR(dashes[d][k].y(), c.dashes[d][k].y(), 1E-9) << "dash " << d;
      }
    }
  }
}

TEST_F(ScreenExportTest, OnPaperTheConstantLinesAreDashedAndTheOthersWhole) {
  model::Circuit.Valeur_uc0 = 20;
  ShowOnly({Channel::Uc0});
  const scope::ScreenScene scene = scope::SceneOf(*form);
  scope::TracePoints outline;
  scope::TraceOutline(outline, scene, scope::kChannelTraces[static_cast<int>(Channel::Uc0)]);
  ASSERT_GE(outline.size(), 2);
  // The line is flat, so its last point gives the row to sample, and its first gives the place
  // from which the dashes are measured.
  const qreal row = outline.back().y(), start = outline.front().x();
  const int pen = scope::TracePenWidth(scene);
  struct Case {
    const char* name;
    scope::ScreenLook look;
    bool dashed;
  };
  // The screen look is the counter-check: the same samples must all find the line there, so a gap
  // on paper can't be a sample that missed it.
  const Case cases[] = {{"screen colours", scope::ScreenColours(), false},
                        {"paper", scope::PaperColours(), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QRgb trace = c.look.traces[static_cast<int>(Channel::Uc0)].rgb();
    for (int scale : {2, 4}) {
      const QImage picture = scope::RenderScreen(scene, scale, c.look);
      const int y = static_cast<int>(row * scale);
      // Along the line, from its start: 3 and 13 pen widths lie inside a
      // dash, 8 and 18 inside a gap (a dash's square ends reach half a pen
      // width beyond its 6 pen widths).
      for (qreal along : {3.0, 8.0, 13.0, 18.0}) {
        const bool inDash = along == 3.0 || along == 13.0;
        // Start and distance are in screen pixels and scaled last: from a start of 0.5 with pen 1,
        // 8 along falls in device column 17 at scale 2.
        const int x = static_cast<int>((start + along * pen) * scale);
        // Holds both ways: the trace's exact colour must be there in a dash or on a whole line,
        // and must not be there in a gap.
        EXPECT_EQ(picture.pixel(x, y) == trace, inDash || !c.dashed)
            << "scale " << scale << ", " << along << " along";
      }
    }
  }
}

TEST_F(ScreenExportTest, ShownPictureAtRatioOneIsACopyThatTheNextRepaintLeavesAlone) {
  const QImage shown = scope::ShownPicture(*form, 1);
  // A deep copy, so it keeps the first picture even if the shown one were to share its pixels with
  // the canvas.
  const QImage before = shown.copy();
  ASSERT_EQ(shown, Screen());
  Find<QCheckBox>("CheckBox_E")->click();
  // This gives the next check its meaning: had the click changed nothing on the screen, an
  // unchanged copy would prove nothing.
  EXPECT_NE(Screen(), before) << "the repaint changed the screen";
  EXPECT_EQ(shown, before) << "the copied picture stayed as it was";
}

}  // namespace
