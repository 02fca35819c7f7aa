// The packed form of the pictures: its bytes follow the documented layout,
// every picture comes back pixel for pixel, any band of rows and any part
// draws as the whole picture would, and bytes that are not one whole,
// consistent picture are refused rather than read beyond.
#include <gtest/gtest.h>

#include <QPainter>
#include <QPicture>
#include <QtEndian>
#include <functional>
#include <string>

#include "widgets/packed_picture.h"

namespace {

using widgets::PackedPicture;

int DifferentPixels(const QImage& a, const QImage& b) {
  int different = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) different += a.pixel(x, y) != b.pixel(x, y);
  return different;
}

PackedPicture ReadBytes(const QByteArray& bytes) {
  return PackedPicture::Read(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size());
}

quint32 Word(const QByteArray& bytes, qsizetype at) {
  return qFromLittleEndian<quint32>(bytes.constData() + at);
}

quint16 Half(const QByteArray& bytes, qsizetype at) {
  return qFromLittleEndian<quint16>(bytes.constData() + at);
}

TEST(PackedPicture, TheBytesFollowTheLayout) {
  // Row 0: three pixels of colour 0; row 1: two of colour 0, one of colour 1.
  QImage picture(3, 2, QImage::Format_RGB32);
  picture.fill(qRgb(1, 2, 3));
  picture.setPixel(2, 1, qRgb(200, 100, 50));
  const QByteArray bytes = PackedPicture::Pack(picture);
  // Head, two colours, two row ends, three runs.
  ASSERT_EQ(bytes.size(), 16 + 2 * 4 + 2 * 4 + 3 * 2);
  EXPECT_EQ(bytes.left(4), QByteArray("VPX2"));
  EXPECT_EQ(Word(bytes, 4), 3u);
  EXPECT_EQ(Word(bytes, 8), 2u);
  EXPECT_EQ(Half(bytes, 12), 2u);
  EXPECT_EQ(Half(bytes, 14), 0u);
  EXPECT_EQ(Word(bytes, 16), qRgb(1, 2, 3));
  EXPECT_EQ(Word(bytes, 20), qRgb(200, 100, 50));
  EXPECT_EQ(Word(bytes, 24), 1u) << "row 0 ends after one run";
  EXPECT_EQ(Word(bytes, 28), 3u) << "row 1 after three";
  // Two colours take one index bit; the length less one sits above it.
  EXPECT_EQ(Half(bytes, 32), 0 | (3 - 1) << 1);
  EXPECT_EQ(Half(bytes, 34), 0 | (2 - 1) << 1);
  EXPECT_EQ(Half(bytes, 36), 1 | (1 - 1) << 1);
}

// 300 colours take nine index bits, leaving seven for the length: a run
// holds at most 128 pixels, and a row of 400 pixels of one colour takes four.
TEST(PackedPicture, RunsLongerThanTheirBitsHoldAreSplit) {
  QImage picture(400, 2, QImage::Format_RGB32);
  picture.fill(qRgb(9, 9, 9));
  for (int x = 0; x < 300; ++x) picture.setPixel(x, 0, qRgb(x % 256, x / 256, 7));
  const QByteArray bytes = PackedPicture::Pack(picture);
  ASSERT_FALSE(bytes.isEmpty());
  const int colours = Half(bytes, 12);
  ASSERT_EQ(colours, 301);
  const qsizetype rowEnds = 16 + 4 * colours;
  EXPECT_EQ(Word(bytes, rowEnds), 300u + 1u) << "300 single pixels, then 100 of the grey";
  EXPECT_EQ(Word(bytes, rowEnds + 4) - Word(bytes, rowEnds), 4u) << "128 + 128 + 128 + 16";
  EXPECT_EQ(DifferentPixels(ReadBytes(bytes).Unpacked(), picture), 0);
}

// Named pictures, drawn by small rules.
struct Fixture {
  const char* name;
  int width;
  int height;
  std::function<QRgb(int, int)> colour;
};

const Fixture kFixtures[] = {
    {"one pixel", 1, 1, [](int, int) { return qRgb(10, 20, 30); }},
    {"one colour, long rows", 3000, 3, [](int, int) { return qRgb(255, 255, 255); }},
    {"checkerboard", 37, 23,
     [](int x, int y) { return (x + y) % 2 ? qRgb(0, 0, 0) : qRgb(255, 0, 0); }},
    {"stripes", 200, 40, [](int x, int) { return qRgb(0, 0, (x / 7) * 30 % 256); }},
    {"4096 colours, the most", 64, 64,
     [](int x, int y) { return qRgb(x * 4, y * 4, (x + y) % 2 * 255); }},
    {"a white sheet with text-like spots", 326, 120,
     [](int x, int y) {
       return (x * 7 + y * 13) % 29 < 2 ? qRgb(x % 256, 0, y % 256) : qRgb(255, 255, 255);
     }},
};

QImage Painted(const Fixture& fixture) {
  QImage picture(fixture.width, fixture.height, QImage::Format_RGB32);
  for (int y = 0; y < fixture.height; ++y)
    for (int x = 0; x < fixture.width; ++x) picture.setPixel(x, y, fixture.colour(x, y));
  return picture;
}

TEST(PackedPicture, EveryPictureComesBackPixelForPixel) {
  for (const Fixture& fixture : kFixtures) {
    SCOPED_TRACE(fixture.name);
    const QImage picture = Painted(fixture);
    const QByteArray bytes = PackedPicture::Pack(picture);
    const PackedPicture packed = ReadBytes(bytes);
    ASSERT_FALSE(packed.IsNull());
    EXPECT_EQ(packed.Size(), picture.size());
    const QImage unpacked = packed.Unpacked();
    EXPECT_EQ(unpacked.format(), QImage::Format_RGB32);
    EXPECT_EQ(DifferentPixels(unpacked, picture), 0);
  }
}

TEST(PackedPicture, PicturesBeyondItsLimitsAreNotPacked) {
  QImage tooManyColours(65, 64, QImage::Format_RGB32);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 65; ++x) tooManyColours.setPixel(x, y, qRgb(x, y, 0));
  EXPECT_TRUE(PackedPicture::Pack(tooManyColours).isEmpty()) << "4160 colours";
  QImage tooWide(PackedPicture::kMaxSide + 1, 1, QImage::Format_RGB32);
  tooWide.fill(Qt::white);
  EXPECT_TRUE(PackedPicture::Pack(tooWide).isEmpty());
  EXPECT_TRUE(PackedPicture::Pack(QImage()).isEmpty());
}

// The sheet with spots, packed: the formula sheets' width, so that it is
// drawn in bands of 25 rows.
class PackedSheet : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(packed.IsNull()); }

  const Fixture& fixture = kFixtures[5];
  const QImage picture = Painted(fixture);
  const QByteArray bytes = PackedPicture::Pack(picture);
  const PackedPicture packed = ReadBytes(bytes);
};

// Rows unpacked alone, at any place, are the picture's rows.
TEST_F(PackedSheet, AnyBandOfRowsUnpacksAlone) {
  const struct {
    const char* name;
    int first;
    int count;
  } bands[] = {{"the first row", 0, 1},
               {"the last row", 119, 1},
               {"a middle band", 37, 20},
               {"all rows", 0, 120}};
  for (const auto& band : bands) {
    SCOPED_TRACE(band.name);
    QImage rows(fixture.width, band.count, QImage::Format_RGB32);
    packed.UnpackRows(band.first, band.count, reinterpret_cast<QRgb*>(rows.bits()),
                      rows.bytesPerLine() / 4);
    EXPECT_EQ(DifferentPixels(rows, picture.copy(0, band.first, fixture.width, band.count)), 0);
  }
}

constexpr QRgb kUntouched = qRgb(1, 254, 3);

// The picture drawn at (4, 5) of a larger surface, `area` only.
QImage DrawnPart(const PackedPicture& packed, const QRect& area) {
  QImage surface(packed.Size() + QSize(10, 10), QImage::Format_RGB32);
  surface.fill(kUntouched);
  QPainter painter(&surface);
  painter.translate(4, 5);
  packed.Draw(painter, area);
  painter.end();
  return surface;
}

// Inside the area the picture's pixels, outside it the surface's own.
void ExpectPart(const QImage& surface, const QImage& picture, const QRect& area) {
  const QRect part = area & picture.rect();
  int different = 0;
  for (int y = 0; y < surface.height(); ++y)
    for (int x = 0; x < surface.width(); ++x) {
      const QPoint at(x - 4, y - 5);
      const QRgb expected = part.contains(at) ? picture.pixel(at) : kUntouched;
      different += surface.pixel(x, y) != expected;
    }
  EXPECT_EQ(different, 0);
}

TEST_F(PackedSheet, AnyPartDrawsAsTheWholePictureWould) {
  const struct {
    const char* name;
    QRect area;
  } areas[] = {
      {"the whole picture", QRect(0, 0, 326, 120)},
      {"one pixel", QRect(100, 60, 1, 1)},
      {"one row", QRect(0, 77, 326, 1)},
      {"one column", QRect(325, 0, 1, 120)},
      {"rows across band edges", QRect(20, 24, 50, 52)},
      {"the last rows, part of a band", QRect(0, 110, 326, 10)},
      {"beyond the picture's edges", QRect(-5, -5, 400, 200)},
      {"outside it", QRect(400, 0, 10, 10)},
  };
  for (const auto& row : areas) {
    SCOPED_TRACE(row.name);
    ExpectPart(DrawnPart(packed, row.area), picture, row.area);
  }
}

// Drawn through another engine than the raster one, band after band through
// the same buffer: played back, the whole picture.
TEST_F(PackedSheet, ARecordingPlaysBackTheWholePicture) {
  QPicture recording;
  QPainter recorder(&recording);
  packed.Draw(recorder, picture.rect());
  recorder.end();
  QImage surface(picture.size(), QImage::Format_RGB32);
  surface.fill(kUntouched);
  QPainter player(&surface);
  recording.play(&player);
  player.end();
  EXPECT_EQ(DifferentPixels(surface, picture), 0);
}

// Bytes changed from a whole picture, each in one way.
struct Corruption {
  const char* name;
  std::function<void(QByteArray&)> change;
};

void SetWord(QByteArray& bytes, qsizetype at, quint32 value) {
  qToLittleEndian<quint32>(value, bytes.data() + at);
}

void SetHalf(QByteArray& bytes, qsizetype at, quint16 value) {
  qToLittleEndian<quint16>(value, bytes.data() + at);
}

// Three colours take two index bits. Rows: three pixels of colour 0 | one
// each of colours 0, 1 and 2. Colours at 16, row ends at 28, runs at 36.
QImage ThreeColours() {
  QImage picture(3, 2, QImage::Format_RGB32);
  picture.fill(qRgb(1, 2, 3));
  picture.setPixel(1, 1, qRgb(200, 100, 50));
  picture.setPixel(2, 1, qRgb(0, 0, 0));
  return picture;
}

const Corruption kCorruptions[] = {
    {"no bytes", [](QByteArray& b) { b.clear(); }},
    {"a head cut short", [](QByteArray& b) { b.truncate(15); }},
    {"another format's letters", [](QByteArray& b) { b[3] = '1'; }},
    {"no width", [](QByteArray& b) { SetWord(b, 4, 0); }},
    {"no height", [](QByteArray& b) { SetWord(b, 8, 0); }},
    {"a width over the limit", [](QByteArray& b) { SetWord(b, 4, PackedPicture::kMaxSide + 1); }},
    {"the largest height", [](QByteArray& b) { SetWord(b, 8, 0xffffffffu); }},
    {"no colours", [](QByteArray& b) { SetHalf(b, 12, 0); }},
    {"colours over the limit",
     [](QByteArray& b) { SetHalf(b, 12, PackedPicture::kMaxColours + 1); }},
    {"tables longer than the bytes", [](QByteArray& b) { SetHalf(b, 12, 9); }},
    {"half a run", [](QByteArray& b) { b.chop(1); }},
    {"the last run missing", [](QByteArray& b) { b.chop(2); }},
    {"a run after the last row", [](QByteArray& b) { b.append(2, '\0'); }},
    {"row ends going back",
     [](QByteArray& b) {
       SetWord(b, 28, 2);
       SetWord(b, 32, 1);
     }},
    {"a row ending beyond the runs", [](QByteArray& b) { SetWord(b, 32, 5); }},
    {"a colour beyond the palette", [](QByteArray& b) { SetHalf(b, 42, 3); }},
    {"a row too short", [](QByteArray& b) { SetHalf(b, 36, 0 | (2 - 1) << 2); }},
    {"a row too long", [](QByteArray& b) { SetHalf(b, 38, 0 | (2 - 1) << 2); }},
    {"a run far too long", [](QByteArray& b) { SetHalf(b, 36, 0xfffc); }},
};

TEST(PackedPicture, BytesThatAreNotOneWholePictureAreRefused) {
  const QByteArray whole = PackedPicture::Pack(ThreeColours());
  ASSERT_EQ(whole.size(), 16 + 3 * 4 + 2 * 4 + 4 * 2);
  ASSERT_EQ(Half(whole, 42), 2 | (1 - 1) << 2) << "the last run: one pixel of colour 2";
  ASSERT_FALSE(ReadBytes(whole).IsNull()) << "the unchanged bytes are read";
  for (const Corruption& corruption : kCorruptions) {
    SCOPED_TRACE(corruption.name);
    QByteArray bytes = whole;
    corruption.change(bytes);
    const PackedPicture packed = ReadBytes(bytes);
    EXPECT_TRUE(packed.IsNull());
    EXPECT_TRUE(packed.Unpacked().isNull());
    EXPECT_TRUE(packed.Size().isEmpty());
  }
  EXPECT_TRUE(PackedPicture::Read(nullptr, 40).IsNull());
}

}  // namespace
