#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <memory>

class QAction;
class QMenu;
class QWidget;

namespace scope {
class ReferenceCurves;
}

namespace app {

/// What keeping a reference says: "Courbe mémorisée : référence 2 sur 3,
/// R = 220 Ω", naming what tells the newest from the one kept before it
/// (the first, by its circuit and values).
QString KeptReferenceNotice(const scope::ReferenceCurves& references);

class ProjectorView;
class TForm1;

/// The teaching tools of the screen's menu, after its other entries and a
/// separator, each also a shortcut of the main window: "Mémoriser les
/// courbes" (Ctrl+R), "Effacer les références" (Ctrl+Shift+R), the submenu
/// "Aides à la lecture" of checkable aids, "Cadrer" (Ctrl+Shift+A) and
/// "Vue projecteur" (F11, checkable). All off at start.
class TeachingActions : public QObject {
  Q_OBJECT

 public:
  /// Adds the entries to the screen's menu and the shortcuts to the window.
  TeachingActions(TForm1& form, QWidget& screen);
  ~TeachingActions() override;

  QAction* keepReference;
  QAction* clearReferences;
  QAction* readingAids;  ///< holds the submenu
  /// "Repère 0 V et valeur finale", "Tangente à l'origine et τ", "Niveau à
  /// 63 %", "Enveloppe", "Maxima", in this order.
  std::array<QAction*, 5> aidItems;
  QAction* frame;
  QAction* projectorView;  ///< checkable: the view is shown while checked

  /// The projector view while it is shown, else null.
  ProjectorView* Projector() const { return projector_.get(); }

 private:
  QAction* AddAction(const QString& text, const QKeySequence& shortcut,
                     void (TeachingActions::*run)());
  void KeepReference();
  void ClearReferences();
  void Frame();
  void ShowProjector(bool on);
  /// The aids that do not apply to the circuit are greyed when the menu opens.
  void EnableAids();
  void AidToggled();

  TForm1& form_;
  QMenu* aidsMenu_;
  std::unique_ptr<ProjectorView> projector_;
};

}  // namespace app
