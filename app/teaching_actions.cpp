#include "app/teaching_actions.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

#include "app/form1.h"
#include "app/projector_view.h"
#include "scope/form_oscillo.h"
#include "scope/teaching/reading_aids.h"
#include "widgets/application.h"

namespace app {

TeachingActions::TeachingActions(TForm1& form, QWidget& screen)
    : QObject(&form), form_(form), aidsMenu_(new QMenu(&form)) {
  keepReference = AddAction(QStringLiteral("Mémoriser les courbes"),
                            QKeySequence(Qt::CTRL | Qt::Key_R), &TeachingActions::KeepReference);
  clearReferences =
      AddAction(QStringLiteral("Effacer les références"),
                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R), &TeachingActions::ClearReferences);

  aidsMenu_->setTitle(QStringLiteral("Aides à la lecture"));
  const char* const names[] = {"Repère 0 V et valeur finale", "Tangente à l'origine et τ",
                               "Niveau à 63 %", "Enveloppe", "Maxima"};
  for (std::size_t i = 0; i < aidItems.size(); ++i) {
    aidItems[i] = aidsMenu_->addAction(QString::fromUtf8(names[i]));
    aidItems[i]->setCheckable(true);
    connect(aidItems[i], &QAction::toggled, this, &TeachingActions::AidToggled);
  }
  connect(aidsMenu_, &QMenu::aboutToShow, this, &TeachingActions::EnableAids);
  readingAids = aidsMenu_->menuAction();

  frame = AddAction(QStringLiteral("Cadrer"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A),
                    &TeachingActions::Frame);
  projectorView = new QAction(QStringLiteral("Vue projecteur"), this);
  projectorView->setShortcut(QKeySequence(Qt::Key_F11));
  projectorView->setCheckable(true);
  connect(projectorView, &QAction::toggled, this, &TeachingActions::ShowProjector);

  auto* separator = new QAction(this);
  separator->setSeparator(true);
  screen.addActions({separator, keepReference, clearReferences, readingAids, frame, projectorView});
  form.addActions({keepReference, clearReferences, frame, projectorView});
}

TeachingActions::~TeachingActions() = default;

QAction* TeachingActions::AddAction(const QString& text, const QKeySequence& shortcut,
                                    void (TeachingActions::*run)()) {
  auto* action = new QAction(text, this);
  action->setShortcut(shortcut);
  connect(action, &QAction::triggered, this,
          [this, run] { widgets::Application().Guard([&] { (this->*run)(); }); });
  return action;
}

void TeachingActions::KeepReference() { form_.Oscillo->KeepReference(); }

void TeachingActions::ClearReferences() { form_.Oscillo->ClearReferences(); }

void TeachingActions::Frame() { form_.Oscillo->FrameTransient(); }

void TeachingActions::EnableAids() {
  const model::CircuitKind kind = form_.Oscillo->SelectedCircuit();
  aidItems[1]->setEnabled(scope::TangentApplies(kind));
  aidItems[2]->setEnabled(scope::TangentApplies(kind));
  aidItems[3]->setEnabled(scope::EnvelopeApplies(kind));
  aidItems[4]->setEnabled(scope::EnvelopeApplies(kind));
}

void TeachingActions::AidToggled() {
  scope::ReadingAids& aids = form_.Oscillo->Aids;
  aids.zeroAndFinal = aidItems[0]->isChecked();
  aids.tangent = aidItems[1]->isChecked();
  aids.level63 = aidItems[2]->isChecked();
  aids.envelope = aidItems[3]->isChecked();
  aids.maxima = aidItems[4]->isChecked();
  widgets::Application().Guard([this] { form_.Oscillo->Redraw(); });
}

void TeachingActions::ShowProjector(bool on) {
  if (!on) {
    if (projector_) projector_->hide();
    projector_.reset();
    form_.activateWindow();
    return;
  }
  if (projector_) return;
  projector_ = std::make_unique<ProjectorView>(*form_.Oscillo, form_.actions());
  connect(projector_.get(), &ProjectorView::escapePressed, projectorView,
          [this] { projectorView->setChecked(false); });
  // Full screen on the display that shows the main window.
  QScreen* display = form_.screen() ? form_.screen() : QGuiApplication::primaryScreen();
  projector_->setScreen(display);
  projector_->setGeometry(display->geometry());
  projector_->showFullScreen();
  projector_->activateWindow();
  projector_->setFocus(Qt::OtherFocusReason);
}

}  // namespace app
