// What each action of the screen's tools says once it is done, through the
// program's one notice, and what one applied value sends a screen reader of
// the read-out fields (only those whose text changes).
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QSet>
#include <QTest>
#include <functional>

#include "app/teaching_actions.h"
#include "scope/form_oscillo.h"
#include "scope/teaching/screen_tools.h"
#include "support/qt_accessibility_events.h"
#include "support/spoken_notices.h"
#include "test_main_window_driver.h"
#include "widgets/announcements.h"

namespace {

class SpokenActions : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    teaching = form->findChild<app::TeachingActions*>();
    ASSERT_NE(teaching, nullptr);
    widgets::SetAccessibilityObserver([this](QObject* control, QAccessible::Event event) {
      if (event == QAccessible::ObjectShow)
        notices << QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
    });
  }
  void TearDown() override {
    if (teaching->projectorView->isChecked()) teaching->projectorView->setChecked(false);
    widgets::SetAccessibilityObserver({});
    MainWindowTest::TearDown();
  }
  /// The notices spoken once the events of an action have run.
  QStringList NoticesOf(const std::function<void()>& action) {
    return NoticesDuring(notices, action);
  }
  void PressOnScreen(Qt::Key key) {
    form->Oscillo->PaintBox1->setFocus();
    QTest::keyClick(form->Oscillo->PaintBox1, key);
  }

  app::TeachingActions* teaching = nullptr;
  QStringList notices;
};

TEST_F(SpokenActions, EachActionSaysItsResultOnce) {
  // Start: RC, R = 100 Ω, L = 100 mH, C = 100 µF, E = 50 V.
  struct Step {
    const char* name;
    std::function<void()> action;
    const char* said;  ///< the whole notice, or its start when it ends in "…"
  };
  const Step steps[] = {
      {"first reference", [&] { teaching->keepReference->trigger(); },
       "Courbe mémorisée : référence 1 sur 3, RC, R = 100 Ω, C = 100 µF"},
      {"second reference, R changed",
       [&] {
         driver::Apply(form->Edit_Valeur_R, QStringLiteral("220"));
         QCoreApplication::processEvents();
         notices.clear();
         teaching->keepReference->trigger();
       },
       "Courbe mémorisée : référence 2 sur 3, R = 220 Ω"},
      {"references cleared", [&] { teaching->clearReferences->trigger(); }, "Références effacées"},
      {"nothing to clear", [&] { teaching->clearReferences->trigger(); },
       "Aucune référence à effacer"},
      // τ = 22 ms: 4 τ fit in ten divisions of 10 ms; 0 to 50 V in seven of 10 V.
      {"framing", [&] { teaching->frame->trigger(); },
       "Cadré : 10ms par division, 10V par division"},
      {"framing again", [&] { teaching->frame->trigger(); },
       "Déjà cadré : 10ms par division, 10V par division"},
      {"aid on", [&] { teaching->aidItems[0]->setChecked(true); },
       "Aide affichée : Repère 0 V et valeur finale"},
      {"aid off", [&] { teaching->aidItems[0]->setChecked(false); },
       "Aide masquée : Repère 0 V et valeur finale"},
      {"projector view entered", [&] { teaching->projectorView->setChecked(true); },
       "Vue projecteur affichée"},
      {"projector view left", [&] { teaching->projectorView->setChecked(false); },
       "Vue projecteur fermée"},
      {"cursor A chosen while active",
       [&] {
         form->Oscillo->Tools->SetCursorsOn(true);
         QCoreApplication::processEvents();
         notices.clear();
         PressOnScreen(Qt::Key_A);
       },
       "Curseur A actif : tA = …"},
      {"cursor B chosen", [&] { PressOnScreen(Qt::Key_B); }, "Curseur B actif : tB = …"},
      {"cursor B chosen again", [&] { PressOnScreen(Qt::Key_B); }, "Curseur B actif : tB = …"},
      // m = R/2 √(C/L) = 10/2 × √(1e-3) = 0.158.
      {"RLC, lightly damped",
       [&] {
         driver::Apply(form->Edit_Valeur_R, QStringLiteral("10"));
         QCoreApplication::processEvents();
         notices.clear();
         driver::ClickIndicator(form->RadioButton_RLC);
       },
       "Circuit RLC, régime pseudo-périodique, m = 0,158. Images affichées : …"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    const QStringList said = NoticesOf(step.action);
    ASSERT_EQ(said.size(), 1) << said.join(QStringLiteral(" | ")).toStdString();
    QString expected = QString::fromUtf8(step.said);
    if (expected.endsWith(QChar(0x2026))) {
      expected.chop(1);
      EXPECT_TRUE(said[0].startsWith(expected)) << said[0].toStdString();
    } else {
      EXPECT_EQ(said[0], expected);
    }
  }
}

TEST_F(SpokenActions, TheOldestReferenceLeavingTheFourthIsThirdOfThree) {
  for (const char* r : {"100", "220", "470"}) {
    driver::Apply(form->Edit_Valeur_R, QString::fromLatin1(r));
    teaching->keepReference->trigger();
  }
  driver::Apply(form->Edit_Valeur_R, QStringLiteral("1000"));
  EXPECT_EQ(NoticesOf([&] { teaching->keepReference->trigger(); }),
            QStringList{QStringLiteral("Courbe mémorisée : référence 3 sur 3, R = 1 kΩ")});
}

TEST_F(SpokenActions, OneAppliedValueWritesOnlyTheFieldsWhoseTextChanges) {
  const QStringList before = driver::ReadoutTexts(*form);
  driver::TypeInto(form->Edit_Valeur_R, QStringLiteral("220"));
  QList<QObject*> written;
  QList<qsizetype> noticeAfter;  // how many text changes went before each notice
  {
    qt_events::Recorder events([&](QAccessibleEvent* event) {
      const QAccessible::Event type = event->type();
      if (type == QAccessible::TextInserted || type == QAccessible::TextRemoved ||
          type == QAccessible::TextUpdated)
        written << event->object();
      if (type == QAccessible::ObjectShow && event->object()->objectName() == "spokenNotice")
        noticeAfter << written.size();
    });
    const std::uint64_t recomputes = form->RecomputeCount();
    driver::PressEnter(form->Edit_Valeur_R);
    // The bar's handler and the edit's own each recompute.
    EXPECT_EQ(RecomputesSince(recomputes), 2u);
  }
  const QStringList after = driver::ReadoutTexts(*form);
  const QList<widgets::TEdit*> fields = {
      form->Edit_LsurR,        form->Edit_RC,          form->Edit_Coeff_m, form->Edit_Coeff_w0,
      form->Edit_Racine_r1,    form->Edit_Racine_r2,   form->Edit_Alpha,   form->Edit_Beta,
      form->Edit_Constante_C1, form->Edit_Constante_C2};
  QList<QObject*> changed;
  for (qsizetype i = 0; i < fields.size(); ++i)
    if (before[i] != after[i]) changed << fields[i];
  ASSERT_FALSE(changed.isEmpty());
  // Each changed field once, and the typed edit once as it forgets its
  // undo steps. (Before: every field at each recompute, and the edit again
  // from its bar, 2 + 2 × 10 = 22.)
  QList<QObject*> readouts;
  int edit = 0;
  for (QObject* object : written) {
    if (object == form->Edit_Valeur_R)
      ++edit;
    else
      readouts << object;
  }
  EXPECT_EQ(readouts, changed);
  EXPECT_LE(edit, 1);
  // The results are told once, ahead of the read-out's changes, which the
  // screen reader would otherwise go through first.
  ASSERT_EQ(noticeAfter.size(), 1);
  EXPECT_LE(noticeAfter[0], edit);
}

TEST_F(SpokenActions, AValueBarsStepIsHeardOnceInTheUnit) {
  form->ScrollBar_R->setFocus();
  // Up on a value bar raises the value: 100 Ω becomes 100,001 Ω.
  const QStringList said = NoticesOf([&] { QTest::keyClick(form->ScrollBar_R, Qt::Key_Up); });
  ASSERT_EQ(said.size(), 1) << said.join(QStringLiteral(" | ")).toStdString();
  EXPECT_TRUE(said[0].startsWith(QStringLiteral("R = 100,001 Ω. Constante RC : ")))
      << said[0].toStdString();
}

TEST_F(SpokenActions, AReadOnlyFieldReachedByTabTellsNoSelection) {
  // Its value would be heard twice, as selected and with its name.
  form->Edit_Racine_r1->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(form->Edit_Racine_r1->hasSelectedText());
  QAccessibleTextInterface* readOnly =
      QAccessible::queryAccessibleInterface(form->Edit_Racine_r1)->textInterface();
  EXPECT_EQ(readOnly->selectionCount(), 0);
  // An editable field tells its selection: typing replaces it.
  form->Edit_Valeur_R->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(form->Edit_Valeur_R->hasSelectedText());
  EXPECT_EQ(
      QAccessible::queryAccessibleInterface(form->Edit_Valeur_R)->textInterface()->selectionCount(),
      1);
}

}  // namespace
