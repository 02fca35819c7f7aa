/*
 * Checks a driven session step by step: TakeBefore copies the circuit state, units, bar positions
 * and edit texts, and after the action CheckAfter compares the windows' controls with the global
 * model::Circuit and scope::Scope and returns the disagreements as text. TakeBefore has to run
 * before each action, because several checks judge what changed and not just what stands. Expected
 * numbers are rebuilt from the controls with a fixed order of divisions and compared bit for bit,
 * without tolerance. Besides the snapshot, a stale unit of R, L or C is remembered across actions,
 * so one checker must follow the whole session.
 */
#pragma once
// The checks of a random session: after every action, everything that must
// hold once an action has run to its end, in both windows and both states.

#include <QLineEdit>
#include <QStringList>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "app/form1.h"
#include "model/circuit_state.h"
#include "model/errors.h"
#include "model/number_text.h"
#include "model/readout.h"
#include "scope/form_oscillo.h"
#include "scope/oscillo_state.h"
#include "support/app_recorder.h"
#include "test_main_window_driver.h"
#include "test_oscillo_fixture.h"
#include "test_session_driver.h"
#include "widgets/track_bar.h"

namespace session {

// Compares representations, not values: 0.0 and -0.0 differ, and a NaN equals a NaN with the same
// bits. There is no tolerance, so an expected value must be computed with the same roundings as
// the stored one.
inline bool Same(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Values of R, L and C from the bar position p and the unit, top to bottom
// in each group, with the divisions in the order the values are defined by.
inline double RFromBar(double p, int unit) {
  // Positions are negative, so the minus sign makes the value positive. Position -4700 gives
  // 0.0047 in unit 0, 4.7 in unit 1 and 4700 in unit 2.
  if (unit == 0) return -(p / 1000000);
  if (unit == 2) return -p;
  return -(p / 1000);
}
inline double LFromBar(double p, int unit) {
  // Position -2500 gives 2.5 here, 0.0025 in unit 1 and 0.0000025 in unit 2. The two divisions in
  // the other units must not be merged into one: each rounds, and a different last bit would fail
  // Same.
  if (unit == 0) return -(p / 1000);
  if (unit == 1) return -((p / 1000) / 1000);
  return -((p / 1000) / 1000000);
}
inline double CFromBar(double p, int unit) {
  // The first division gives the number shown in the edit, the second applies the unit. Position
  // -1000000 gives 1000 and then 1, the upper limit of C; position -1 in unit 2 gives nominally
  // 1e-12, the lower one.
  if (unit == 0) return -((p / 1000) / 1000);
  if (unit == 1) return -((p / 1000) / 1000000);
  return -((p / 1000) / 1000000000);
}

/// A component value: its edit, bar, unit group and stored value.
struct Component {
  const char* name;
  widgets::TEdit* edit;
  widgets::TScrollBar* bar;
  // The index in this array is the unit number passed to fromBar, so the buttons must stand in the
  // order of its branches.
  std::array<widgets::TRadioButton*, 3> units;
  // A pointer to member, so that the same row reads the live model::Circuit at the time of the
  // check.
  double model::CircuitState::*value;
  double (*fromBar)(double p, int unit);
  // Inclusive limits of the stored value. They match the ends of the bar: for R, position -1 in
  // unit 0 gives 1e-6 and position -1000000 in unit 2 gives 1e6.
  double low, high;
  /// After a unit click whose apply failed, the stored value still uses the
  /// unit selected before it, until the next successful apply or bar move.
  int staleUnit = -1;
};

/// A source quantity: its edit and the bound on what it stores.
struct Source {
  const char* name;
  widgets::TEdit* edit;
  widgets::TScrollBar* bar;
  double model::CircuitState::*value;
  double scale;  ///< bar positions per volt or ampere
  // Inclusive limit on the magnitude, so both signs are allowed.
  double bound;
};

/// One column of the circuit choice: what it enables and shows.
struct CircuitColumn {
  widgets::TRadioButton* button;
  // The constructor fills these flags by position, so a new or moved field means changing all
  // three rows there.
  bool L, C, i0, uc0;
  // imageRL, imageRC and imageRLC each govern two pictures, the circuit's Image_ and its
  // Image_Cal_ counterpart.
  bool imageRL, imageRC, imageRLC, resolution, casDeM;
};

inline int SelectedIndex(const std::array<widgets::TRadioButton*, 3>& group) {
  // Stays -1 when no button is checked; callers take a negative result as no valid unit.
  int selected = -1;
  for (int i = 0; i < 3; ++i)
    if (group[std::size_t(i)]->Checked()) selected = selected < 0 ? i : -2;
  return selected;
}

inline bool ShowsNonFinite(const QString& text) {
  // The search is for a substring and minds the case, so "-inf" and "nan(ind)" are both caught.
  for (const char* word : {"inf", "nan", "INF", "NAN"})
    if (text.contains(QLatin1String(word))) return true;
  return false;
}

inline std::string Quoted(const QString& text) {
  // The quotes keep an empty text or a trailing space visible in a problem report.
  std::string quoted(1, '\'');
  quoted += text.toStdString();
  quoted += '\'';
  return quoted;
}

/// Takes a picture of the state before each action and checks, after it,
/// everything that must hold once an action has run to its end.
class SessionChecker {
 public:
  // The tables keep raw pointers to the form's widgets, so the form must outlive the checker, and
  // form.Oscillo must already exist because it is dereferenced here.
  explicit SessionChecker(app::TForm1& form)
      : f_(form),
        o_(*form.Oscillo),
        components_{{
            {"R",
             f_.Edit_Valeur_R,
             f_.ScrollBar_R,
             {f_.RadioButton_MilliOhm, f_.RadioButton_Ohm, f_.RadioButton_kiloOhm},
             &model::CircuitState::Valeur_R,
             RFromBar,
             1e-6,
             1e6},
            {"L",
             f_.Edit_Valeur_L,
             f_.ScrollBar_L,
             {f_.RadioButton_Henry, f_.RadioButton_MilliHenry, f_.RadioButton_MicroHenry},
             &model::CircuitState::Valeur_L,
             LFromBar,
             1e-9,
             1000},
            {"C",
             f_.Edit_Valeur_C,
             f_.ScrollBar_C,
             {f_.RadioButton_MilliFarad, f_.RadioButton_MicroFarad, f_.RadioButton_NanoFarad},
             &model::CircuitState::Valeur_C,
             CFromBar,
             1e-12,
             1},
        }},
        sources_{{
            {"E", f_.Edit_Valeur_E, f_.ScrollBar_E, &model::CircuitState::Valeur_E, 10, 1e6},
            {"i0", f_.Edit_Valeur_i0, f_.ScrollBar_i0, &model::CircuitState::Valeur_i0, 100, 1e5},
            {"uc0", f_.Edit_Valeur_uc0, f_.ScrollBar_uc0, &model::CircuitState::Valeur_uc0, 10,
             1e6},
        }},
        columns_{{
            {f_.RadioButton_RL, true, false, true, false, true, false, false, true, false},
            {f_.RadioButton_RC, false, true, false, true, false, true, false, true, false},
            {f_.RadioButton_RLC, true, true, false, true, false, false, true, false, true},
        }} {}

  void TakeBefore() {
    before_.circuit = model::Circuit;
    for (std::size_t q = 0; q < 3; ++q) {
      before_.unit[q] = SelectedIndex(components_[q].units);
      before_.position[q] = components_[q].bar->Position();
      // Saved because a unit click applies this text, and a successful apply may have rewritten
      // the edit by the time AppliedBy looks. The sources have no units, so their texts are not
      // needed.
      before_.text[q] = components_[q].edit->text();
    }
    for (std::size_t q = 0; q < 3; ++q) before_.sourcePosition[q] = sources_[q].bar->Position();
  }

  /// Every problem found after the action, empty when all holds.
  std::vector<std::string> CheckAfter(const session::Performed& done, const AppRecorder& boxes) {
    problems_.clear();
    // Goes first because it sets lastApply_ and applyFailed_. CheckComponents and CheckSources
    // read both, and would otherwise judge this action by the apply of the one before.
    CheckErrorBoxes(done, boxes);
    CheckBars();
    CheckComponents();
    CheckSources();
    CheckCircuitChoice();
    CheckFinite();
    CheckCoefficients();
    CheckTimeBase();
    CheckAmplitude();
    CheckProbeAndTracking();
    return problems_;
  }

 private:
  struct Snapshot {
    model::CircuitState circuit;
    // Same index as components_; an entry is negative when no single unit was selected.
    std::array<int, 3> unit{};
    std::array<int, 3> position{};
    std::array<QString, 3> text;
    std::array<int, 3> sourcePosition{};
  };

  /// The apply an action ran, if any: which edit, with which text.
  struct Apply {
    // Points into components_, as source does into sources_, so later checks recognise their row
    // by address. Both are null when the action applied nothing.
    const Component* component = nullptr;
    const Source* source = nullptr;
    QString text;
    // Set when the apply came from a change of unit, the case in which a failure leaves the stored
    // value in the old unit.
    bool byUnit = false;
  };

  void Problem(const std::string& what) { problems_.push_back(what); }

  Apply AppliedBy(const session::Performed& done) const {
    Apply apply;
    // An apply reported by the driver takes precedence; failing that, a selected unit that differs
    // from the snapshot counts as one. Clicking the unit already selected changes nothing and
    // gives no apply.
    for (std::size_t q = 0; q < 3; ++q) {
      if (done.applied && done.target == components_[q].edit) {
        apply.component = &components_[q];
        apply.text = done.appliedText;
      } else if (done.applied && done.target == sources_[q].edit) {
        apply.source = &sources_[q];
        apply.text = done.appliedText;
      } else if (SelectedIndex(components_[q].units) != before_.unit[q]) {
        // A new unit re-applies the edit's text as it stood.
        apply.component = &components_[q];
        apply.text = before_.text[q];
        apply.byUnit = true;
      }
    }
    return apply;
  }

  /// The error box an action shows: exactly one, with the conversion
  /// message, when it applied a text that is not a number; none otherwise.
  void CheckErrorBoxes(const session::Performed& done, const AppRecorder& boxes) {
    // These three limits hold whatever the action was. Whether a single error box is justified is
    // settled further down.
    if (boxes.errors.size() > 1) Problem(std::to_string(boxes.errors.size()) + " error boxes");
    if (boxes.messages.size() > 1)
      Problem(std::to_string(boxes.messages.size()) + " message boxes");
    if (boxes.opened.size() > 1) Problem(std::to_string(boxes.opened.size()) + " shell opens");
    const Apply apply = AppliedBy(done);
    lastApply_ = apply;
    // The failure is predicted from the text and not from the boxes, so a missing box is noticed
    // as well as a needless one.
    applyFailed_ = (apply.component || apply.source) && IsBadEntry(apply.text);
    if (!applyFailed_) {
      for (const auto& error : boxes.errors)
        Problem("unexpected error box: " + error.message.toStdString());
      return;
    }
    // The text is inserted exactly as applied, so the comparison covers its spaces and its case
    // too.
    const QString expected =
        QStringLiteral("'%1' n'est pas une valeur en virgule flottante correcte.").arg(apply.text);
    // The count is tested first, which keeps errors[0] from being read when the list is empty.
    if (boxes.errors.size() != 1 || boxes.errors[0].message != expected)
      Problem("applying " + Quoted(apply.text) + " should show one box: " + expected.toStdString());
    // applyFailed_ implies that one of the two pointers is set, so source can be dereferenced when
    // component is null.
    const widgets::TEdit* edit = apply.component ? apply.component->edit : apply.source->edit;
    if (edit->text() != apply.text) Problem("the edit lost the faulty text " + Quoted(apply.text));
    if (driver::StateValues(model::Circuit) != driver::StateValues(before_.circuit))
      Problem("a failed apply of " + Quoted(apply.text) + " changed the circuit state");
    // A failed apply may move none of the six bars, not just spare the one beside the faulty edit.
    for (std::size_t q = 0; q < 3; ++q) {
      if (components_[q].bar->Position() != before_.position[q])
        Problem(std::string("a failed apply moved ScrollBar_") + components_[q].name);
      if (sources_[q].bar->Position() != before_.sourcePosition[q])
        Problem(std::string("a failed apply moved ScrollBar_") + sources_[q].name);
    }
  }

  /// R, L and C: the value the bar and the selected unit give, within range.
  void CheckComponents() {
    for (std::size_t q = 0; q < 3; ++q) {
      // Not const, because staleUnit is updated below and carried to the next action.
      Component& c = components_[q];
      const int unit = SelectedIndex(c.units);
      const int p = c.bar->Position();
      const double v = model::Circuit.*c.value;
      if (unit < 0) {
        Problem(std::string("not exactly one unit selected for ") + c.name);
        // Without a valid unit fromBar has nothing to compute, so the other checks of this
        // component are skipped.
        continue;
      }
      // Zero is excluded, which keeps R, L and C strictly positive.
      if (p < -1000000 || p > -1)
        Problem(std::string("ScrollBar_") + c.name + " at " + std::to_string(p));
      // With R at position -4700 in unit 1, the value is 4.7. If a faulty text stands in the edit
      // and unit 2 is clicked, the button changes but the value stays 4.7 instead of 4700, so unit
      // 1 is remembered. A second failed click keeps the first stale unit, since the value still
      // dates from it.
      if (applyFailed_ && lastApply_.byUnit && lastApply_.component == &c && c.staleUnit < 0)
        c.staleUnit = before_.unit[q];
      // A moved bar or a successful apply of this component recomputes the value, after which a
      // stale unit no longer excuses a mismatch.
      const bool recomputedHere =
          p != before_.position[q] || (lastApply_.component == &c && !applyFailed_);
      if (Same(v, c.fromBar(p, unit))) {
        // Agreement with the selected unit ends the stale period, also when a failed click merely
        // goes back to the old unit.
        c.staleUnit = -1;
      } else if (c.staleUnit < 0 || recomputedHere || !Same(v, c.fromBar(p, c.staleUnit))) {
        // The sign of staleUnit is tested before fromBar is called with it, so a negative number
        // is never taken for a unit.
        std::ostringstream out;
        // Seventeen significant digits tell any two different doubles apart, which a mismatch in
        // the last bit needs.
        out.precision(17);
        out << c.name << " = " << v << ", but position " << p << " in unit " << unit << " gives "
            << c.fromBar(p, unit);
        Problem(out.str());
      }
      // Written as a negation so that a NaN, for which both comparisons are false, is reported.
      if (!(v >= c.low && v <= c.high)) {
        std::ostringstream out;
        out << c.name << " = " << v << " out of [" << c.low << ", " << c.high << "]";
        Problem(out.str());
      }
      // The edit is a view of the position, rewritten whenever it moves.
      const QString mantissa = QString::fromStdString(model::FloatToText(double(-p) / 1000));
      // Position -4700 asks for the text of 4.7 in any unit. The text is judged only after a move:
      // 4.70 typed with the bar already at -4700 passes.
      if (p != before_.position[q] && c.edit->text() != mantissa)
        Problem(c.edit->objectName().toStdString() + " shows " + Quoted(c.edit->text()) +
                " with the bar at " + std::to_string(p));
    }
  }

  /// E, i0 and uc0: what the bar or the applied text gives, within bounds.
  void CheckSources() {
    for (std::size_t q = 0; q < 3; ++q) {
      const Source& s = sources_[q];
      const double v = model::Circuit.*s.value;
      // Doubles as the failure flag: it stays empty when all holds, and two faults of one source
      // end up in a single problem.
      std::ostringstream out;
      out.precision(17);
      // The negated comparison also catches a NaN.
      if (!(std::fabs(v) <= s.bound)) out << s.name << " = " << v << " beyond " << s.bound;
      const int p = s.bar->Position();
      double shown = 0;
      // After an apply the edit decides, not the bar, because a typed value can be finer than a
      // bar step: 12.34 has no position at 10 positions per volt.
      if (lastApply_.source == &s && !applyFailed_) {
        // Stored as the edit's text then stands (the bound when beyond it).
        if (!model::TryTextToFloat(s.edit->text().toStdString(), shown) || !Same(v, shown))
          out << s.name << " = " << v << " after an apply, the edit shows "
              << Quoted(s.edit->text());
      } else if (p != before_.sourcePosition[q]) {
        // Position -125 gives 12.5 at scale 10 and 1.25 at scale 100. The integer is negated
        // before the conversion, so position 0 gives 0.0; negating the double would give -0.0,
        // which Same tells apart.
        const double fromBar = double(-p) / s.scale;
        if (!Same(v, fromBar) ||
            s.edit->text() != QString::fromStdString(model::FloatToText(fromBar)))
          out << s.name << " = " << v << ", the edit shows " << Quoted(s.edit->text())
              << ", with the bar at " << p;
      }
      if (!out.str().empty()) Problem(out.str());
    }
  }

  /// Every bar shows its position: Qt's value and thumb agree with it.
  void CheckBars() {
    for (QAbstractSlider* w : f_.findChildren<QAbstractSlider*>()) {
      int position = 0;
      if (auto* bar = dynamic_cast<widgets::TScrollBar*>(w)) {
        position = bar->Position();
      } else if (auto* track = dynamic_cast<widgets::TTrackBar*>(w)) {
        position = track->Position();
      } else {
        // Sliders of other classes offer no Position to compare with.
        continue;
      }
      // Qt keeps the thumb's position apart from the value during a drag, so both are compared,
      // and the slider must have been released by the end of the action.
      Expect(w->value() == position && w->sliderPosition() == position && !w->isSliderDown(),
             w->objectName().toStdString() + " shows " + std::to_string(w->value()) + " (thumb " +
                 std::to_string(w->sliderPosition()) + ") at position " + std::to_string(position));
    }
  }

  // The caller builds the text before the call even when the condition holds, so the expression
  // for it must be valid in both cases.
  void Expect(bool holds, const std::string& what) {
    if (!holds) Problem(what);
  }

  /// One circuit selected, and the controls and pictures of its column.
  void CheckCircuitChoice() {
    const CircuitColumn* column = nullptr;
    int selected = 0;
    for (const CircuitColumn& c : columns_) {
      if (c.button->Checked()) {
        column = &c;
        ++selected;
      }
    }
    // Also guards the dereference below: column is still null when no button is checked.
    if (selected != 1) {
      Problem(std::to_string(selected) + " circuit buttons selected");
      return;
    }
    const std::string circuit = column->button->objectName().toStdString();
    // isEnabled is false as well when a parent is disabled, so a disabled group shows up here too.
    const auto enabled = [&](QWidget* w, bool expected) {
      Expect(w->isEnabled() == expected, w->objectName().toStdString() +
                                             (expected ? " disabled" : " enabled") + " with " +
                                             circuit);
    };
    // isHidden tells whether the widget itself was hidden; isVisible would also be false while its
    // window is not shown.
    const auto shown = [&](QWidget* w, bool expected) {
      Expect(w->isHidden() != expected, w->objectName().toStdString() +
                                            (expected ? " hidden" : " shown") + " with " + circuit);
    };
    enabled(f_.Edit_Valeur_L, column->L);
    enabled(f_.ScrollBar_L, column->L);
    enabled(f_.Edit_Valeur_C, column->C);
    enabled(f_.ScrollBar_C, column->C);
    enabled(f_.Edit_Valeur_i0, column->i0);
    enabled(f_.ScrollBar_i0, column->i0);
    enabled(f_.Edit_Valeur_uc0, column->uc0);
    enabled(f_.ScrollBar_uc0, column->uc0);
    shown(f_.Image_RL, column->imageRL);
    shown(f_.Image_Cal_RL, column->imageRL);
    shown(f_.Image_RC, column->imageRC);
    shown(f_.Image_Cal_RC, column->imageRC);
    shown(f_.Image_RLC, column->imageRLC);
    shown(f_.Image_Cal_RLC, column->imageRLC);
    shown(f_.Image_resolution, column->resolution);
    shown(f_.Image_RLC_Cas_de_m, column->casDeM);
    // These stay enabled with all three circuits, even where the quantity plays no part: the unit
    // buttons of L remain usable with RC while its edit and bar are disabled.
    for (QWidget* w :
         std::initializer_list<QWidget*>{f_.Edit_Valeur_R,          f_.ScrollBar_R,
                                         f_.RadioButton_MilliOhm,   f_.RadioButton_Ohm,
                                         f_.RadioButton_kiloOhm,    f_.RadioButton_Henry,
                                         f_.RadioButton_MilliHenry, f_.RadioButton_MicroHenry,
                                         f_.RadioButton_MilliFarad, f_.RadioButton_MicroFarad,
                                         f_.RadioButton_NanoFarad,  f_.CheckBox_Speed_R,
                                         f_.CheckBox_Speed_L,       f_.CheckBox_Speed_C,
                                         f_.Edit_Valeur_E,          f_.ScrollBar_E,
                                         f_.Button_Init_Ea50V,      f_.Button_Init_Ea10V,
                                         f_.Button_Init_Ea0V,       f_.Button_Init_i0aZero,
                                         f_.Button_Init_uc0aZero,   f_.RadioButton_RL,
                                         f_.RadioButton_RC,         f_.RadioButton_RLC})
      enabled(w, true);
  }

  /// No infinity or NaN in either state, in any field or in the legends.
  void CheckFinite() {
    Expect(driver::AllFinite(model::Circuit), "a circuit value is not finite");
    const auto& s = scope::Scope;
    for (double v :
         {s.Echelle_Verticale, s.Echelle_Verticale_Calibre, s.Duree_Ecran, s.Duree_Ecran_Calibre,
          s.Gain_Sonde, s.Vernier_Tension, s.Tracking_Temps, s.Tracking_Tension})
      Expect(std::isfinite(v), "an oscilloscope value is not finite");
    for (const QLineEdit* edit : f_.findChildren<QLineEdit*>())
      Expect(!ShowsNonFinite(edit->text()),
             edit->objectName().toStdString() + " shows " + Quoted(edit->text()));
    for (const QString* legend : {&s.Texte_TempsDiv, &s.Texte_TempsDiv_Calibre, &s.Texte_VoltsDiv,
                                  &s.Texte_VoltsDiv_Calibre, &s.Texte_Tracking})
      Expect(!ShowsNonFinite(*legend), "a legend shows " + Quoted(*legend));
  }

  /// Once anything has been recomputed, the coefficients are those a fresh
  /// computation gives from the inputs, bit for bit, and so is the read-out.
  void CheckCoefficients() {
    // Before the first recomputation the coefficients need not match the inputs, so there is
    // nothing to compare.
    if (f_.RecomputeCount() == 0) return;
    // A copy, so that the check leaves the live state as it found it.
    model::CircuitState fresh = model::Circuit;
    try {
      model::RecomputeCoefficients(fresh);
    } catch (const model::Error& e) {
      Problem(std::string("a fresh computation fails: ") + e.what());
      return;
    }
    const std::vector<double> now = driver::StateValues(model::Circuit);
    const std::vector<double> expected = driver::StateValues(fresh);
    // Both vectors come from the same function, so an index names the same value in each.
    for (std::size_t i = 0; i < now.size(); ++i) {
      if (!Same(now[i], expected[i])) {
        std::ostringstream out;
        out.precision(17);
        out << "circuit value #" << i << " is " << now[i] << ", a fresh computation gives "
            << expected[i];
        Problem(out.str());
      }
    }
    // Computed from the fresh copy, so the texts are judged independently of the live
    // coefficients.
    const model::ReadoutTexts t = model::ComputeReadout(fresh);
    const QStringList shown = driver::ReadoutTexts(f_);
    // The order must match that of driver::ReadoutTexts, since the fields are paired by index
    // alone, and that list must hold at least ten texts.
    const std::array<std::string, 10> wanted = {t.LsurR, t.RC,    t.m,    t.w0, t.r1,
                                                t.r2,    t.alpha, t.beta, t.C1, t.C2};
    for (int i = 0; i < 10; ++i)
      Expect(shown[i].toStdString() == wanted[std::size_t(i)],
             "read-out field #" + std::to_string(i) + " shows " + Quoted(shown[i]) + ", not '" +
                 wanted[std::size_t(i)] + "'");
  }

  void CheckTimeBase() {
    const auto& s = scope::Scope;
    // Holds with the vernier moved too: its effect is looked for in the legend below, not in a
    // difference between the two spans.
    Expect(Same(s.Duree_Ecran, s.Duree_Ecran_Calibre), "Duree_Ecran differs from its calibre");
    Expect(s.Decalage_Horizontal == o_.ScrollBar_PosiHori->Position(),
           "Decalage_Horizontal differs from ScrollBar_PosiHori");
    Expect(o_.ScrollBar_PosiHori->isEnabled() == o_.CheckBox_PosiHori->Checked(),
           "ScrollBar_PosiHori enabled while CheckBox_PosiHori unchecked, or the reverse");
    const QString free = QStringLiteral("Free_s/Div");
    Expect(s.Texte_TempsDiv == s.Texte_TempsDiv_Calibre || s.Texte_TempsDiv == free,
           "time legend " + Quoted(s.Texte_TempsDiv));
    // The rule runs one way: a vernier away from 100 requires the free legend, but the free legend
    // is also accepted with the vernier at 100.
    if (o_.ScrollBarVernierTemps->Position() != 100)
      Expect(s.Texte_TempsDiv == free, "time vernier moved but legend " + Quoted(s.Texte_TempsDiv));
    // Stays false both when the legend is in no row and when its row gives another span, so one
    // check covers the two.
    bool known = false;
    for (const auto& row : oscillo_test::kTimeButtons)
      if (s.Texte_TempsDiv_Calibre == QString::fromUtf8(row.legend))
        known = Same(s.Duree_Ecran_Calibre, row.duration);
    Expect(known, "calibrated time legend " + Quoted(s.Texte_TempsDiv_Calibre) +
                      " does not match the calibrated span");
  }

  void CheckAmplitude() {
    const auto& s = scope::Scope;
    Expect(Same(s.Echelle_Verticale, s.Echelle_Verticale_Calibre),
           "Echelle_Verticale differs from its calibre");
    // Position 100 stands for a factor of 1, position 125 for 1.25. The division has to match the
    // stored value's rounding to the last bit.
    Expect(Same(s.Vernier_Tension, o_.ScrollBarVernierTension->Position() / 100.0),
           "Vernier_Tension differs from ScrollBarVernierTension / 100");
    // Position 250 is the zero of the vertical shift; position 300 gives 50.
    Expect(s.Decalage_Vertical == o_.ScrollBar_PosiVertic->Position() - 250,
           "Decalage_Vertical differs from ScrollBar_PosiVertic - 250");
    const QString free = QStringLiteral("Free_V/Div");
    Expect(s.Texte_VoltsDiv == s.Texte_VoltsDiv_Calibre || s.Texte_VoltsDiv == free,
           "volts legend " + Quoted(s.Texte_VoltsDiv));
    if (o_.ScrollBarVernierTension->Position() != 100)
      Expect(s.Texte_VoltsDiv == free,
             "volts vernier moved but legend " + Quoted(s.Texte_VoltsDiv));
    bool known = false;
    // The scale is in pixels per volt, the height spread over eight divisions: a height of 321 at
    // 2 V per division gives 321 / 16 = 20.0625.
    for (const auto& row : oscillo_test::kVoltsButtons)
      if (s.Texte_VoltsDiv_Calibre == QString::fromUtf8(row.legend))
        known =
            Same(s.Echelle_Verticale_Calibre, o_.PaintBox1->height() / (8 * row.voltsPerDivision));
    Expect(known, "calibrated volts legend " + Quoted(s.Texte_VoltsDiv_Calibre) +
                      " does not match the calibrated scale");
  }

  void CheckProbeAndTracking() {
    // The gains are small whole numbers, which a double holds exactly, so a plain == is enough
    // below.
    const std::array<std::pair<widgets::TRadioButton*, double>, 6> probes{
        {{o_.RadButSondeCour_x1, 1},
         {o_.RadButSondeCour_x10, 10},
         {o_.RadButSondeCour_x20, 20},
         {o_.RadButSondeCour_x30, 30},
         {o_.RadButSondeCour_x50, 50},
         {o_.RadButSondeCour_x100, 100}}};
    int selected = 0;
    for (const auto& [button, gain] : probes) {
      if (!button->Checked()) continue;
      ++selected;
      Expect(scope::Scope.Gain_Sonde == gain, "Gain_Sonde " +
                                                  std::to_string(scope::Scope.Gain_Sonde) +
                                                  " with " + button->objectName().toStdString());
    }
    Expect(selected == 1, std::to_string(selected) + " probe buttons selected");

    const bool on = o_.CheckBox_On->Checked();
    bool anyChannel = false;
    for (const widgets::TCheckBox* box : o_.ChannelBoxes())
      anyChannel = anyChannel || box->Checked();
    // One way only: channels may be checked with tracking off, but tracking needs at least one of
    // them.
    Expect(!on || anyChannel, "tracking on with no channel checked");
    int followed = 0;
    for (widgets::TRadioButton* r :
         {o_.RadioButton_RI, o_.RadioButton_LI, o_.RadioButton_Uc, o_.RadioButton_I}) {
      Expect(r->isEnabled() == on,
             r->objectName().toStdString() +
                 (on ? " disabled with tracking on" : " enabled with tracking off"));
      // Counted whether or not tracking is on, so one curve must stay selected even while the four
      // buttons are disabled.
      followed += r->Checked() ? 1 : 0;
    }
    Expect(o_.ScrollBar_Tracking->isEnabled() == on,
           on ? "ScrollBar_Tracking disabled with tracking on"
              : "ScrollBar_Tracking enabled with tracking off");
    Expect(followed == 1, std::to_string(followed) + " tracked curves selected");
  }

  // Must stay declared before the tables, whose initialisers read the widgets through it; members
  // are initialised in the order of declaration.
  app::TForm1& f_;
  scope::TFormOscillo& o_;
  std::array<Component, 3> components_;
  std::array<Source, 3> sources_;
  std::array<CircuitColumn, 3> columns_;
  Snapshot before_;
  // Rewritten by each CheckAfter, together with applyFailed_, so neither carries over to the next
  // action.
  Apply lastApply_;
  bool applyFailed_ = false;
  std::vector<std::string> problems_;
};

}  // namespace session
