/*
 * Turns a main window into a list of text lines, so that a saved and a reopened one can be
 * compared by plain vector equality. Snapshot walks the named widgets, then adds the circuit and
 * oscilloscope state, the screen's tools, the capture and the measures window. It reads
 * model::Circuit and scope::Scope directly, not through the form, so it must be called while the
 * window it describes is the one in use. Differences pairs two such lists by position, and
 * ScreenPixels gives the drawn image for a separate comparison.
 */
#pragma once
// Everything a user can see or set in both windows as lines of text, to
// compare two windows whole: each control's properties, the circuit and
// oscilloscope state, the screen's tools, the "Mesures" window; and the
// screen's pixels.

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QImage>
#include <QLineEdit>
#include <string>
#include <vector>

#include "app/exercise_window.h"
#include "app/form1.h"
#include "app/measures_window.h"
#include "app/screen_actions.h"
#include "model/number_text.h"
#include "scope/form_oscillo.h"
#include "scope/oscillo_state.h"
#include "scope/teaching/screen_capture.h"
#include "scope/teaching/screen_tools.h"
#include "support/state_values.h"

namespace exercise_test {

// 17 significant digits tell any two different finite doubles apart: 0.1 becomes
// 0.10000000000000001. The longest result, with sign, point and exponent, takes 24 characters and
// fits the buffer.
inline std::string Exact(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

inline std::string Text(const QString& text) { return text.toStdString(); }

/// The inputs of a circuit state and the coefficients its case of m uses:
/// the recompute leaves the other case's coefficients as an earlier one
/// left them, which nothing reads.
inline std::vector<double> LiveValues(const model::CircuitState& s) {
  std::vector<double> values = {s.Valeur_R,  s.Valeur_L,   s.Valeur_C,        s.Valeur_E,
                                s.Valeur_i0, s.Valeur_uc0, s.Constante_LsurR, s.Constante_RC,
                                s.Coeff_m,   s.Coeff_w0,   s.Constante_C1,    s.Constante_C2};
  // m = 1 belongs with the roots. The list has 14 values in this case and 16 in the other, so its
  // length depends on the state.
  if (s.Coeff_m >= 1) {
    values.insert(values.end(), {s.Racine_r1, s.Racine_r2});
  } else {
    values.insert(values.end(), {s.Coeff_Alpha, s.Coeff_Beta, s.Amplitude_A, s.Phase_Phi});
  }
  return values;
}

/// One line per property, named after the control.
inline std::vector<std::string> Snapshot(const app::TForm1& form) {
  std::vector<std::string> lines;
  const auto add = [&](const QWidget* w, const char* what, const std::string& value) {
    lines.push_back(Text(w->objectName()) + "." + what + " = " + value);
  };
  const auto* actions = form.findChild<app::ScreenActions*>();
  const QWidget* measures = actions->Measures();
  // findChildren() is recursive and its order follows the object tree. Lines are compared by
  // position, which relies on both windows creating their children in the same order.
  for (const QWidget* w : form.findChildren<QWidget*>()) {
    // The tool windows are compared by what they show, below.
    if (qobject_cast<const app::ExerciseWindow*>(w) || w == measures) continue;
    // The list is flat, so skipping a tool window above does not skip its contents: they are
    // dropped here, with every widget whose top-level window is not the form.
    if ((measures && measures->isAncestorOf(w)) || w->window() != &form) continue;
    // A line without a name could not be traced back to its control.
    if (w->objectName().isEmpty()) continue;
    add(w, "enabled", w->isEnabled() ? "1" : "0");
    // Tells whether the widget would show if the form did, so the result does not depend on the
    // form itself being on the screen.
    add(w, "visible", w->isVisibleTo(&form) ? "1" : "0");
    add(w, "description", Text(w->accessibleDescription()));
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
      add(w, "checked", b->isChecked() ? "1" : "0");
      add(w, "text", Text(b->text()));
    }
    if (const auto* s = qobject_cast<const QAbstractSlider*>(w)) {
      add(w, "value", std::to_string(s->value()));
      add(w, "steps", std::to_string(s->singleStep()) + "/" + std::to_string(s->pageStep()));
    }
    if (const auto* e = qobject_cast<const QLineEdit*>(w)) add(w, "text", Text(e->text()));
  }
  // The index runs on from the circuit into the oscilloscope's eight values: these are Scope[14]
  // to Scope[21] when m is at least 1, and Scope[16] to Scope[23] below.
  int i = 0;
  for (double v : LiveValues(model::Circuit))
    lines.push_back("Circuit[" + std::to_string(i++) + "] = " + Exact(v));
  const scope::OscilloState& s = scope::Scope;
  // The two offsets are converted because a braced list in a range for needs a single element
  // type.
  for (double v : {s.Echelle_Verticale, s.Echelle_Verticale_Calibre, s.Duree_Ecran,
                   s.Duree_Ecran_Calibre, s.Gain_Sonde, s.Vernier_Tension,
                   double(s.Decalage_Vertical), double(s.Decalage_Horizontal)})
    lines.push_back("Scope[" + std::to_string(i++) + "] = " + Exact(v));
  for (const QString& t :
       {s.Texte_TempsDiv, s.Texte_TempsDiv_Calibre, s.Texte_VoltsDiv, s.Texte_VoltsDiv_Calibre})
    lines.push_back("Scope text = " + Text(t));
  // The tracking's read-out is kept from its last repaint while it is off,
  // and read only while it is on.
  if (form.Oscillo->CheckBox_On->Checked())
    lines.push_back("Tracking = " + Exact(s.Tracking_Temps) + " " + Exact(s.Tracking_Tension) +
                    " " + Text(s.Texte_Tracking));
  const scope::TFormOscillo& o = *form.Oscillo;
  const scope::CursorsState& c = o.Tools->Cursors();
  lines.push_back("Cursors = " + std::to_string(c.on) + " " + std::to_string(c.columnA) + " " +
                  std::to_string(c.columnB) + " " + std::to_string(int(c.active)));
  // The chosen channel is optional, and a dash marks that there is none.
  lines.push_back("Chosen channel = " + (o.Tools->ChosenChannel()
                                             ? std::to_string(int(*o.Tools->ChosenChannel()))
                                             : "-"));
  // References are listed in the order they are kept, so a change of order counts as a difference.
  for (const scope::KeptCircuit& kept : o.References.KeptCircuits()) {
    std::string line = "Reference " + std::to_string(int(kept.kind));
    for (double v : LiveValues(kept.circuit)) line.append(" ").append(Exact(v));
    lines.push_back(line);
  }
  // One digit per aid, in this fixed order: 10010 means the zero and final lines and the envelope.
  lines.push_back("Aids = " + std::to_string(o.Aids.zeroAndFinal) + std::to_string(o.Aids.tangent) +
                  std::to_string(o.Aids.level63) + std::to_string(o.Aids.envelope) +
                  std::to_string(o.Aids.maxima));
  const scope::ScreenCapture& capture = *o.Capture;
  lines.push_back("Capture open = " + std::to_string(capture.IsOpen()));
  if (capture.IsOpen()) {
    const model::Capture& data = capture.Data();
    lines.push_back("Capture = " + data.fileName + " " + std::to_string(data.channel) + " " +
                    Exact(data.shift) + " " + std::to_string(capture.FitShown()) + " " +
                    Text(capture.KeyText()));
    // Every channel is written, not only the chosen one, with each point and each sample of the
    // fit at full precision.
    for (const model::CaptureChannel& ch : data.channels) {
      std::string line = ch.name + " " + ch.unit + " " + std::to_string(ch.count);
      for (double v : {ch.minimum, ch.maximum, ch.step}) line.append(" ").append(Exact(v));
      for (const auto* list : {&ch.points, &ch.fitSamples})
        for (const model::CapturePoint& p : *list)
          line.append(" ").append(Exact(p.t)).append(",").append(Exact(p.v));
      lines.push_back(line);
    }
    lines.push_back("Capture description = " + Text(o.CaptureDescription()));
  }
  // The action's check mark is recorded apart from the cursors' own state above, so a menu out of
  // step with the screen shows up.
  lines.push_back("Cursors action = " + std::to_string(actions->measureCursors->isChecked()));
  // A window never created and one that was closed both count as not open, so they compare equal.
  // The contents are added only when it is open.
  const bool open = measures && measures->isVisible();
  lines.push_back("Mesures open = " + std::to_string(open));
  if (open)
    lines.push_back("Mesures = " +
                    Text(actions->Measures()->Title() + u'\n' + actions->Measures()->TableText()));
  return lines;
}

/// The screen's pixels as the last repaint drew them.
inline QImage ScreenPixels(const app::TForm1& form) {
  // Reads the canvas image without forcing a repaint, so pending events must be processed first.
  // The common format makes the comparison one of colours alone, without alpha.
  return form.Oscillo->PaintBox1->Canvas().Image().convertToFormat(QImage::Format_RGB32);
}

/// The lines that differ, for a failure's message.
inline std::string Differences(const std::vector<std::string>& a,
                               const std::vector<std::string>& b) {
  // Lines are paired by index without any realignment: one extra line early in a list makes the
  // following ones differ too. When the lengths differ, the shorter side shows "(none)".
  std::string out;
  const std::size_t n = std::max(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const std::string left = i < a.size() ? a[i] : "(none)";
    const std::string right = i < b.size() ? b[i] : "(none)";
    if (left != right) out += "  saved:  " + left + "\n  opened: " + right + "\n";
  }
  return out;
}

}  // namespace exercise_test
