// The classic look: disabled controls drawn disabled, a focused scroll bar
// showing its focus, bars and edits painting their whole rectangle so that
// nothing behind them is repainted, equal push buttons keeping one cached
// face.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QStyleOptionSlider>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "support/heap_in_use.h"
#include "widgets/button.h"
#include "widgets/colors.h"
#include "widgets/edit.h"
#include "widgets/fonts.h"
#include "widgets/form.h"
#include "widgets/group_box.h"
#include "widgets/radio_button.h"
#include "widgets/scroll_bar.h"
#include "widgets/shared_palettes.h"

using namespace widgets;

namespace {

// A colour no style draws: what is left of it was not painted.
const QColor kUnpainted(255, 0, 255);

/// The control painted by itself over the unpainted colour, without its
/// parent's background.
QImage Paint(QWidget* control) {
  QImage image(control->size(), QImage::Format_RGB32);
  image.fill(kUnpainted);
  control->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

int CountPixels(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& match) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (match(image.pixel(x, y))) ++count;
  return count;
}

int CountColour(const QImage& image, const QColor& colour) {
  return CountPixels(image, image.rect(), [&](QRgb p) { return p == colour.rgb(); });
}

// Text is drawn smoothed, so its colour shows as pixels leaning towards it:
// clearly coloured (their channels spread by more than a quarter of the
// range) with the colour's strongest channel strongest.
int CountTinted(const QImage& image, const QColor& colour) {
  const auto strongest = [](int r, int g, int b) { return r >= g && r >= b ? 0 : g >= b ? 1 : 2; };
  const int channel = strongest(colour.red(), colour.green(), colour.blue());
  return CountPixels(image, image.rect(), [&](QRgb p) {
    const int r = qRed(p), g = qGreen(p), b = qBlue(p);
    return std::max({r, g, b}) - std::min({r, g, b}) > 64 && strongest(r, g, b) == channel;
  });
}

// Pixels of any clear colour, grey shades excepted.
int CountColoured(const QImage& image) {
  return CountPixels(image, image.rect(), [](QRgb p) {
    const int r = qRed(p), g = qGreen(p), b = qBlue(p);
    return std::max({r, g, b}) - std::min({r, g, b}) > 64;
  });
}

int DifferingPixels(const QImage& a, const QImage& b) {
  int count = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) ++count;
  return count;
}

QRect BarPart(const TScrollBar& bar, QStyle::SubControl part) {
  QStyleOptionSlider option;
  option.initFrom(&bar);
  option.orientation = bar.orientation();
  option.minimum = bar.minimum();
  option.maximum = bar.maximum();
  option.sliderPosition = bar.value();
  option.sliderValue = bar.value();
  option.singleStep = bar.singleStep();
  option.pageStep = bar.pageStep();
  return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &bar);
}

class ClassicLook : public ::testing::Test {
 protected:
  void SetUp() override {
    form.resize(300, 400);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  }
  TForm form;
};

// A vertical bar of the main window and a read-out edit inside a group box
// with a purple caption, as ScrollBar_L sits in GroupBox1.
struct BarInGroup {
  explicit BarInGroup(QWidget* parent)
      : group(QStringLiteral("Valeurs des éléments"), parent),
        bar(Qt::Vertical, &group),
        edit(QStringLiteral("0,001"), &group) {
    group.setGeometry(0, 0, 200, 300);
    SetFont(&group, 13, colors::clPurple);
    bar.setGeometry(8, 20, 17, 248);
    bar.SetParams(-100000, -1000000, 0);
    bar.SetSteps(1, 10);
    edit.setGeometry(40, 30, 121, 24);
    group.show();
  }
  TGroupBox group;
  TScrollBar bar;
  TEdit edit;
};

TEST_F(ClassicLook, ADisabledBarHasGreyArrowsAndNoThumb) {
  BarInGroup g(form.Client());
  const QColor glyph = QApplication::palette().color(QPalette::Active, QPalette::ButtonText);
  const QRect arrow = BarPart(g.bar, QStyle::SC_ScrollBarSubLine);
  const QRect thumb = BarPart(g.bar, QStyle::SC_ScrollBarSlider);
  const QImage enabled = Paint(&g.bar);
  g.bar.setEnabled(false);
  const QImage disabled = Paint(&g.bar);

  EXPECT_GT(DifferingPixels(enabled, disabled), 0);
  EXPECT_GT(CountColour(enabled.copy(arrow), glyph), 0) << "an enabled arrow in the text colour";
  EXPECT_EQ(CountColour(disabled.copy(arrow), glyph), 0) << "a disabled arrow is grey";
  const QRgb track = disabled.pixel(thumb.center().x(), thumb.bottom() + 2);
  EXPECT_EQ(CountPixels(disabled, thumb, [&](QRgb p) { return p != track; }), 0)
      << "no thumb on a disabled bar: its place shows the track";
  EXPECT_GT(CountPixels(enabled, thumb, [&](QRgb p) { return p != track; }), 0);
  for (const QImage& image : {enabled, disabled})
    EXPECT_EQ(CountColour(image, colors::clPurple), 0) << "the bar takes no caption colour";
}

TEST_F(ClassicLook, AFocusedBarShowsItsFocusOnTheThumb) {
  BarInGroup g(form.Client());
  const QRect thumb = BarPart(g.bar, QStyle::SC_ScrollBarSlider);
  const QImage unfocused = Paint(&g.bar);
  g.bar.setFocus();
  ASSERT_TRUE(g.bar.hasFocus());
  const QImage focused = Paint(&g.bar);
  EXPECT_GT(DifferingPixels(unfocused.copy(thumb), focused.copy(thumb)), 0);
  EXPECT_EQ(DifferingPixels(unfocused.copy(BarPart(g.bar, QStyle::SC_ScrollBarAddLine)),
                            focused.copy(BarPart(g.bar, QStyle::SC_ScrollBarAddLine))),
            0)
      << "the mark stays on the thumb";
}

// A control with a layout colour: that colour while enabled, none of it
// while disabled.
struct ColouredCase {
  const char* name;
  std::function<QWidget*(QWidget*)> make;
  QColor colour;
};

TEST_F(ClassicLook, DisabledTextIsGreyWhateverItsColour) {
  const ColouredCase cases[] = {
      {"edit", [](QWidget* p) { return new TEdit(QStringLiteral("100"), p); }, colors::clBlue},
      {"radio button caption", [](QWidget* p) { return new TRadioButton(QStringLiteral("RL"), p); },
       colors::clGreen},
  };
  for (const ColouredCase& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget* control = c.make(form.Client());
    control->setGeometry(10, 10, 105, 24);
    SetFont(control, 13, c.colour);
    control->show();
    // On the background it is shown on.
    const auto shown = [control] { return control->grab().toImage(); };
    const QImage enabled = shown();
    control->setEnabled(false);
    const QImage disabled = shown();
    EXPECT_GT(CountTinted(enabled, c.colour), 0);
    EXPECT_EQ(CountColoured(disabled), 0) << "the text in the system's grey";
    EXPECT_GT(DifferingPixels(enabled, disabled), 0);
    control->setEnabled(true);
    EXPECT_EQ(shown(), enabled) << "enabled again, its layout colour again";
    delete control;
  }
}

TEST_F(ClassicLook, BarsAndEditsPaintTheirWholeRectangle) {
  BarInGroup g(form.Client());
  auto* horizontal = new TScrollBar(Qt::Horizontal, &g.group);
  horizontal->setGeometry(40, 80, 113, 17);
  horizontal->show();
  QWidget* controls[] = {&g.bar, &g.edit, horizontal};
  for (QWidget* control : controls) {
    SCOPED_TRACE(control->metaObject()->className());
    EXPECT_TRUE(control->testAttribute(Qt::WA_OpaquePaintEvent));
    for (bool enabled : {true, false}) {
      control->setEnabled(enabled);
      EXPECT_EQ(CountColour(Paint(control), kUnpainted), 0);
    }
  }
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    return false;
  }
};

TEST_F(ClassicLook, AStepOfABarOrANewTextRepaintsNothingBehindThem) {
  BarInGroup g(form.Client());
  QTest::qWait(20);  // the first paints of the shown controls
  PaintCounter groupPaints(&g.group), barPaints(&g.bar), editPaints(&g.edit);
  g.bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
  g.edit.setText(QStringLiteral("0,002"));
  QCoreApplication::processEvents();
  EXPECT_GE(barPaints.count, 1);
  EXPECT_GE(editPaints.count, 1);
  EXPECT_EQ(groupPaints.count, 0) << "the group box behind them is not repainted";
}

// Buttons of one size in a group box with a caption colour, as the time
// base buttons sit in GroupBox1: Qt gives each button a palette object, and
// so a cache key, of its own.
struct ButtonsInGroup {
  static constexpr int kCount = 40;
  static constexpr QSize kSize{65, 25};

  explicit ButtonsInGroup(QWidget* parent) : group(QStringLiteral("Temps/Division:"), parent) {
    group.setGeometry(0, 0, 300, 400);
    SetFont(&group, 11, colors::clTeal);
    for (int i = 0; i < kCount; ++i) {
      buttons.push_back(std::make_unique<TButton>(QStringLiteral("5 s"), &group));
      buttons.back()->setGeometry(QRect(QPoint(8, 16 + 8 * i), kSize));
    }
    group.show();
  }
  std::set<qint64> PaletteKeys() const {
    std::set<qint64> keys;
    for (const auto& button : buttons) keys.insert(button->palette().cacheKey());
    return keys;
  }
  TGroupBox group;
  std::vector<std::unique_ptr<TButton>> buttons;
};

TEST(SharedPalettes, EqualColoursGiveOneKeyAndOtherColoursAnother) {
  TForm form;
  ButtonsInGroup teal(form.Client());
  ASSERT_GT(teal.PaletteKeys().size(), 1u) << "Qt no longer detaches the inherited palettes";
  SharedPalettes shared;
  const QPalette first = shared.Of(teal.buttons[0]->palette());
  for (const auto& button : teal.buttons) {
    const QPalette given = shared.Of(button->palette());
    EXPECT_EQ(given.cacheKey(), first.cacheKey());
    EXPECT_TRUE(given == button->palette()) << "the same colours";
  }
  QPalette blue = teal.buttons[0]->palette();
  blue.setColor(QPalette::ButtonText, colors::clBlue);
  EXPECT_NE(shared.Of(blue).cacheKey(), first.cacheKey());
  EXPECT_EQ(shared.Of(blue).color(QPalette::ButtonText), colors::clBlue);
}

TEST(SharedPalettes, TheCurrentColourGroupIsTheOneAskedFor) {
  SharedPalettes shared;
  QPalette palette = QApplication::palette();
  palette.setColor(QPalette::ButtonText, colors::clTeal);
  shared.Of(palette);
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setCurrentColorGroup(group);
    EXPECT_EQ(shared.Of(palette).currentColorGroup(), group);
  }
}

TEST(SharedPalettes, KeepsABoundedNumberOfColourSets) {
  SharedPalettes shared;
  QPalette palette = QApplication::palette();
  for (std::size_t i = 0; i <= SharedPalettes::kMostKept; ++i) {
    palette.setColor(QPalette::ButtonText, QColor(int(i), 0, 0));
    shared.Of(palette);
  }
  // The colour set beyond the bound is drawn with its own palette, each time.
  const QPalette past = palette;
  EXPECT_EQ(shared.Of(past).cacheKey(), past.cacheKey());
  palette.setColor(QPalette::ButtonText, QColor(0, 0, 0));
  EXPECT_NE(shared.Of(palette).cacheKey(), palette.cacheKey()) << "the first set is still kept";
}

TEST_F(ClassicLook, EqualButtonsKeepOneCachedFace) {
  if (kAddressSanitizer) GTEST_SKIP() << "the address sanitizer owns the heap";
  ButtonsInGroup g(form.Client());
  const auto heapInUse = [] { return long(HeapInUse()); };
  QImage image(ButtonsInGroup::kSize, QImage::Format_ARGB32_Premultiplied);
  g.buttons[0]->render(&image);  // the face, the glyphs and the painter's buffers once
  const long before = heapInUse();
  for (const auto& button : g.buttons) button->render(&image);
  const long face = ButtonsInGroup::kSize.width() * ButtonsInGroup::kSize.height() * 4;
  EXPECT_LT(heapInUse() - before, 2 * face)
      << "each of the " << ButtonsInGroup::kCount << " buttons keeps its own face";
}

// Every message box and dialog button asks the style for its standard
// icon: the same icon comes back, so its pictures are cached once.
TEST_F(ClassicLook, StandardIconsAreMadeOnce) {
  QStyle* style = QApplication::style();
  for (const QStyle::StandardPixmap icon :
       {QStyle::SP_DialogOkButton, QStyle::SP_DialogCancelButton, QStyle::SP_MessageBoxCritical,
        QStyle::SP_MessageBoxInformation}) {
    const QIcon first = style->standardIcon(icon, nullptr, &form);
    const QIcon again = style->standardIcon(icon, nullptr, &form);
    EXPECT_EQ(first.cacheKey(), again.cacheKey()) << icon;
  }
  EXPECT_NE(style->standardIcon(QStyle::SP_DialogOkButton).cacheKey(),
            style->standardIcon(QStyle::SP_DialogCancelButton).cacheKey());
}

}  // namespace
