/*
 * Copies the controls of both windows into an Exercise and puts an Exercise back on them. Tables
 * of member pointers pair the main form's controls and the tracking buttons with their file names,
 * so that reading and applying walk the same lists. Applying works through the controls and their
 * handlers, which update the shared model::Circuit and scope::Scope; a Corrections object passed
 * from step to step gathers a French line for each value that was replaced. The order matters:
 * circuit, components and sources come before the oscilloscope, then everything is computed, and
 * the edits' texts are restored last.
 */
#include "app/exercise_state.h"

#include <QAction>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/capture_actions.h"
#include "app/form1.h"
#include "app/measures_window.h"
#include "app/screen_actions.h"
#include "app/teaching_actions.h"
#include "model/circuit_state.h"
#include "model/errors.h"
#include "model/number_text.h"
#include "scope/form_oscillo.h"
#include "scope/oscillo_state.h"
#include "scope/probe_steps.h"
#include "scope/teaching/screen_capture.h"
#include "scope/teaching/screen_tools.h"
#include "scope/time_base_steps.h"
#include "scope/volts_steps.h"

namespace app {

namespace {

const QString kFreeTime = QStringLiteral("Free_s/Div");
const QString kFreeVolts = QStringLiteral("Free_V/Div");
// The vernier position that can go with either legend, calibrated or free, which is why the file
// keeps a separate flag for it.
constexpr int kVernierCalibrated = 100;

/// One quantity's unit buttons, with their names in the file; the first is
/// the one of the start.
struct UnitButtons {
  // Parallel to names: the index Corrections::Choice returns for a unit's name selects the button
  // here, and an unknown name gives index 0.
  std::array<widgets::TRadioButton * TForm1::*, 3> buttons;
  std::array<const char*, 3> names;
  widgets::TScrollBar* TForm1::*bar;
  widgets::TEdit* TForm1::*edit;
  widgets::TCheckBox* TForm1::*fast;
  const char* symbol;
};

// In the order of Exercise::components (R, L, C), since both directions use one index for the two
// arrays.
const std::array<UnitButtons, 3> kComponents{{
    {{&TForm1::RadioButton_Ohm, &TForm1::RadioButton_MilliOhm, &TForm1::RadioButton_kiloOhm},
     {"Ω", "mΩ", "kΩ"},
     &TForm1::ScrollBar_R,
     &TForm1::Edit_Valeur_R,
     &TForm1::CheckBox_Speed_R,
     "R"},
    {{&TForm1::RadioButton_MilliHenry, &TForm1::RadioButton_Henry, &TForm1::RadioButton_MicroHenry},
     {"mH", "H", "µH"},
     &TForm1::ScrollBar_L,
     &TForm1::Edit_Valeur_L,
     &TForm1::CheckBox_Speed_L,
     "L"},
    {{&TForm1::RadioButton_MicroFarad, &TForm1::RadioButton_MilliFarad,
      &TForm1::RadioButton_NanoFarad},
     {"µF", "mF", "nF"},
     &TForm1::ScrollBar_C,
     &TForm1::Edit_Valeur_C,
     &TForm1::CheckBox_Speed_C,
     "C"},
}};

/// One source's bar, edit, apply handler and stored value.
struct SourceControls {
  widgets::TScrollBar* TForm1::*bar;
  widgets::TEdit* TForm1::*edit;
  // Called directly with the edit as sender, once its text is set, to have the typed value stored.
  void (TForm1::*apply)(QObject*);
  double model::CircuitState::*stored;
  const char* symbol;
};

// In the order of Exercise::sources (E, i0, uc0); the two arrays share one index.
const std::array<SourceControls, 3> kSources{{
    {&TForm1::ScrollBar_E, &TForm1::Edit_Valeur_E, &TForm1::Edit_Valeur_EChange,
     &model::CircuitState::Valeur_E, "E"},
    {&TForm1::ScrollBar_i0, &TForm1::Edit_Valeur_i0, &TForm1::Edit_Valeur_i0Change,
     &model::CircuitState::Valeur_i0, "i0"},
    {&TForm1::ScrollBar_uc0, &TForm1::Edit_Valeur_uc0, &TForm1::Edit_Valeur_uc0Change,
     &model::CircuitState::Valeur_uc0, "uc0"},
}};

/// The tracking buttons with their names in the file, uc first (the one
/// tracking starts on).
struct TrackedButton {
  widgets::TRadioButton* scope::TFormOscillo::*button;
  const char* name;
};
// The first entry serves twice as the fallback: for an unknown name when applying, and when no
// button is checked while reading.
constexpr std::array<TrackedButton, 4> kTracked{{
    {&scope::TFormOscillo::RadioButton_Uc, "uc"},
    {&scope::TFormOscillo::RadioButton_RI, "Ri"},
    {&scope::TFormOscillo::RadioButton_LI, "Li'"},
    {&scope::TFormOscillo::RadioButton_I, "i"},
}};

// Two orders must agree with this one: the buttons of CircuitButtons, and the numeric values of
// model::CircuitKind, which ExerciseOf casts to an index here.
const std::array<const char*, 3> kCircuitNames = {"RL", "RC", "RLC"};

QString Utf8(const char* text) { return QString::fromUtf8(text); }

QString Number(double value) { return QString::fromStdString(model::FloatToText(value)); }

// Same order as kCircuitNames, not the default-first order of the lists given to Choice.
std::array<widgets::TRadioButton*, 3> CircuitButtons(const TForm1& form) {
  return {form.RadioButton_RL, form.RadioButton_RC, form.RadioButton_RLC};
}

// The empty name matches a child of any name, so the type alone selects it. The result is
// dereferenced unchecked: the form must already have its ScreenActions as a direct child. The same
// holds for TeachingActionsOf.
ScreenActions& ScreenActionsOf(const TForm1& form) {
  return *form.findChild<ScreenActions*>(QString(), Qt::FindDirectChildrenOnly);
}
TeachingActions& TeachingActionsOf(const TForm1& form) {
  return *form.findChild<TeachingActions*>(QString(), Qt::FindDirectChildrenOnly);
}

/// Collects what the controls could not take as written.
class Corrections {
 public:
  /// The position held on the bar; a line when it moved.
  int OnBar(const QAbstractSlider& bar, double wanted, const QString& what) {
    // Clamped as a double before the cast below, so that a huge number in the file cannot overflow
    // the int. On a bar from 0 to 500, 1e12 is held at 500 and gives a line.
    const double held = std::clamp(wanted, double(bar.minimum()), double(bar.maximum()));
    if (held != wanted)
      Add(QStringLiteral("%1 : %2 hors de la plage %3 à %4, ramené à %5")
              .arg(what, Number(wanted), Number(bar.minimum()), Number(bar.maximum()),
                   Number(held)));
    return static_cast<int>(held);
  }
  /// Index of name in names, else 0 with a line naming the default.
  template <std::size_t N>
  std::size_t Choice(const QString& name, const std::array<const char*, N>& names,
                     const QString& what) {
    // The match is exact, case included, so callers must put their default at index 0. For R's
    // unit, "ohm" matches none of the names and gives 0, "Ω", with a line.
    for (std::size_t i = 0; i < N; ++i)
      if (name == Utf8(names[i])) return i;
    // One arg call with all the strings replaces the markers in a single pass, so a "%1" inside
    // the file's own text is left as it is.
    Add(QStringLiteral("%1 : « %2 » inconnu, remplacé par « %3 »").arg(what, name, Utf8(names[0])));
    return 0;
  }
  void Add(const QString& line) { lines_ << line; }
  QStringList Lines() const { return lines_; }

 private:
  QStringList lines_;
};

// For each component the unit goes first and the position second: choosing a unit re-applies the
// edit's text, which would otherwise act on the position just restored.
void ApplyComponents(TForm1& form, const Exercise& e, Corrections& fix) {
  for (std::size_t i = 0; i < kComponents.size(); ++i) {
    const UnitButtons& q = kComponents[i];
    const ExerciseComponent& c = e.components[i];
    widgets::TScrollBar* bar = form.*q.bar;
    widgets::TEdit* edit = form.*q.edit;
    const QString what = Utf8(q.symbol);
    const std::size_t unit = fix.Choice(c.unit, q.names, QStringLiteral("unité de %1").arg(what));
    widgets::TRadioButton* button = form.*q.buttons[unit];
    // A button already checked is left alone, and the edit with it; only a real change of unit
    // needs the text prepared below.
    if (!button->Checked()) {
      // A unit re-applies the edit's text: the bar's own, whatever was
      // typed and left there.
      edit->SetText(Number(-bar->Position() / 1000.0));
      button->SetChecked(true);
    }
    bar->SetPosition(fix.OnBar(*bar, c.position, QStringLiteral("position de %1").arg(what)));
    (form.*q.fast)->SetChecked(c.fast);
  }
}

// The bar is set first, which gives the value of its step; the exact value is typed only if that
// differs. With the bar giving 12 and the file 12.34, "12,34" goes through the edit and its
// handler.
void ApplySources(TForm1& form, const Exercise& e, Corrections& fix) {
  for (std::size_t i = 0; i < kSources.size(); ++i) {
    const SourceControls& q = kSources[i];
    const ExerciseSource& s = e.sources[i];
    widgets::TScrollBar* bar = form.*q.bar;
    const QString what = Utf8(q.symbol);
    bar->SetPosition(fix.OnBar(*bar, s.position, QStringLiteral("position de %1").arg(what)));
    // A reference into the shared circuit, so the comparisons below read what the handlers have
    // just stored, not an earlier copy.
    double& stored = model::Circuit.*q.stored;
    if (stored == s.value) continue;
    // A typed value between two steps of the bar: typed again.
    (form.*q.edit)->SetText(ExactValueText(s.value));
    (form.*q.apply)(form.*q.edit);
    // Still different after typing means the handler did not keep the value as given; the line
    // reports what it stored instead.
    if (stored != s.value)
      fix.Add(QStringLiteral("%1 : %2 ramené à %3").arg(what, Number(s.value), Number(stored)));
  }
}

// The step's button is clicked before the vernier is placed, so the file's vernier and its free or
// calibrated legend have the last word over the click.
void ApplyTimeBase(scope::TFormOscillo& o, const ExerciseScope& s, Corrections& fix) {
  std::array<const char*, scope::kTimeBaseSteps.size()> legends;
  // The start's setting first, as the default.
  std::size_t start = 0;
  for (std::size_t i = 0; i < legends.size(); ++i) {
    legends[i] = scope::kTimeBaseSteps[i].legend;
    if (QString::fromUtf8(legends[i]) == QStringLiteral("5ms/Div")) start = i;
  }
  // Choice falls back on index 0, so the default legend is moved there. The swapped order serves
  // only to look up the legend; the step itself is then found by its text.
  std::swap(legends[0], legends[start]);
  const QString chosen =
      Utf8(legends[fix.Choice(s.timeBase, legends, QStringLiteral("base de temps"))]);
  for (const scope::TimeBaseStep& step : scope::kTimeBaseSteps)
    if (Utf8(step.legend) == chosen) o.TimeBaseButtonClick(step, o.*step.field);
  const int vernier = fix.OnBar(*o.ScrollBarVernierTemps, s.timeVernier,
                                QStringLiteral("vernier de la base de temps"));
  // At 100 the position alone cannot tell free from calibrated. Passing through 99 makes the next
  // SetPosition a real move even when the bar is already at 100, since a slider does not signal a
  // value it already holds.
  if (vernier == kVernierCalibrated && s.timeFree)
    o.ScrollBarVernierTemps->SetPosition(kVernierCalibrated - 1);
  o.ScrollBarVernierTemps->SetPosition(vernier);
  o.ScrollBar_PosiHori->SetPosition(fix.OnBar(*o.ScrollBar_PosiHori, s.horizontalPosition,
                                              QStringLiteral("position horizontale")));
  o.CheckBox_PosiHori->SetChecked(s.horizontalApplied);
}

// Follows the same path as ApplyTimeBase, with "20V/Div" as the default: button, vernier, then the
// vertical position.
void ApplyAmplitude(scope::TFormOscillo& o, const ExerciseScope& s, Corrections& fix) {
  std::array<const char*, scope::kVoltsSteps.size()> legends;
  std::size_t start = 0;
  for (std::size_t i = 0; i < legends.size(); ++i) {
    legends[i] = scope::kVoltsSteps[i].legend;
    if (QString::fromUtf8(legends[i]) == QStringLiteral("20V/Div")) start = i;
  }
  std::swap(legends[0], legends[start]);
  const QString chosen =
      Utf8(legends[fix.Choice(s.voltsPerDivision, legends, QStringLiteral("volts par division"))]);
  for (const scope::VoltsStep& step : scope::kVoltsSteps)
    if (Utf8(step.legend) == chosen) o.VoltsButtonClick(step, o.*step.field);
  const int vernier = fix.OnBar(*o.ScrollBarVernierTension, s.voltsVernier,
                                QStringLiteral("vernier de l'amplitude"));
  // The same detour through 99 as for the time base, here for "Free_V/Div" at position 100.
  if (vernier == kVernierCalibrated && s.voltsFree)
    o.ScrollBarVernierTension->SetPosition(kVernierCalibrated - 1);
  o.ScrollBarVernierTension->SetPosition(vernier);
  o.ScrollBar_PosiVertic->SetPosition(
      fix.OnBar(*o.ScrollBar_PosiVertic, s.verticalPosition, QStringLiteral("position verticale")));
}

// Channels are handled in two passes. If only E is shown and the file wants only uc, the first
// pass shows both and the last clears E, so the screen is not left without a channel in between.
// ChannelBoxes must follow the order of scope::Channel, as the file's array does.
void ApplyChannelsAndTracking(scope::TFormOscillo& o, const ExerciseScope& s, Corrections& fix) {
  const auto boxes = o.ChannelBoxes();
  // The channels shown first and the others cleared last: the tracking
  // goes off whenever no channel is left, even for a moment.
  for (std::size_t i = 0; i < boxes.size(); ++i)
    if (s.channels[i]) boxes[i]->SetChecked(true);
  // The gain must equal a step's exactly; a value between two steps is not rounded to the nearer
  // one but replaced by the default, with a line.
  const scope::ProbeStep* probe = nullptr;
  for (const scope::ProbeStep& step : scope::kProbeSteps)
    if (step.gain == s.probe) probe = &step;
  if (!probe) {
    probe = &scope::kProbeSteps[3];
    fix.Add(QStringLiteral("sonde de courant : %1 V/A inconnue, remplacée par %2 V/A")
                .arg(Number(s.probe), Number(probe->gain)));
  }
  (o.*probe->field)->SetChecked(true);
  o.TrackBar_Focus->SetPosition(
      fix.OnBar(*o.TrackBar_Focus, s.focus, QStringLiteral("largeur du faisceau")));
  o.CheckBox_On->SetChecked(s.trackingOn);
  std::array<const char*, kTracked.size()> names;
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = kTracked[i].name;
  // Choosing a curve shows its channel; the channels are set after it.
  (o.*kTracked[fix.Choice(s.tracked, names, QStringLiteral("courbe suivie"))].button)
      ->SetChecked(true);
  o.ScrollBar_Tracking->SetPosition(
      fix.OnBar(*o.ScrollBar_Tracking, s.trackingPosition, QStringLiteral("position du tracking")));
  // Writes every box, so it also hides a channel that choosing the tracked curve has shown but the
  // file has off. With no channel in the file, this pass is also what turns the tracking off.
  for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i]->SetChecked(s.channels[i]);
}

/// The reference's values within what the controls can give.
struct ValueRange {
  double model::CircuitState::*value;
  const char* symbol;
  double low, high;
};
// The order must match the values array in ApplyReferences. R, L and C have lower bounds above
// zero, so a zero or negative one is raised: C = 0 becomes 1e-12, with a line.
constexpr std::array<ValueRange, 6> kReferenceRanges{{
    {&model::CircuitState::Valeur_R, "R", 1e-6, 1e9},
    {&model::CircuitState::Valeur_L, "L", 1e-9, 1e3},
    {&model::CircuitState::Valeur_C, "C", 1e-12, 1},
    {&model::CircuitState::Valeur_E, "E", -1e6, 1e6},
    {&model::CircuitState::Valeur_i0, "i0", -1e5, 1e5},
    {&model::CircuitState::Valeur_uc0, "uc0", -1e6, 1e6},
}};

// Replaces the whole list of references. Each one is rebuilt from its six values and its
// coefficients are computed again, since the file does not hold them.
void ApplyReferences(scope::TFormOscillo& o, const Exercise& e, Corrections& fix) {
  o.References.Clear();
  const std::size_t count = e.references.size();
  // The oldest come first in the file, so skipping from the front keeps the most recent. With a
  // limit of 5 and 7 references, first is 2 and the entries at indices 2 to 6 are kept.
  const std::size_t first = count > std::size_t(scope::ReferenceCurves::kMaxCount)
                                ? count - scope::ReferenceCurves::kMaxCount
                                : 0;
  if (first > 0)
    fix.Add(QStringLiteral("%1 courbes de référence, les %2 plus anciennes laissées")
                .arg(count)
                .arg(first));
  for (std::size_t r = first; r < count; ++r) {
    const ExerciseReference& kept = e.references[r];
    // Numbered by place in the file, from 1, so the messages still point to the right entry when
    // older ones were skipped.
    const QString what = QStringLiteral("référence %1").arg(r + 1);
    // RC comes first as the default. The index is valid only for the kinds array below, which has
    // the same order, and not for kCircuitNames.
    const std::size_t kind = fix.Choice(kept.circuit, std::array<const char*, 3>{"RC", "RL", "RLC"},
                                        QStringLiteral("circuit de la %1").arg(what));
    model::CircuitState circuit;
    // Gives the circuit its start values before the six from the file replace theirs, so no other
    // field that the start sets is left out.
    model::SetStartValues(circuit);
    const double values[] = {kept.R, kept.L, kept.C, kept.E, kept.i0, kept.uc0};
    for (std::size_t v = 0; v < kReferenceRanges.size(); ++v) {
      const ValueRange& range = kReferenceRanges[v];
      const double held = std::clamp(values[v], range.low, range.high);
      if (held != values[v])
        fix.Add(QStringLiteral("%1 de la %2 : %3 ramené à %4")
                    .arg(Utf8(range.symbol), what, Number(values[v]), Number(held)));
      circuit.*range.value = held;
    }
    // Caught for each reference, before Keep is reached: one whose coefficients fail is dropped
    // and the following ones are still tried.
    try {
      model::RecomputeCoefficients(circuit);
    } catch (const model::FloatError&) {
      fix.Add(
          QStringLiteral("%1 : ses coefficients ne se calculent pas, elle est laissée").arg(what));
      continue;
    }
    const model::CircuitKind kinds[] = {model::CircuitKind::RC, model::CircuitKind::RL,
                                        model::CircuitKind::RLC};
    o.References.Keep(circuit, kinds[kind]);
  }
  // Once, after the loop, so that the screen also follows a list that was cleared and not
  // refilled.
  o.OnPaint();
}

// An exercise without a capture closes the one on the screen, so none remains from the previous
// work.
void ApplyCapture(TForm1& form, const Exercise& e, Corrections& fix) {
  scope::ScreenCapture& capture = *form.Oscillo->Capture;
  if (!e.capture) {
    capture.Close();
    return;
  }
  // A copy, because the exercise is const and the channel may have to be corrected; the copy is
  // then moved into Show.
  model::Capture shown = *e.capture;
  if (shown.channel >= shown.channels.size()) {
    // The channel counts from 0 and the message from 1: index 3 in a capture of 3 channels is
    // reported as channel 4.
    fix.Add(QStringLiteral("voie de la capture : %1 hors de ses %2 voies, la première montrée")
                .arg(shown.channel + 1)
                .arg(shown.channels.size()));
    shown.channel = 0;
  }
  capture.Show(std::move(shown));
  // Through the menu's entry, which follows the capture.
  form.findChild<CaptureActions*>(QString(), Qt::FindDirectChildrenOnly)
      ->showFit->setChecked(e.captureFitShown);
}

// Both cursors are placed before the active one is chosen, and the display is switched last, so
// the cursors are already at the file's columns when they come on.
void ApplyCursors(scope::TFormOscillo& o, const ExerciseCursors& c, Corrections& fix) {
  scope::ScreenTools& tools = *o.Tools;
  // Plays the part of OnBar for a value that has no bar: columns run from 0 to the screen's last
  // one, both included.
  const auto column = [&](double wanted, const char* name) {
    const double held = std::clamp(wanted, 0.0, double(tools.LastColumn()));
    if (held != wanted)
      fix.Add(QStringLiteral("curseur %1 : colonne %2 hors de l'écran, ramenée à %3")
                  .arg(Utf8(name), Number(wanted), Number(held)));
    return static_cast<int>(held);
  };
  tools.MoveCursor(scope::MeasureCursor::A, column(c.columnA, "A"));
  tools.MoveCursor(scope::MeasureCursor::B, column(c.columnB, "B"));
  const std::size_t active =
      fix.Choice(c.active, std::array<const char*, 2>{"A", "B"}, QStringLiteral("curseur actif"));
  tools.SetActiveCursor(active == 0 ? scope::MeasureCursor::A : scope::MeasureCursor::B);
  tools.SetCursorsOn(c.on);
}

void ApplyMeasures(TForm1& form, const Exercise& e, Corrections& fix) {
  scope::ScreenTools& tools = *form.Oscillo->Tools;
  // Stays empty both for an empty name, the normal case when the user chose none, and for an
  // unknown one; only the unknown name gives a line.
  std::optional<scope::Channel> chosen;
  for (std::size_t i = 0; i < kExerciseChannelNames.size(); ++i)
    if (e.measuredChannel == Utf8(kExerciseChannelNames[i]))
      chosen = static_cast<scope::Channel>(i);
  if (!chosen && !e.measuredChannel.isEmpty())
    fix.Add(QStringLiteral("voie mesurée : « %1 » inconnue, celle du circuit gardée")
                .arg(e.measuredChannel));
  tools.ChooseChannel(chosen);
  ScreenActions& actions = ScreenActionsOf(form);
  if (e.measuresOpen) {
    actions.OpenMeasures();
  } else if (actions.Measures()) {
    // The window is tested first because Measures() can be null; in that case there is nothing to
    // hide.
    actions.Measures()->hide();
  }
}

}  // namespace

// Text for an edit, with a decimal comma, that loses no digit. ApplySources depends on this: it
// compares the stored double with the file's for equality after typing.
QString ExactValueText(double value) {
  char buffer[32];
  // Without a precision, to_chars writes the shortest text that reads back to the same double, at
  // most 24 characters, so the buffer suffices and the error code is not looked at.
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  QString text = QString::fromLatin1(buffer, end - buffer);
  // From the C form to the edit's: 1.5e+20 becomes "1,5E20".
  text.replace(u'.', u',').replace(u'e', u'E').remove(u'+');
  return text;
}

// Reads without changing anything: positions, boxes and texts come from the controls, while the
// sources' values and the scope's legends come from the shared model::Circuit and scope::Scope.
Exercise ExerciseOf(const TForm1& form) {
  Exercise e;
  const auto circuits = CircuitButtons(form);
  for (std::size_t i = 0; i < circuits.size(); ++i)
    if (circuits[i]->Checked()) e.circuit = Utf8(kCircuitNames[i]);
  for (std::size_t i = 0; i < kComponents.size(); ++i) {
    const UnitButtons& q = kComponents[i];
    ExerciseComponent& c = e.components[i];
    for (std::size_t u = 0; u < q.buttons.size(); ++u)
      if ((form.*q.buttons[u])->Checked()) c.unit = Utf8(q.names[u]);
    // Kept as the bar holds it, reversed sign included, since ApplyComponents puts it back on the
    // bar without converting it.
    c.position = (form.*q.bar)->Position();
    c.fast = (form.*q.fast)->Checked();
    c.text = (form.*q.edit)->Text();
  }
  for (std::size_t i = 0; i < kSources.size(); ++i) {
    const SourceControls& q = kSources[i];
    // The position and the stored value are both kept because a typed value can lie between two
    // steps, where the position alone would lose it.
    e.sources[i] = {double((form.*q.bar)->Position()), model::Circuit.*q.stored,
                    (form.*q.edit)->Text()};
  }

  const scope::TFormOscillo& o = *form.Oscillo;
  ExerciseScope& s = e.scope;
  const auto boxes = o.ChannelBoxes();
  for (std::size_t i = 0; i < boxes.size(); ++i) s.channels[i] = boxes[i]->Checked();
  // The calibrated legend names the step and is kept even while the displayed one reads
  // "Free_s/Div"; the displayed one serves only for timeFree below.
  s.timeBase = scope::Scope.Texte_TempsDiv_Calibre;
  s.timeVernier = o.ScrollBarVernierTemps->Position();
  s.timeFree = scope::Scope.Texte_TempsDiv == kFreeTime;
  s.horizontalPosition = o.ScrollBar_PosiHori->Position();
  s.horizontalApplied = o.CheckBox_PosiHori->Checked();
  s.voltsPerDivision = scope::Scope.Texte_VoltsDiv_Calibre;
  s.voltsVernier = o.ScrollBarVernierTension->Position();
  s.voltsFree = scope::Scope.Texte_VoltsDiv == kFreeVolts;
  s.verticalPosition = o.ScrollBar_PosiVertic->Position();
  // The gain in use is the fallback; a checked probe button replaces it with the gain of its step,
  // the exact number ApplyChannelsAndTracking compares.
  s.probe = scope::Scope.Gain_Sonde;
  for (const scope::ProbeStep& step : scope::kProbeSteps)
    if ((o.*step.field)->Checked()) s.probe = step.gain;
  s.focus = o.TrackBar_Focus->Position();
  s.trackingOn = o.CheckBox_On->Checked();
  s.tracked = Utf8(kTracked[0].name);
  for (const TrackedButton& t : kTracked)
    if ((o.*t.button)->Checked()) s.tracked = Utf8(t.name);
  s.trackingPosition = o.ScrollBar_Tracking->Position();

  for (const scope::KeptCircuit& kept : o.References.KeptCircuits()) {
    const model::CircuitState& c = kept.circuit;
    e.references.push_back({Utf8(kCircuitNames[static_cast<int>(kept.kind)]), c.Valeur_R,
                            c.Valeur_L, c.Valeur_C, c.Valeur_E, c.Valeur_i0, c.Valeur_uc0});
  }
  // This order is the file's, and ApplyExercise uses it again as the index into the teaching
  // menu's aidItems.
  e.aids = {o.Aids.zeroAndFinal, o.Aids.tangent, o.Aids.level63, o.Aids.envelope, o.Aids.maxima};
  const scope::CursorsState& cursors = o.Tools->Cursors();
  e.cursors = {
      cursors.on, double(cursors.columnA), double(cursors.columnB),
      cursors.active == scope::MeasureCursor::A ? QStringLiteral("A") : QStringLiteral("B")};
  // With no capture open, both members keep their defaults, which ApplyCapture reads as a request
  // to close.
  if (o.Capture->IsOpen()) {
    e.capture = o.Capture->Data();
    e.captureFitShown = o.Capture->FitShown();
  }
  const ScreenActions& actions = ScreenActionsOf(form);
  // A measuring window that exists but is hidden counts as closed.
  e.measuresOpen = actions.Measures() && actions.Measures()->isVisible();
  if (const auto chosen = o.Tools->ChosenChannel())
    e.measuredChannel = Utf8(kExerciseChannelNames[static_cast<int>(*chosen)]);
  return e;
}

// Puts the exercise on both windows and returns the corrections in the order they were met; the
// list is empty when no step recorded one.
QStringList ApplyExercise(TForm1& form, const Exercise& e) {
  Corrections fix;
  const auto circuits = CircuitButtons(form);
  // The start's circuit is the default.
  const std::size_t circuit = fix.Choice(e.circuit, std::array<const char*, 3>{"RC", "RL", "RLC"},
                                         QStringLiteral("circuit"));
  // The names above start with RC, the buttons with RL, so the first two indices are exchanged:
  // "RL" is found at 1 and checks button 0, and an unknown name gives 0 and checks button 1, RC.
  circuits[circuit == 0 ? 1 : circuit == 1 ? 0 : 2]->SetChecked(true);
  ApplyComponents(form, e, fix);
  ApplySources(form, e, fix);

  scope::TFormOscillo& o = *form.Oscillo;
  ApplyTimeBase(o, e.scope, fix);
  ApplyAmplitude(o, e.scope, fix);
  ApplyChannelsAndTracking(o, e.scope, fix);
  ApplyReferences(o, e, fix);
  ApplyCapture(form, e, fix);
  TeachingActions& teaching = TeachingActionsOf(form);
  // Goes through the menu's entries rather than the Aids flags, so the check marks agree with the
  // file as well.
  for (std::size_t i = 0; i < e.aids.size(); ++i) teaching.aidItems[i]->setChecked(e.aids[i]);
  ApplyCursors(o, e.cursors, fix);
  ApplyMeasures(form, e, fix);

  // An opened exercise shows its circuit computed, whatever was set above.
  form.Faire_CalculsEtcourbes();
  // The edits show their texts as they were, typed and not applied
  // included.
  for (std::size_t i = 0; i < kComponents.size(); ++i)
    (form.*kComponents[i].edit)->SetText(e.components[i].text);
  // Comes last because ApplySources may have written these edits: one given "12,34" to have its
  // value stored now shows the file's own text again.
  for (std::size_t i = 0; i < kSources.size(); ++i)
    (form.*kSources[i].edit)->SetText(e.sources[i].text);
  return fix.Lines();
}

}  // namespace app
