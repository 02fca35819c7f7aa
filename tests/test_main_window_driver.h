#pragma once
// Drives the real main window as a user would: clicks near the indicators of
// radio buttons and check boxes, keys typed into the edits, Enter, double
// clicks, clicks on the arrows and in the tracks of the bars.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QStyle>
#include <QTest>
#include <cmath>
#include <memory>
#include <ostream>
#include <vector>

#include "app/form1.h"
#include "model/circuit_state.h"
#include "model/number_text.h"
#include "scope/form_oscillo.h"
#include "support/app_recorder.h"
#include "support/state_values.h"
#include "support/user_input.h"

namespace driver {

using input::BarPart;
using input::PressEnter;
using input::TypeInto;

/// Replaces the whole text of an edit by pasting it.
inline void PasteInto(widgets::TEdit* edit, const QString& text) {
  QApplication::clipboard()->setText(text);
  QTest::mouseClick(edit, Qt::LeftButton);
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

/// Types a text and applies it with Enter.
inline void Apply(widgets::TEdit* edit, const QString& text) {
  TypeInto(edit, text);
  PressEnter(edit);
}

/// Clicks on the round or square indicator at the left of the control.
inline void ClickIndicator(QWidget* control) {
  QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(7, control->height() / 2));
}

inline void ClickButton(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }

/// One click on a part of a bar: the lower arrow (SC_ScrollBarAddLine), the
/// upper arrow (SubLine), the track below (AddPage) or above (SubPage) the
/// thumb.
inline void ClickBar(widgets::TScrollBar* bar, QStyle::SubControl part) {
  QTest::mouseClick(bar, Qt::LeftButton, {}, BarPart(bar, part).center());
}

/// Moves a bar's thumb as a drag does: through the bar's own value.
inline void DragTo(widgets::TScrollBar* bar, int position) { bar->setValue(position); }

using ::AllFinite;
using ::StateValues;

/// The ten read-out fields, in the order they are refreshed.
inline QStringList ReadoutTexts(const app::TForm1& f) {
  return {f.Edit_LsurR->text(),       f.Edit_RC->text(),        f.Edit_Coeff_m->text(),
          f.Edit_Coeff_w0->text(),    f.Edit_Racine_r1->text(), f.Edit_Racine_r2->text(),
          f.Edit_Alpha->text(),       f.Edit_Beta->text(),      f.Edit_Constante_C1->text(),
          f.Edit_Constante_C2->text()};
}

/// True when every read-out field is empty or shows a finite number.
inline bool ReadoutIsFinite(const app::TForm1& f) {
  for (const QString& text : ReadoutTexts(f)) {
    double value = 0;
    if (text.isEmpty()) continue;
    if (!model::TryTextToFloat(text.toStdString(), value) || !std::isfinite(value)) return false;
  }
  return true;
}

/// Puts a text into an edit by pasting it or by typing it.
inline void TypeOrPaste(widgets::TEdit* edit, const QString& text, bool pasted) {
  if (pasted) {
    PasteInto(edit, text);
  } else {
    TypeInto(edit, text);
  }
}

/// A text that is not a number, typed or pasted as the case says.
struct BadText {
  const char* name;
  const char* text;
  bool pasted;
};

inline void PrintTo(const BadText& b, std::ostream* os) { *os << b.name; }

/// The error box's text for a text that is not a number.
inline QString NotAFloatMessage(const QString& text) {
  return "'" + text + QString::fromUtf8("' n'est pas une valeur en virgule flottante correcte.");
}

}  // namespace driver

/// A fresh main window, shown and active, with the boxes and the shell
/// action recorded instead of shown.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<app::TForm1>();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QCoreApplication::processEvents();
  }

  /// Recomputes started since the given count.
  std::uint64_t RecomputesSince(std::uint64_t before) const {
    return form->RecomputeCount() - before;
  }

  AppRecorder recorder;
  std::unique_ptr<app::TForm1> form;
};
