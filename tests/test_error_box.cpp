// The error box as the user sees it: the whole message, whatever it holds,
// in a box that fits the screen, and boxes that leave nothing behind them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QTextBoundaryFinder>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <ostream>
#include <string>

#include "support/long_texts.h"
#include "test_main_window_driver.h"
#include "widgets/application.h"
#include "widgets/error_box.h"
#include "widgets/radio_button.h"

namespace {

using namespace std::string_literals;

// Names the row of a case table in the test output.
template <typename Case>
requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const QString kTitle = QStringLiteral("Veltrane");
const QString kClosing = QString::fromUtf8("' n'est pas une valeur en virgule flottante correcte");

// Texts with control characters, pasted into a value edit and applied: the
// box quotes the whole text, each control shown by its picture.
struct ControlCase {
  const char* name;
  std::u16string typed;
  std::u16string shown;
};

const ControlCase kControlCases[] = {
    {"NulBetweenDigits", u"1\u00002"s, u"1\u24002"s},
    {"NulFirst", u"\u00001"s, u"\u24001"s},
    {"TwoNuls", u"5\u0000\u0000"s, u"5\u2400\u2400"s},
    {"Escape", u"1\u001b[2J", u"1\u241b[2J"},
    {"Delete", u"1\u007f", u"1\u2421"},
    {"NextLine", u"1\u00852", u"1\ufffd2"},
    // Would write the rest of the sentence right to left.
    {"RightToLeftOverride", u"12\u202eabc", u"12\ufffdabc"},
    {"RightToLeftMark", u"1\u200f2", u"1\ufffd2"},
    {"RightToLeftIsolate", u"\u2067abc\u2069", u"\ufffdabc\ufffd"},
};

class ControlCharacterTest : public MainWindowTest,
                             public ::testing::WithParamInterface<ControlCase> {};

TEST_P(ControlCharacterTest, ReachesTheBoxWholeAndVisible) {
  const QString typed = QString::fromStdU16String(GetParam().typed);
  const QString shown = QString::fromStdU16String(GetParam().shown);
  for (widgets::TEdit* edit : {form->Edit_Valeur_R, form->Edit_Valeur_E}) {
    recorder.errors.clear();
    driver::PasteInto(edit, typed);
    ASSERT_EQ(edit->text(), typed) << edit->objectName().toStdString();
    driver::PressEnter(edit);
    ASSERT_EQ(recorder.errors.size(), 1u) << edit->objectName().toStdString();
    EXPECT_EQ(recorder.errors[0].title, kTitle);
    EXPECT_EQ(recorder.errors[0].message, "'" + shown + kClosing + ".")
        << edit->objectName().toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, ControlCharacterTest, ::testing::ValuesIn(kControlCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ErrorBoxText, ShortTextIsShownWhole) {
  widgets::ErrorBox box(kTitle, {"'", QString::fromStdU16String(u"1\u00002"s), kClosing}, nullptr);
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  EXPECT_EQ(box.text(), "'" + QString::fromStdU16String(u"1\u24002"s) + kClosing + ".");
  EXPECT_EQ(box.windowTitle(), kTitle);
  EXPECT_EQ(box.icon(), QMessageBox::Critical);
  ASSERT_EQ(box.buttons().size(), 1);
  EXPECT_EQ(box.standardButton(box.buttons()[0]), QMessageBox::Ok);
}

// Texts far too long for the screen: the box keeps the sentence whole and
// the beginning and end of the text, and fits the screen's available area.
struct LongCase {
  const char* name;
  QString text;
};

QString Repeated(const QString& piece, int times) {
  QString text;
  for (int n = 0; n < times; ++n) text += piece;
  return text;
}

const LongCase kLongCases[] = {
    {"SpacedNumbers", Repeated(QStringLiteral("1,5 "), 2000)},
    {"NoSpaces", Repeated(QStringLiteral("1,5"), 2700)},
    {"ControlCharacters", Repeated(QString::fromStdU16String(u"1\n2\u0000"s), 2000)},
    {"WideCharacters", Repeated(QString::fromUtf16(u"\u6f22\u5b57"), 1500)},
    {"StackedAccents", Repeated(QString::fromUtf16(u"e\u0301\u0302\u0303\u0304\u0306"), 1000)},
};

class LongTextTest : public ::testing::TestWithParam<LongCase> {};

TEST_P(LongTextTest, BoxFitsTheScreenWithTheSentenceWhole) {
  const QString text = GetParam().text;
  const QString visible = widgets::VisibleText(text);
  widgets::ErrorBox box(kTitle, {"'", text, kClosing}, nullptr);
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  const QRect area = box.screen()->availableGeometry();
  ASSERT_LE(area.height(), 480) << "the test runs on a small screen";
  EXPECT_TRUE(area.contains(box.frameGeometry()))
      << "box " << box.frameGeometry().width() << " x " << box.frameGeometry().height() << " at "
      << box.frameGeometry().x() << ", " << box.frameGeometry().y();

  const QString shown = box.text();
  ASSERT_TRUE(shown.startsWith("'")) << shown.left(40).toStdString();
  ASSERT_TRUE(shown.endsWith(kClosing + ".")) << shown.right(80).toStdString();
  const QString quoted = shown.mid(1, shown.size() - 1 - kClosing.size() - 1);
  const qsizetype cut = quoted.indexOf(QChar(u'…'));
  ASSERT_GT(cut, 0) << "the text is shortened";
  const QString head = quoted.left(cut);
  const QString tail = quoted.mid(cut + 1);
  EXPECT_FALSE(tail.isEmpty());
  EXPECT_TRUE(visible.startsWith(head));
  EXPECT_TRUE(visible.endsWith(tail));
  EXPECT_LE(std::abs(head.size() - tail.size()), 8) << "as much of the beginning as of the end";
  EXPECT_EQ(box.windowTitle(), kTitle);
  EXPECT_EQ(box.icon(), QMessageBox::Critical);
  EXPECT_EQ(box.buttons().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Texts, LongTextTest, ::testing::ValuesIn(kLongCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Qt's pixmap cache keys the style's pictures by the palette's cache key: a
// widget that holds a copy of the palette with a key of its own makes the
// style draw and keep its pictures once more.
TEST(ErrorBoxPalette, NewBoxesShareTheApplicationPalette) {
  const qint64 application = QApplication::palette().cacheKey();
  for (int n = 0; n < 2; ++n) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Veltrane"), QStringLiteral("Texte."),
                    QMessageBox::Ok);
    box.ensurePolished();
    EXPECT_EQ(box.palette().cacheKey(), application) << "box " << n;
    for (QWidget* child : box.findChildren<QWidget*>()) {
      child->ensurePolished();
      EXPECT_EQ(child->palette().cacheKey(), application)
          << "box " << n << ", " << child->metaObject()->className();
    }
  }
}

TEST(ErrorBoxPalette, IsTheStandardPaletteOfTheStyle) {
  const QPalette standard = QApplication::style()->standardPalette();
  const QPalette palette = QApplication::palette();
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
      const auto r = QPalette::ColorRole(role);
      EXPECT_EQ(palette.color(group, r), standard.color(group, r))
          << "group " << group << ", role " << role;
    }
  }
}

// What the real box showed, closed as soon as it was on the screen.
struct RealBox {
  QRect frame;
  QRect area;
  QString shown;
};

RealBox ShowRealBox(const std::function<void()>& act) {
  widgets::Application().SetErrorBox(nullptr);  // the real box this time
  RealBox seen;
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->windowHandle() || !box->windowHandle()->isExposed()) return;
    seen.frame = box->frameGeometry();
    seen.area = box->screen()->availableGeometry();
    seen.shown = box->text();
    box->accept();
  });
  poll.start();
  act();
  return seen;
}

// The issue as a user meets it: "1,5 " 2000 times pasted into the resistance
// edit and applied with Enter opens the real box, which fits the screen.
class LongPasteTest : public MainWindowTest {};

TEST_F(LongPasteTest, RealBoxFitsTheScreen) {
  const RealBox box = ShowRealBox([this] {
    driver::PasteInto(form->Edit_Valeur_R, Repeated(QStringLiteral("1,5 "), 2000));
    driver::PressEnter(form->Edit_Valeur_R);
  });
  ASSERT_FALSE(box.shown.isEmpty()) << "no box was shown";
  EXPECT_TRUE(box.area.contains(box.frame)) << box.frame.width() << " x " << box.frame.height();
  EXPECT_TRUE(box.shown.startsWith("'1,5 1,5 "));
  EXPECT_TRUE(box.shown.contains(QChar(u'…')));
  EXPECT_TRUE(box.shown.endsWith("1,5 " + kClosing + "."));
}

int Graphemes(const QString& text) {
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  int count = 0;
  while (finder.toNextBoundary() >= 0) ++count;
  return count;
}

// Pastes of random texts in many scripts, and of digits, into the
// resistance edit, applied by Return or by a unit button: the box quotes
// the text's beginning and end, at most kShownGraphemes characters of it,
// and fits the screen; the edit keeps the whole text, and the whole message
// goes to a replacement box.
struct PastedCase {
  const char* name;
  QString text;
  bool byUnit;
};

const PastedCase kPastedCases[] = {
    {"MixedScripts10000ByReturn", texts::MixedScripts(10000), false},
    {"MixedScripts10000ByUnit", texts::MixedScripts(10000), true},
    {"MixedScripts300000ByReturn", texts::MixedScripts(300000), false},
    {"MixedScripts300000ByUnit", texts::MixedScripts(300000), true},
    {"Digits100000ByReturn", texts::Digits(100000), false},
    {"Digits100000ByUnit", texts::Digits(100000), true},
};

class PastedTextTest : public MainWindowTest, public ::testing::WithParamInterface<PastedCase> {
 protected:
  // Pastes the text, then Return, or a click on a unit of R not selected.
  void PasteAndApply() {
    widgets::TEdit* edit = form->Edit_Valeur_R;
    driver::PasteInto(edit, GetParam().text);
    if (!GetParam().byUnit) {
      driver::PressEnter(edit);
      return;
    }
    for (widgets::TRadioButton* unit :
         {form->RadioButton_kiloOhm, form->RadioButton_Ohm, form->RadioButton_MilliOhm}) {
      if (unit->isChecked()) continue;
      driver::ClickIndicator(unit);
      return;
    }
  }
};

TEST_P(PastedTextTest, RealBoxQuotesBothEndsAndFitsTheScreen) {
  const RealBox box = ShowRealBox([this] { PasteAndApply(); });
  ASSERT_FALSE(box.shown.isEmpty()) << "no box was shown";
  EXPECT_TRUE(box.area.contains(box.frame)) << box.frame.width() << " x " << box.frame.height();
  const QString visible = widgets::VisibleText(form->Edit_Valeur_R->text());
  ASSERT_TRUE(box.shown.startsWith("'"));
  ASSERT_TRUE(box.shown.endsWith(kClosing + "."));
  const QString quoted = box.shown.mid(1, box.shown.size() - 1 - kClosing.size() - 1);
  const qsizetype cut = quoted.indexOf(QChar(u'…'));
  ASSERT_GE(cut, 0) << "the text is shortened";
  const QString head = quoted.left(cut);
  const QString tail = quoted.mid(cut + 1);
  EXPECT_TRUE(visible.startsWith(head));
  EXPECT_TRUE(visible.endsWith(tail));
  EXPECT_LE(Graphemes(head) + Graphemes(tail), widgets::ErrorBox::kShownGraphemes);
}

TEST_P(PastedTextTest, EditAndReplacementBoxKeepTheWholeText) {
  PasteAndApply();
  widgets::TEdit* edit = form->Edit_Valeur_R;
  EXPECT_EQ(edit->text(), GetParam().text.left(edit->maxLength()));
  ASSERT_EQ(recorder.errors.size(), 1u);
  EXPECT_EQ(recorder.errors[0].message, driver::NotAFloatMessage(widgets::VisibleText(edit->text())));
}

INSTANTIATE_TEST_SUITE_P(Texts, PastedTextTest, ::testing::ValuesIn(kPastedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A short entry keeps the message as it always was, whatever its scripts.
TEST(ErrorBoxText, ShortMixedScriptsShownWhole) {
  const QString typed = texts::MixedScripts(widgets::ErrorBox::kShownRuns);
  widgets::ErrorBox box(kTitle, {"'", typed, kClosing}, nullptr);
  EXPECT_EQ(box.text(), "'" + widgets::VisibleText(typed) + kClosing + ".");
}

}  // namespace
