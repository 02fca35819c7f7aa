// The pictures of the main window and the program icon: each SVG loads from the
// resources at its bitmap's exact size, renders to something visible, wears the
// green frame where it should, and keeps to what QtSvg 6.4 can draw.
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

// Pulls the compiled resources in even when nothing else in the binary refers to them.
static void RegisterArtwork() { Q_INIT_RESOURCE(assets); }

namespace {

// The kind decides which checks a picture gets: framed pictures go through the border tests,
// symbols through the black-on-white test, and the icon through its own test on a transparent
// background.
enum class Kind { kFramed, kSymbol, kIcon };

struct Picture {
  const char* name;
  // Width and height are both the expected natural size of the SVG and the size of the image that
  // Render draws into.
  int width;
  int height;
  Kind kind;
};

// The resource scan compares these names with the SVG files in the assets folder, so adding,
// renaming or removing a file there needs the same change here. The icon test also requires
// exactly one row of kind kIcon.
const Picture kPictures[] = {
    {"Image_RL", 293, 118, Kind::kFramed},
    {"Image_RC", 293, 118, Kind::kFramed},
    {"Image_RLC", 293, 118, Kind::kFramed},
    {"Image_Cal_RC", 326, 449, Kind::kFramed},
    {"Image_Cal_RL", 326, 491, Kind::kFramed},
    {"Image_Cal_RLC", 326, 491, Kind::kFramed},
    {"Image_RLC_Cas_de_m", 528, 104, Kind::kFramed},
    {"Image_resolution", 528, 104, Kind::kFramed},
    {"Image1", 86, 50, Kind::kSymbol},
    {"Image2", 86, 50, Kind::kSymbol},
    {"Image3", 86, 50, Kind::kSymbol},
    {"icon", 32, 32, Kind::kIcon},
};

// Readable names in failure messages instead of a byte dump.
void PrintTo(const Picture& picture, std::ostream* os) {
  *os << picture.name << " (" << picture.width << " x " << picture.height << ")";
}

std::vector<Picture> PicturesOf(Kind kind) {
  std::vector<Picture> out;
  for (const Picture& p : kPictures) {
    if (p.kind == kind) out.push_back(p);
  }
  return out;
}

// GoogleTest appends this to the test's name, so the names must be unique within the table and use
// only letters, digits and underscores.
std::string PictureName(const ::testing::TestParamInfo<Picture>& info) { return info.param.name; }

QString ResourcePath(const char* name) {
  return QStringLiteral(":/assets/%1.svg").arg(QLatin1String(name));
}

// Rendering without a target rectangle stretches the drawing over the whole image. A wrong natural
// size therefore does not show in the tests built on this; LoadsAtItsExactSize is the one that
// catches it.
QImage Render(const Picture& picture, QColor background) {
  QSvgRenderer renderer(ResourcePath(picture.name));
  QImage image(picture.width, picture.height, QImage::Format_ARGB32);
  // A new QImage has uninitialised pixels, so the fill must come before any drawing.
  image.fill(background);
  QPainter painter(&image);
  renderer.render(&painter);
  painter.end();
  return image;
}

// The comparison is exact, opaque alpha included, so a frame edge softened by anti-aliasing does
// not pass.
bool IsFrameGreen(QRgb p) { return p == qRgb(0x00, 0xFF, 0x00); }

// Any clearly green pixel, anti-aliased edges of a green stroke included.
bool IsGreenish(QRgb p) { return qGreen(p) > qRed(p) + 60 && qGreen(p) > qBlue(p) + 60; }

bool IsWhite(QRgb p) { return qRed(p) > 245 && qGreen(p) > 245 && qBlue(p) > 245; }

bool IsBlack(QRgb p) { return qRed(p) < 64 && qGreen(p) < 64 && qBlue(p) < 64; }

// Returns the share of non-white pixels, leaving out a margin of inset pixels on each side. For a
// 293 x 118 picture and inset 2 it looks at 289 x 114 = 32946 pixels, so a share above 0.02 takes
// at least 659 inked ones. A margin that swallows the whole image leaves nothing to count and
// gives 0.
double InkedShare(const QImage& image, int inset) {
  int inked = 0;
  int total = 0;
  for (int y = inset; y < image.height() - inset; ++y) {
    for (int x = inset; x < image.width() - inset; ++x) {
      ++total;
      if (!IsWhite(image.pixel(x, y))) ++inked;
    }
  }
  return total ? double(inked) / total : 0.0;
}

class ArtworkTest : public ::testing::TestWithParam<Picture> {
 protected:
  // Q_INIT_RESOURCE cannot be used inside a namespace, which is why this goes through a function
  // defined outside it.
  static void SetUpTestSuite() { RegisterArtwork(); }
};

TEST_P(ArtworkTest, LoadsAtItsExactSize) {
  const Picture& picture = GetParam();
  QSvgRenderer renderer(ResourcePath(picture.name));
  // A renderer that failed to load has no meaningful size, so the test stops here instead of
  // adding misleading size failures.
  ASSERT_TRUE(renderer.isValid()) << picture.name;
  EXPECT_EQ(renderer.defaultSize().width(), picture.width);
  EXPECT_EQ(renderer.defaultSize().height(), picture.height);
  // One SVG unit is one pixel: the view box is the picture itself.
  const QRectF box = renderer.viewBoxF();
  EXPECT_EQ(box.x(), 0.0);
  EXPECT_EQ(box.y(), 0.0);
  // The natural size alone would not reveal a scaled drawing: a 293 x 118 picture with a view box
  // of 586 x 236 passes the checks above and fails here.
  EXPECT_EQ(box.width(), picture.width);
  EXPECT_EQ(box.height(), picture.height);
}

INSTANTIATE_TEST_SUITE_P(Pictures, ArtworkTest, ::testing::ValuesIn(kPictures), PictureName);

using FramedPictureTest = ArtworkTest;

TEST_P(FramedPictureTest, HasInkInsideTheFrame) {
  const QImage image = Render(GetParam(), Qt::white);
  // The frame alone must not count.
  EXPECT_GT(InkedShare(image, 2), 0.02);
}

TEST_P(FramedPictureTest, BorderIsPureGreenAndTwoPixelsWide) {
  const Picture& picture = GetParam();
  const QImage image = Render(picture, Qt::white);
  const int w = picture.width;
  const int h = picture.height;
  int wrong = 0;
  // d is the depth of the ring being checked, 0 for the outermost pixels and 1 for the next ones.
  // At height 118, d = 1 reads rows 1 and 116. Corner pixels are visited by both inner loops, so a
  // bad one counts more than once, which does not matter as the expected total is zero.
  for (int d = 0; d < 2; ++d) {
    for (int x = 0; x < w; ++x) {
      wrong += !IsFrameGreen(image.pixel(x, d)) + !IsFrameGreen(image.pixel(x, h - 1 - d));
    }
    for (int y = 0; y < h; ++y) {
      wrong += !IsFrameGreen(image.pixel(d, y)) + !IsFrameGreen(image.pixel(w - 1 - d, y));
    }
  }
  EXPECT_EQ(wrong, 0) << "border pixels that are not pure #00FF00";

  // Not wider than two pixels: just inside each corner there is no green.
  for (const QPoint& p : {QPoint(2, 2), QPoint(w - 3, 2), QPoint(2, h - 3), QPoint(w - 3, h - 3),
                          QPoint(3, 3), QPoint(w - 4, h - 4)}) {
    // The loose green test is used here so that even a faint anti-aliased spill of the frame is
    // caught.
    EXPECT_FALSE(IsGreenish(image.pixel(p))) << "at " << p.x() << "," << p.y();
  }
}

// The alias gives the suite its own name, so it can be instantiated with the framed pictures alone
// although it shares the fixture class.
INSTANTIATE_TEST_SUITE_P(Pictures, FramedPictureTest,
                         ::testing::ValuesIn(PicturesOf(Kind::kFramed)), PictureName);

using ComponentSymbolTest = ArtworkTest;

TEST_P(ComponentSymbolTest, IsBlackOnWhiteWithoutFrame) {
  const Picture& picture = GetParam();
  const QImage image = Render(picture, Qt::white);
  int green = 0;
  int black = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      green += IsGreenish(image.pixel(x, y));
      black += IsBlack(image.pixel(x, y));
    }
  }
  EXPECT_EQ(green, 0);
  // For an 86 x 50 symbol the limit is 4300 / 50 = 86, so at least 87 pixels must be black.
  EXPECT_GT(black, image.width() * image.height() / 50);
  EXPECT_GT(InkedShare(image, 0), 0.02);
  // No frame: the corners stay white.
  for (const QPoint& p : {QPoint(0, 0), QPoint(picture.width - 1, 0), QPoint(0, picture.height - 1),
                          QPoint(picture.width - 1, picture.height - 1)}) {
    EXPECT_TRUE(IsWhite(image.pixel(p))) << "at " << p.x() << "," << p.y();
  }
}

INSTANTIATE_TEST_SUITE_P(Pictures, ComponentSymbolTest,
                         ::testing::ValuesIn(PicturesOf(Kind::kSymbol)), PictureName);

// The icon is round: a grey bezel around a black screen that carries a bright
// green trace, on a transparent background.
TEST(ArtworkIcon, IsAGreyBezelAroundABlackScreenWithAGreenTrace) {
  // This test does not use the fixture, so it registers the resources itself and also works when
  // run alone.
  RegisterArtwork();
  const std::vector<Picture> icons = PicturesOf(Kind::kIcon);
  // front() below needs a non-empty list.
  ASSERT_EQ(icons.size(), 1u);
  const Picture& icon = icons.front();
  const QImage image = Render(icon, Qt::transparent);
  const double centre = icon.width / 2.0;
  int grey = 0;
  int black = 0;
  int green = 0;
  int greenOffScreen = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      // Partly transparent pixels, such as the softened outer edge, have mixed colours and are
      // left out of the counts.
      if (qAlpha(p) < 250) continue;
      const int r = qRed(p), g = qGreen(p), b = qBlue(p);
      // Distances are taken from pixel centres. With the middle at 16, columns 15 and 16 both lie
      // 0.5 away, which keeps the measure symmetric.
      const double dist = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
      if (g > 200 && r < 140 && b < 140) {
        ++green;
        // The screen is taken to reach 0.4 of the width from the centre, 12.8 pixels for a width
        // of 32.
        if (dist > icon.width * 0.4) ++greenOffScreen;
      } else if (r < 30 && g < 30 && b < 30) {
        ++black;
      } else if (std::abs(r - g) < 16 && std::abs(g - b) < 16 && r > 70 && r < 240) {
        ++grey;
      }
    }
  }
  const int area = icon.width * icon.height;
  // With an area of 1024, grey and black must each exceed 128 pixels and green must exceed 34, the
  // division being between integers. Blended pixels that fit none of the three colour ranges count
  // for nothing.
  EXPECT_GT(grey, area / 8);
  EXPECT_GT(black, area / 8);
  EXPECT_GT(green, area / 30);
  EXPECT_EQ(greenOffScreen, 0) << "the trace must stay on the screen";
  for (const QPoint& corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)}) {
    EXPECT_EQ(qAlpha(image.pixel(corner)), 0) << corner.x() << "," << corner.y();
  }
}

// What QtSvg 6.4 silently drops: any of these would make a picture lose parts.
std::vector<std::string> UnsupportedConstructs(const QString& svg) {
  // The leading angle bracket keeps ordinary words in text from matching, and the word boundary
  // accepts a tag with or without attributes. The tspan rule stays inside one tag by stopping at
  // its closing bracket.
  static const struct {
    const char* what;
    QRegularExpression pattern;
  } kRules[] = {
      {"<marker>", QRegularExpression(QStringLiteral("<marker\\b"))},
      {"<symbol>", QRegularExpression(QStringLiteral("<symbol\\b"))},
      {"<mask>", QRegularExpression(QStringLiteral("<mask\\b"))},
      {"<pattern>", QRegularExpression(QStringLiteral("<pattern\\b"))},
      {"<filter>", QRegularExpression(QStringLiteral("<filter\\b"))},
      {"<clipPath>", QRegularExpression(QStringLiteral("<clipPath\\b"))},
      {"baseline-shift", QRegularExpression(QStringLiteral("baseline-shift"))},
      {"positioned <tspan>",
       QRegularExpression(QStringLiteral("<tspan\\b[^>]*\\s(x|y|dx|dy)\\s*="))},
  };
  // Each construct is reported at most once, in the order of the rules, however often it occurs.
  std::vector<std::string> found;
  for (const auto& rule : kRules) {
    if (rule.pattern.match(svg).hasMatch()) found.push_back(rule.what);
  }
  return found;
}

// Checks the patterns in both directions, since a rule that never matched would let the resource
// scan pass unnoticed. The last three cases must report nothing.
TEST(ArtworkScan, DetectsEachUnsupportedConstruct) {
  const struct {
    const char* name;
    const char* svg;
    std::vector<std::string> expected;
  } kCases[] = {
      {"marker", "<defs><marker id=\"a\"/></defs>", {"<marker>"}},
      {"symbol", "<symbol id=\"s\"><path d=\"M0,0\"/></symbol>", {"<symbol>"}},
      {"mask", "<mask id=\"m\"/>", {"<mask>"}},
      {"pattern", "<pattern id=\"p\"/>", {"<pattern>"}},
      {"filter", "<filter id=\"f\"/>", {"<filter>"}},
      {"clip path", "<clipPath id=\"c\"/>", {"<clipPath>"}},
      {"baseline shift",
       "<text><tspan baseline-shift=\"super\">2</tspan></text>",
       {"baseline-shift"}},
      {"tspan dy", "<text>e<tspan dy=\"-5\">x</tspan></text>", {"positioned <tspan>"}},
      {"tspan x", "<text><tspan font-size=\"9\" x=\"12\">x</tspan></text>", {"positioned <tspan>"}},
      {"plain text", "<text x=\"3\" y=\"9\" font-style=\"italic\">E</text>", {}},
      {"unpositioned tspan", "<text x=\"1\" y=\"2\">a<tspan fill=\"red\">b</tspan></text>", {}},
      {"masked word in text", "<text x=\"1\" y=\"2\">mask filter</text>", {}},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(UnsupportedConstructs(QString::fromUtf8(c.svg)), c.expected) << c.name;
  }
}

TEST(ArtworkScan, ResourceFilesUseOnlyWhatQtSvgDraws) {
  RegisterArtwork();
  QSet<QString> expected;
  for (const Picture& p : kPictures) expected.insert(QString::fromLatin1(p.name) + ".svg");
  const QStringList files = QDir(QStringLiteral(":/assets")).entryList({"*.svg"}, QDir::Files);
  // Comparing sets ignores the listing order and fails both for a listed picture without a file
  // and for a file without a row in the table.
  EXPECT_EQ(QSet<QString>(files.begin(), files.end()), expected);

  // Only the families the set-up installs, so the pictures look alike everywhere.
  static const QSet<QString> kFamilies = {"Liberation Serif", "Liberation Sans", "DejaVu Sans"};
  // The whole attribute value is captured, so a fallback list such as "Liberation Sans, serif" is
  // one unknown name and fails.
  static const QRegularExpression kFamily(QStringLiteral("font-family=\"([^\"]*)\""));
  for (const QString& name : files) {
    QFile file(QStringLiteral(":/assets/") + name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    const QString svg = QString::fromUtf8(file.readAll());
    // Comparing with an empty vector, rather than testing for emptiness, makes a failure print the
    // constructs found.
    EXPECT_EQ(UnsupportedConstructs(svg), std::vector<std::string>{}) << name.toStdString();
    for (auto it = kFamily.globalMatch(svg); it.hasNext();) {
      const QString family = it.next().captured(1);
      EXPECT_TRUE(kFamilies.contains(family)) << name.toStdString() << ": " << family.toStdString();
    }
  }
}

}  // namespace
