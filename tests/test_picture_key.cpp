// The key a saved picture can carry under the screen: the shown channels
// with their colours and names, the time and volts per division, the probe
// while a current is shown; laid out inside the picture's width at every
// scale, on the screen's colours and on white.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "scope/screen/screen_export.h"
#include "scope/screen/screen_key.h"
#include "test_oscillo_fixture.h"

namespace {

using oscillo_test::kH;
using oscillo_test::kW;
using scope::Channel;

class PictureKeyTest : public oscillo_test::OscilloTest {
 protected:
  // Clears every box before ticking the wanted ones, so the result does not depend on what was
  // shown before. A Channel's value is its index in ChannelBoxes(). The paint handler is called
  // directly, without waiting for a paint event.
  void ShowOnly(std::initializer_list<Channel> channels) {
    for (widgets::TCheckBox* box : form->ChannelBoxes()) box->SetChecked(false);
    for (Channel c : channels) form->ChannelBoxes()[static_cast<int>(c)]->SetChecked(true);
    form->OnPaint();
  }
};

// The shown list does not own its elements: they live as long as the array of cases it is declared
// in, so a case should be used by reference and not copied out of it.
struct EntriesCase {
  const char* name;
  std::initializer_list<Channel> shown;
  QStringList texts;
};

// Each case lists its channels in the order the key gives them, since entry k is compared with the
// k-th channel shown.
TEST_F(PictureKeyTest, EntriesAreTheShownChannelsThenTheScalesThenTheProbeForACurrent) {
  const QString probe = QStringLiteral("Sonde de courant : 30 V/A");
  const EntriesCase cases[] = {
      {"start", {Channel::E, Channel::Uc}, {"Tension_E", "Tension_uc", "5ms/Div", "20V/Div"}},
      {"a current", {Channel::I}, {"Courant_i", "5ms/Div", "20V/Div", probe}},
      {"the constant current",
       {Channel::I0, Channel::Uc0},
       {"Courant_I0", "Tension_Uc0", "5ms/Div", "20V/Div", probe}},
      {"none", {}, {"5ms/Div", "20V/Div"}},
  };
  for (const EntriesCase& c : cases) {
    SCOPED_TRACE(c.name);
    ShowOnly(c.shown);
    const QList<scope::KeyEntry> entries = scope::KeyEntries(scope::SceneOf(*form));
    ASSERT_EQ(entries.size(), c.texts.size());
    std::size_t k = 0;
    for (Channel channel : c.shown) {
      EXPECT_EQ(entries[k].channel, static_cast<int>(channel));
      ++k;
    }
    for (qsizetype e = 0; e < entries.size(); ++e) {
      EXPECT_EQ(entries[e].text, c.texts[e]);
      // Entries after the channels belong to no trace and carry -1. For "a current", entry 0 is
      // the channel I, and entries 1 to 3 are the time, the volts and the probe.
      if (e >= qsizetype(c.shown.size())) {
        EXPECT_EQ(entries[e].channel, -1);
      }
    }
  }
  // A vernier frees the time base: the key says so as the legend does.
  form->ScrollBarVernierTemps->SetPosition(50);
  // This relies on the last case, "none", being still in force: with no channel and no probe the
  // key holds two entries, the time at index 0 and the volts last. A case added after it would
  // shift both.
  EXPECT_EQ(scope::KeyEntries(scope::SceneOf(*form)).constLast().text, QStringLiteral("20V/Div"));
  EXPECT_EQ(scope::KeyEntries(scope::SceneOf(*form))[0].text, QStringLiteral("Free_s/Div"));
}

// All the entries carry the same text, so the line breaks depend on the width alone. The narrowest
// width must still hold one whole entry, or the first check in the loop could not pass.
TEST(KeyLayout, LinesBreakBeforeAnEntryThatWouldPassTheWidth) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(11);
  const QFontMetricsF metrics(font);
  QList<scope::KeyEntry> entries;
  for (int channel = 0; channel < scope::kChannelCount; ++channel)
    entries.append({channel, QStringLiteral("Tension_Uc0")});
  for (qreal width : {120.0, 250.0, 401.0, 2000.0}) {
    SCOPED_TRACE(width);
    const scope::KeyLayout key = scope::LayOutKey(entries, metrics, width);
    ASSERT_EQ(key.places.size(), entries.size());
    int lines = 1;
    for (qsizetype k = 0; k < key.places.size(); ++k) {
      const scope::KeyPlace& place = key.places[k];
      EXPECT_LE(place.at.x() + place.width, width) << "entry " << k;
      // A greater y than the previous entry's marks a new line. The first entry has no previous
      // one, which is why the count starts at 1.
      if (k > 0 && place.at.y() > key.places[k - 1].at.y()) {
        ++lines;
        EXPECT_EQ(place.at.x(), 0);
        // It broke because the entry would not fit after the previous one.
        EXPECT_GT(key.places[k - 1].at.x() + key.places[k - 1].width + place.width, width);
      }
    }
    EXPECT_EQ(key.lines, lines);
    EXPECT_DOUBLE_EQ(key.height, lines * metrics.lineSpacing());
  }
}

TEST_F(PictureKeyTest, SavedPictureCarriesTheKeyUnderTheScreenAtEveryScale) {
  ShowOnly(
      {Channel::E, Channel::I, Channel::RI, Channel::LI, Channel::I0, Channel::Uc, Channel::Uc0});
  const scope::ScreenScene scene = scope::SceneOf(*form);
  // The strip's height is in the screen's own units, before scaling. The saved picture rounds the
  // scaled height up: a strip of 30.3 at scale 4 would be 121.2, hence 122 rows.
  const qreal strip = scope::KeyStripHeight(scene);
  ASSERT_GT(strip, 0);
  struct Look {
    const char* name;
    bool paper;
    scope::ScreenLook look;
  };
  const Look looks[] = {{"screen", false, scope::ScreenColours()},
                        {"paper", true, scope::PaperColours()}};
  for (const Look& l : looks) {
    for (int scale : {1, 2, 4}) {
      SCOPED_TRACE(std::string(l.name) + " x" + std::to_string(scale));
      // Both pictures are brought to one format, because QImage's equality also compares formats
      // and the pixels are read below as opaque RGB.
      const QImage plain =
          scope::SavedPicture(*form, scale, l.paper).convertToFormat(QImage::Format_RGB32);
      const QImage keyed =
          scope::SavedPicture(*form, scale, l.paper, true).convertToFormat(QImage::Format_RGB32);
      ASSERT_EQ(plain.size(), QSize(kW * scale, kH * scale));
      ASSERT_EQ(keyed.width(), plain.width());
      ASSERT_EQ(keyed.height(), plain.height() + int(std::ceil(strip * scale)));
      EXPECT_EQ(keyed.copy(0, 0, plain.width(), plain.height()), plain)
          << "the screen above the key is the picture without it";
      // Each channel's colour, and the legend's, appear in the strip.
      const QImage under =
          keyed.copy(0, plain.height(), keyed.width(), keyed.height() - plain.height());
      // An exact match is needed, so the colour must appear unblended at least once; pixels mixed
      // with the background at the edge of a stroke do not count. The search stops at the first
      // one found.
      for (int channel = 0; channel < scope::kChannelCount; ++channel) {
        bool found = false;
        for (int y = 0; y < under.height() && !found; ++y)
          for (int x = 0; x < under.width() && !found; ++x)
            found = under.pixel(x, y) == l.look.traces[channel].rgb();
        EXPECT_TRUE(found) << "channel " << channel;
      }
      // Nothing but the background along the strip's edges.
      for (int x = 0; x < under.width(); ++x) {
        EXPECT_EQ(under.pixel(x, under.height() - 1), l.look.background.rgb()) << x;
        if (HasFailure()) break;
      }
      for (int y = 0; y < under.height(); ++y) {
        EXPECT_EQ(under.pixel(under.width() - 1, y), l.look.background.rgb()) << y;
        EXPECT_EQ(under.pixel(0, y), l.look.background.rgb()) << y;
        if (HasFailure()) break;
      }
    }
  }
}

TEST_F(PictureKeyTest, SvgWithTheKeyIsTallerByTheStripAndNamesTheChannels) {
  ShowOnly({Channel::I0, Channel::Uc0});
  const scope::ScreenScene scene = scope::SceneOf(*form);
  const QByteArray plain = scope::SvgBytes(scene, scope::PaperColours());
  const QByteArray keyed = scope::SvgBytes(scene, scope::PaperColours(), true);
  // Taken as a whole number, since the viewBox is compared as text written in whole units.
  const int strip = int(scope::KeyStripHeight(scene));
  EXPECT_TRUE(plain.contains(QStringLiteral("viewBox=\"0 0 %1 %2\"").arg(kW).arg(kH).toUtf8()));
  EXPECT_TRUE(
      keyed.contains(QStringLiteral("viewBox=\"0 0 %1 %2\"").arg(kW).arg(kH + strip).toUtf8()));
  for (const char* text : {"Sonde de courant : 30 V/A", "5ms/Div", "20V/Div"})
    EXPECT_TRUE(keyed.contains(text)) << text;
  // The key names each channel once more, as text; the traces keep their titles.
  EXPECT_EQ(keyed.count(">Courant_I0<"), 2);
  EXPECT_EQ(keyed.count(">Tension_Uc0<"), 2);
}

TEST(KeyLayout, TheCircuitsLineWrapsAfterItsCommas) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(11);
  const QFontMetricsF metrics(font);
  const QString line =
      QStringLiteral("RLC : R = 10 Ω, L = 100 mH, C = 100 µF, E = 50 V, uc0 = 2 V");
  for (qreal width : {60.0, 150.0, 250.0, 2000.0}) {
    SCOPED_TRACE(width);
    const QStringList lines = scope::WrapAfterCommas(line, metrics, width);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.join(u' '), line) << "the whole text, cut after its commas";
    for (qsizetype k = 0; k < lines.size(); ++k) {
      // A line holds several parts only when they fit.
      if (lines[k].count(QStringLiteral(", ")) > 0) {
        EXPECT_LE(metrics.horizontalAdvance(lines[k]), width) << lines[k].toStdString();
      }
      if (k + 1 < lines.size()) {
        EXPECT_TRUE(lines[k].endsWith(u',')) << k;
        // It broke because the next part would not fit after it.
        const QString next = lines[k + 1].section(QStringLiteral(", "), 0, 0);
        EXPECT_GT(metrics.horizontalAdvance(lines[k] + u' ' + next), width) << k;
      }
    }
    if (width >= 2000) {
      EXPECT_EQ(lines.size(), 1);
    }
  }
}

TEST_F(PictureKeyTest, TheKeyNamesTheCircuitAndItsValuesAtEveryScale) {
  ShowOnly({Channel::E, Channel::Uc});
  scope::ScreenScene scene = scope::SceneOf(*form);
  // The start values: R = 100 Ω, C = 100 µF, E = 50 V, uc0 = 0 V, in RC.
  const QString line = QStringLiteral("RC : R = 100 Ω, C = 100 µF, E = 50 V, uc0 = 0 V");
  EXPECT_EQ(scope::CircuitLine(scene), line);
  scope::ScreenScene without = scene;
  without.circuit = nullptr;
  const QFontMetricsF metrics(scene.font);
  const qreal strip = scope::KeyStripHeight(scene);
  EXPECT_EQ(strip, std::ceil(scope::KeyStripHeight(without) + metrics.lineSpacing()))
      << "one line more, the circuit's";
  const scope::ScreenLook look = scope::PaperColours();
  for (int scale : {1, 2, 4}) {
    SCOPED_TRACE(scale);
    const QImage keyed =
        scope::SavedPicture(*form, scale, true, true).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(keyed.height(), kH * scale + int(std::ceil(strip * scale)));
    // The circuit's line: ink in the band of the strip's last line, from
    // the margin on, and as wide at every scale.
    const int top = kH * scale + int((strip - metrics.lineSpacing()) * scale);
    int left = keyed.width(), right = -1;
    for (int y = top; y < keyed.height(); ++y)
      for (int x = 0; x < keyed.width(); ++x)
        if (keyed.pixel(x, y) != look.background.rgb()) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
    ASSERT_GE(right, 0) << "the circuit's line is drawn";
    const qreal em = metrics.horizontalAdvance(u'M');
    EXPECT_NEAR(left, 0.5 * em * scale, 2.0 * scale);
    EXPECT_NEAR(right - left, metrics.horizontalAdvance(line) * scale, 3.0 * scale);
  }
  // The SVG's text, which Qt may cut where a character comes from another
  // face (Ω), read back as a viewer joins it.
  QXmlStreamReader svg(scope::SvgBytes(scene, look, true));
  QString text;
  while (!svg.atEnd())
    if (svg.readNext() == QXmlStreamReader::Characters) text += svg.text();
  EXPECT_TRUE(text.contains(line)) << text.toStdString();
}

}  // namespace
