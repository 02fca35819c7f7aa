#include "app/projector_view.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <algorithm>

#include "model/measure_text.h"
#include "model/number_text.h"
#include "scope/form_oscillo.h"
#include "scope/oscillo_state.h"
#include "scope/screen/screen_look.h"
#include "scope/screen/screen_render_scaled.h"
#include "scope/screen/screen_scene.h"
#include "widgets/fonts.h"

namespace app {

namespace {

// The texts take a twentieth of the display's height each: about 54 pixels
// on a 1080-line projector, readable from the back of a classroom.
constexpr int kTextShare = 20;
constexpr int kTextLines = 2;

QString Number(double value) {
  return QString::fromStdString(model::FloatToText(model::RoundToDecimals(value, 3)));
}

}  // namespace

ProjectorLayout LayOutProjector(QSize display, QSize screen) {
  ProjectorLayout layout;
  layout.textPixels = std::max(16, display.height() / kTextShare);
  const int margin = layout.textPixels / 2;
  const int bandHeight = kTextLines * layout.textPixels * 3 / 2;
  const QSize room(std::max(1, display.width() - 2 * margin),
                   std::max(1, display.height() - bandHeight - 2 * margin));
  const QSize shown = screen.scaled(room, Qt::KeepAspectRatio);
  layout.screen = QRect(QPoint((display.width() - shown.width()) / 2, margin), shown);
  layout.band = QRect(margin, layout.screen.bottom() + 1 + margin / 2, display.width() - 2 * margin,
                      bandHeight);
  return layout;
}

QString KeyFiguresText(const scope::TFormOscillo& oscillo) {
  const model::CircuitState exact = model::WithExactCoefficients(model::Circuit);
  const model::CircuitKind kind = oscillo.SelectedCircuit();
  const auto seconds = [](double t) {
    return QString::fromStdString(model::MeasureText(t, model::MeasureUnit::Second));
  };
  switch (kind) {
    case model::CircuitKind::RL:
      return QStringLiteral("Circuit RL : τ = L/R = ") + seconds(exact.Constante_LsurR);
    case model::CircuitKind::RC:
      return QStringLiteral("Circuit RC : τ = RC = ") + seconds(exact.Constante_RC);
    case model::CircuitKind::RLC:
      break;
  }
  const double m = exact.Coeff_m;
  const QString regime = m > 1    ? QStringLiteral("régime apériodique")
                         : m == 1 ? QStringLiteral("régime critique")
                                  : QStringLiteral("régime pseudo-périodique");
  return QStringLiteral("Circuit RLC : m = ") + Number(m) + QStringLiteral(" ; ω0 = ") +
         Number(exact.Coeff_w0) + QStringLiteral(" rad/s ; ") + regime;
}

QStringList ProjectorTexts(const scope::TFormOscillo& oscillo) {
  QString first =
      scope::Scope.Texte_TempsDiv + QStringLiteral("    ") + scope::Scope.Texte_VoltsDiv;
  const QString cursors = oscillo.CursorReadoutText();
  if (!cursors.isEmpty())
    first +=
        QStringLiteral("    ") + QString(cursors).replace(QLatin1Char('\n'), QStringLiteral("   "));
  else if (oscillo.CheckBox_On->Checked())
    first += QStringLiteral("    ") + scope::Scope.Texte_Tracking;
  return {first, KeyFiguresText(oscillo)};
}

ProjectorView::ProjectorView(scope::TFormOscillo& oscillo, const QList<QAction*>& actions)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), oscillo_(oscillo) {
  setWindowTitle(QStringLiteral("Vue projecteur"));
  setAccessibleName(QStringLiteral("Vue projecteur"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  // The shortcuts of the main window work here too.
  addActions(actions);
  connect(&oscillo, &scope::TFormOscillo::Redrawn, this, [this] {
    update();
    Describe();
  });
  Describe();
}

void ProjectorView::Describe() {
  // What the screen reader says of the view: the screen's own words and
  // the circuit's key figures of the band.
  const QString description =
      oscillo_.ScreenDescription() + QLatin1Char(' ') + KeyFiguresText(oscillo_) + QLatin1Char('.');
  if (description != accessibleDescription()) setAccessibleDescription(description);
}

void ProjectorView::Paint(QPainter& painter, QSize size) const {
  painter.fillRect(QRect(QPoint(0, 0), size), Qt::black);
  const QSize screen(oscillo_.PaintBox1->width(), oscillo_.PaintBox1->height());
  const ProjectorLayout layout = LayOutProjector(size, screen);
  scope::ScreenScene scene = scope::SceneOf(oscillo_);
  scene.withLegends = false;
  painter.save();
  painter.translate(layout.screen.topLeft());
  painter.scale(qreal(layout.screen.width()) / screen.width(),
                qreal(layout.screen.height()) / screen.height());
  scope::PaintScreen(painter, scene, scope::ScreenColours());
  painter.restore();

  QFont font = widgets::InterfaceFont(layout.textPixels, true);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  const QStringList lines = ProjectorTexts(oscillo_);
  const int lineHeight = layout.band.height() / kTextLines;
  for (int i = 0; i < lines.size(); ++i) {
    const QRect line(layout.band.left(), layout.band.top() + i * lineHeight, layout.band.width(),
                     lineHeight);
    painter.drawText(line, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, lines[i]);
  }
}

void ProjectorView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  Paint(painter, size());
}

void ProjectorView::contextMenuEvent(QContextMenuEvent* event) {
  // The screen's own menu, where the view is.
  QMenu::exec(oscillo_.PaintBox1->actions(), event->globalPos(), nullptr, this);
}

void ProjectorView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    emit escapePressed();
    return;
  }
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  if (event->key() == Qt::Key_Menu ||
      (event->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier)) {
    const QPoint centre = rect().center();
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, centre, mapToGlobal(centre));
    contextMenuEvent(&menu);
    return;
  }
  // The screen's own keys (the cursors) act as on the main window.
  QCoreApplication::sendEvent(oscillo_.PaintBox1, event);
}

void ProjectorView::keyReleaseEvent(QKeyEvent* event) {
  QCoreApplication::sendEvent(oscillo_.PaintBox1, event);
}

}  // namespace app
