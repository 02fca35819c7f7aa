/*
 * Builds the teaching entries of the oscilloscope screen's menu and carries them out on the main
 * window's oscilloscope. Triggered entries run a method through the application's guard, while the
 * aids and the projector view follow their actions' checked state, so a change made by code takes
 * the same path as a click. The oscilloscope holds the references, aids and settings; the
 * projector view alone is owned here. Outcomes are spoken as French notices, worded from the state
 * before or after the change.
 */
#include "app/teaching_actions.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

#include "app/form1.h"
#include "app/projector_view.h"
#include "model/coefficients_text.h"
#include "scope/form_oscillo.h"
#include "scope/oscillo_state.h"
#include "scope/teaching/reading_aids.h"
#include "scope/teaching/reference_curves.h"
#include "widgets/announcements.h"
#include "widgets/application.h"

namespace app {

namespace {

/// "10ms par division" for the legend "10ms/Div".
QString PerDivision(const QString& legend) {
  QString text = legend;
  // A legend without "/Div" comes back unchanged.
  text.replace(QStringLiteral("/Div"), QStringLiteral(" par division"));
  return text;
}

/// The first reference: its circuit and the values it uses.
QString CircuitText(const scope::KeptCircuit& kept) {
  const model::CircuitState& c = kept.circuit;
  QStringList parts{QString::fromLatin1(model::CircuitName(kept.kind)),
                    scope::ValueText("R", c.Valeur_R, "Ω")};
  // RC has no coil and RL no capacitor, so each leaves out that value; any other kind lists R, L
  // and C.
  if (kept.kind != model::CircuitKind::RC) parts << scope::ValueText("L", c.Valeur_L, "H");
  if (kept.kind != model::CircuitKind::RL) parts << scope::ValueText("C", c.Valeur_C, "F");
  return parts.join(QStringLiteral(", "));
}

}  // namespace

QString KeptReferenceNotice(const scope::ReferenceCurves& references) {
  const int count = references.Count();
  // With nothing kept the notice is empty; past this point count - 1 is a valid index, and count -
  // 2 is read only from the second reference on. With three kept, Kept(2) is described against
  // Kept(1).
  if (count == 0) return {};
  const scope::KeptCircuit& kept = references.Kept(count - 1);
  // What tells it from the one kept before it, as the key writes it.
  const QString what = count == 1
                           ? CircuitText(kept)
                           : scope::ReferenceKeyText(kept, references.Kept(count - 2).circuit,
                                                     references.Kept(count - 2).kind);
  return QStringLiteral("Courbe mémorisée : référence %1 sur %2, %3")
      .arg(count)
      .arg(scope::ReferenceCurves::kMaxCount)
      .arg(what);
}

TeachingActions::TeachingActions(TForm1& form, QWidget& screen)
    : QObject(&form), form_(form), aidsMenu_(new QMenu(&form)) {
  keepReference = AddAction(QStringLiteral("Mémoriser les courbes"),
                            QKeySequence(Qt::CTRL | Qt::Key_R), &TeachingActions::KeepReference);
  clearReferences =
      AddAction(QStringLiteral("Effacer les références"),
                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R), &TeachingActions::ClearReferences);

  aidsMenu_->setTitle(QStringLiteral("Aides à la lecture"));
  // The order is a contract: EnableAids and AidToggled address the aids by these same indexes, 0
  // to 4.
  const char* const names[] = {"Repère 0 V et valeur finale", "Tangente à l'origine et τ",
                               "Niveau à 63 %", "Enveloppe", "Maxima"};
  for (std::size_t i = 0; i < aidItems.size(); ++i) {
    aidItems[i] = aidsMenu_->addAction(QString::fromUtf8(names[i]));
    aidItems[i]->setCheckable(true);
    connect(aidItems[i], &QAction::toggled, this, [this, i](bool on) {
      AidToggled();
      widgets::SpeakNotice(
          (on ? QStringLiteral("Aide affichée : ") : QStringLiteral("Aide masquée : ")) +
          aidItems[i]->text());
    });
  }
  connect(aidsMenu_, &QMenu::aboutToShow, this, &TeachingActions::EnableAids);
  readingAids = aidsMenu_->menuAction();

  frame = AddAction(QStringLiteral("Cadrer"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A),
                    &TeachingActions::Frame);
  // Not made by AddAction, whose triggered signal stays silent when code unchecks the action;
  // toggled also reports the Escape path, which goes through setChecked(false).
  projectorView = new QAction(QStringLiteral("Vue projecteur"), this);
  projectorView->setShortcut(QKeySequence(Qt::Key_F11));
  projectorView->setCheckable(true);
  connect(projectorView, &QAction::toggled, this, &TeachingActions::ShowProjector);

  auto* separator = new QAction(this);
  separator->setSeparator(true);
  screen.addActions({separator, keepReference, clearReferences, readingAids, frame, projectorView});
  // The window gets the entries that carry a shortcut; the submenu has none and stays in the
  // screen's menu.
  form.addActions({keepReference, clearReferences, frame, projectorView});
}

// Defined here, where ProjectorView is a complete type, as unique_ptr needs to delete it.
TeachingActions::~TeachingActions() = default;

QAction* TeachingActions::AddAction(const QString& text, const QKeySequence& shortcut,
                                    void (TeachingActions::*run)()) {
  auto* action = new QAction(text, this);
  action->setShortcut(shortcut);
  // The method pointer is captured by value, because the parameter is gone by the time the action
  // fires.
  connect(action, &QAction::triggered, this,
          [this, run] { widgets::Application().Guard([&] { (this->*run)(); }); });
  return action;
}

void TeachingActions::KeepReference() {
  form_.Oscillo->KeepReference();
  widgets::SpeakNotice(KeptReferenceNotice(form_.Oscillo->References));
}

void TeachingActions::ClearReferences() {
  // Asked before clearing, since the count afterwards could not tell the two notices apart.
  const bool any = form_.Oscillo->References.Count() > 0;
  form_.Oscillo->ClearReferences();
  widgets::SpeakNotice(any ? QStringLiteral("Références effacées")
                           : QStringLiteral("Aucune référence à effacer"));
}

void TeachingActions::Frame() {
  // A copy, whereas after is a reference to the live state: two references would always compare
  // equal.
  const scope::OscilloState before = scope::Scope;
  form_.Oscillo->FrameTransient();
  const scope::OscilloState& after = scope::Scope;
  // What the settings are now, and whether framing changed them.
  const bool same = before.Texte_TempsDiv == after.Texte_TempsDiv &&
                    before.Texte_VoltsDiv == after.Texte_VoltsDiv &&
                    before.Decalage_Vertical == after.Decalage_Vertical;
  widgets::SpeakNotice((same ? QStringLiteral("Déjà cadré : ") : QStringLiteral("Cadré : ")) +
                       PerDivision(after.Texte_TempsDiv) + QStringLiteral(", ") +
                       PerDivision(after.Texte_VoltsDiv));
}

void TeachingActions::EnableAids() {
  const model::CircuitKind kind = form_.Oscillo->SelectedCircuit();
  // The tangent and the 63 % level share one condition, the envelope and the maxima another; item
  // 0 is never greyed. Greying does not uncheck an item, so its flag stays set.
  aidItems[1]->setEnabled(scope::TangentApplies(kind));
  aidItems[2]->setEnabled(scope::TangentApplies(kind));
  aidItems[3]->setEnabled(scope::EnvelopeApplies(kind));
  aidItems[4]->setEnabled(scope::EnvelopeApplies(kind));
}

void TeachingActions::AidToggled() {
  scope::ReadingAids& aids = form_.Oscillo->Aids;
  // All five flags are copied whichever item changed, and before the redraw that uses them.
  aids.zeroAndFinal = aidItems[0]->isChecked();
  aids.tangent = aidItems[1]->isChecked();
  aids.level63 = aidItems[2]->isChecked();
  aids.envelope = aidItems[3]->isChecked();
  aids.maxima = aidItems[4]->isChecked();
  widgets::Application().Guard([this] { form_.Oscillo->Redraw(); });
}

void TeachingActions::ShowProjector(bool on) {
  if (!on) {
    // Noted before release() empties the pointer, so that closing is announced only if a view was
    // open.
    const bool shown = projector_ != nullptr;
    // Escape or F11 closes the view from inside its own key handling: it
    // is deleted once that is over, not under it.
    if (projector_) {
      projector_->hide();
      projector_.release()->deleteLater();
    }
    form_.activateWindow();
    if (shown) widgets::SpeakNotice(&form_, QStringLiteral("Vue projecteur fermée"));
    return;
  }
  if (projector_) return;
  projector_ = std::make_unique<ProjectorView>(*form_.Oscillo, form_.actions());
  // Escape only unchecks the action; its toggled signal then calls ShowProjector(false), which
  // keeps the check mark and the view in step.
  connect(projector_.get(), &ProjectorView::escapePressed, projectorView,
          [this] { projectorView->setChecked(false); });
  // Full screen on the display that shows the main window.
  QScreen* display = form_.screen() ? form_.screen() : QGuiApplication::primaryScreen();
  projector_->setScreen(display);
  projector_->setGeometry(display->geometry());
  projector_->showFullScreen();
  projector_->activateWindow();
  projector_->setFocus(Qt::OtherFocusReason);
  widgets::SpeakNotice(projector_.get(), QStringLiteral("Vue projecteur affichée"));
}

}  // namespace app
