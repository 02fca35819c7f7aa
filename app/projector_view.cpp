#include "app/projector_view.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cmath>

#include "model/measure_text.h"
#include "model/number_text.h"
#include "scope/form_oscillo.h"
#include "scope/oscillo_state.h"
#include "scope/screen/screen_look.h"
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

// With a 1920 by 1080 display and a 500 by 400 screen, the texts take 54 pixels, the margin 27 and
// the band 2 * 54 * 3 / 2 = 162. That leaves a room of 1866 by 864, so the screen is shown at 1080
// by 864 from (420, 27), and the band runs from 904 to 1066, inside the display.
ProjectorLayout LayOutProjector(QSize display, QSize screen) {
  ProjectorLayout layout;
  layout.textPixels = std::max(16, display.height() / kTextShare);
  const int margin = layout.textPixels / 2;
  const int bandHeight = kTextLines * layout.textPixels * 3 / 2;
  // At least one pixel each way, so that a tiny display still gives scaled() a positive size.
  const QSize room(std::max(1, display.width() - 2 * margin),
                   std::max(1, display.height() - bandHeight - 2 * margin));
  const QSize shown = screen.scaled(room, Qt::KeepAspectRatio);
  layout.screen = QRect(QPoint((display.width() - shown.width()) / 2, margin), shown);
  // QRect::bottom() is top + height - 1, hence the + 1 to reach the first row under the screen.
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
  // The regime is decided on the unrounded m: 1.0004 is rounded to 1 for the text, yet counts as
  // above 1.
  const QString regime = m > 1    ? QStringLiteral("régime apériodique")
                         : m == 1 ? QStringLiteral("régime critique")
                                  : QStringLiteral("régime pseudo-périodique");
  return QStringLiteral("Circuit RLC : m = ") + Number(m) + QStringLiteral(" ; ω0 = ") +
         Number(exact.Coeff_w0) + QStringLiteral(" rad/s ; ") + regime;
}

QStringList ProjectorTexts(const scope::TFormOscillo& oscillo) {
  QString first =
      scope::Scope.Texte_TempsDiv + QStringLiteral("    ") + scope::Scope.Texte_VoltsDiv;
  // The cursors' read-out takes the place of the tracking caption, which needs CheckBox_On
  // checked. Its line breaks become spaces because Paint draws each entry as a single line.
  const QString cursors = oscillo.CursorReadoutText();
  if (!cursors.isEmpty())
    first +=
        QStringLiteral("    ") + QString(cursors).replace(QLatin1Char('\n'), QStringLiteral("   "));
  else if (oscillo.CheckBox_On->Checked())
    first += QStringLiteral("    ") + scope::Scope.Texte_Tracking;
  // Paint divides the band by kTextLines, so the number of entries must stay equal to it.
  return {first, KeyFiguresText(oscillo)};
}

ProjectorView::ProjectorView(scope::TFormOscillo& oscillo, const QList<QAction*>& actions)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), oscillo_(oscillo) {
  setWindowTitle(QStringLiteral("Vue projecteur"));
  setAccessibleName(QStringLiteral("Vue projecteur"));
  // Qt no longer clears the background, so Paint has to fill the whole area itself.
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

FittedLine FitBandLine(const QString& text, QSize slot, int textPixels) {
  const auto widest = [](const QFont& font, const QStringList& rows) {
    const QFontMetricsF metrics(font);
    qreal w = 0;
    for (const QString& row : rows) w = std::max(w, metrics.horizontalAdvance(row));
    return w;
  };
  // The largest pixel size, at most the band's, at which the rows are no
  // wider than the slot and, one under the other, no higher than it.
  const auto fit = [&](const QStringList& rows) {
    QFont font = widgets::InterfaceFont(textPixels, true);
    int pixels = textPixels;
    for (int step = 0; step < 3 && pixels > 1; ++step) {
      font.setPixelSize(pixels);
      const qreal width = widest(font, rows);
      const qreal height = QFontMetricsF(font).height() * rows.size();
      const qreal shrink = std::min({1.0, slot.width() / std::max<qreal>(1, width),
                                     slot.height() / std::max<qreal>(1, height)});
      if (shrink >= 1) break;
      pixels = std::max(1, int(pixels * shrink));
    }
    return FittedLine{pixels, rows};
  };
  FittedLine best = fit({text});
  // A read-out joined by wide gaps may go on two rows, cut at the gap
  // nearest its middle.
  const QString gap = QStringLiteral("   ");
  qsizetype cut = -1;
  for (qsizetype at = text.indexOf(gap); at >= 0; at = text.indexOf(gap, at + gap.size()))
    if (cut < 0 || std::abs(at - text.size() / 2) < std::abs(cut - text.size() / 2)) cut = at;
  if (best.pixels < textPixels && cut > 0) {
    const FittedLine two = fit({text.left(cut).trimmed(), text.mid(cut).trimmed()});
    if (two.pixels > best.pixels) best = two;
  }
  return best;
}

const QImage& ProjectorView::Band(const ProjectorLayout& layout, qreal ratio) {
  const QStringList lines = ProjectorTexts(oscillo_);
  if (lines == bandLines_ && layout.band.size() == bandSize_ && band_.devicePixelRatio() == ratio &&
      !band_.isNull())
    return band_;
  bandLines_ = lines;
  bandSize_ = layout.band.size();
  band_ = QImage(layout.band.size() * ratio, QImage::Format_RGB32);
  band_.setDevicePixelRatio(ratio);
  band_.fill(Qt::black);
  QPainter painter(&band_);
  painter.setPen(Qt::white);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  const int lineHeight = layout.band.height() / kTextLines;
  for (int i = 0; i < lines.size(); ++i) {
    const QRect line(0, i * lineHeight, layout.band.width(), lineHeight);
    const FittedLine fitted = FitBandLine(lines[i], line.size(), layout.textPixels);
    painter.setFont(widgets::InterfaceFont(fitted.pixels, true));
    painter.drawText(line, Qt::AlignHCenter | Qt::AlignVCenter,
                     fitted.rows.join(QLatin1Char('\n')));
  }
  return band_;
}

scope::ScreenScene ProjectorView::Scene(QSize size) {
  const QSize screen(oscillo_.PaintBox1->width(), oscillo_.PaintBox1->height());
  return Scene(LayOutProjector(size, screen));
}

scope::ScreenScene ProjectorView::Scene(const ProjectorLayout& layout) {
  const qreal scale = qreal(layout.screen.width()) / oscillo_.PaintBox1->width();
  scope::ScreenScene scene = scope::SceneOf(oscillo_);
  scene.withLegends = false;
  // The screen's font drawn at the scale is as high as the band's when its
  // pixel size is the band's divided by the scale.
  LayOutTexts(scene, std::max(1, int(std::lround(layout.textPixels / scale))));
  scene.font = textFont_;
  scene.teaching = &teaching_;
  scene.cursors = cursors_.on ? &cursors_ : nullptr;
  return scene;
}

void ProjectorView::LayOutTexts(const scope::ScreenScene& scene, int pixels) {
  // One pixel smaller at a time until every text stands clear of the
  // others: only a crowded screen (three references, the cursors and a
  // capture) on a small display shrinks them, and never below the
  // window's own size, at which they are placed on the window.
  const int least = std::min(pixels, scene.font.pixelSize());
  textFont_ = scene.font;
  for (int size = pixels;; --size) {
    textFont_.setPixelSize(size);
    // No legends drawn: the bottom corners go down to the screen's edge.
    oscillo_.LayOutTexts(textFont_, false, teaching_, cursors_, placement_);
    if (size <= least || placement_.AllApart()) break;
  }
}

void ProjectorView::Paint(QPainter& painter, QSize size) {
  const QSize screen(oscillo_.PaintBox1->width(), oscillo_.PaintBox1->height());
  const ProjectorLayout layout = LayOutProjector(size, screen);
  const qreal ratio = painter.device()->devicePixelRatioF();
  const scope::ScreenScene scene = Scene(layout);
  const qreal scale = qreal(layout.screen.width()) / screen.width();
  // The screen at the device's resolution, copied pixel for pixel.
  const QImage& picture = raster_.Draw(scene, scale * ratio, scope::ProjectorColours());
  const QRectF shown(layout.screen.topLeft(), QSizeF(picture.size()) / ratio);
  const QImage& band = Band(layout, ratio);
  QRegion around(QRect(QPoint(0, 0), size));
  around -= shown.toAlignedRect();
  around -= layout.band;
  for (const QRect& rect : around) painter.fillRect(rect, Qt::black);
  painter.drawImage(shown, picture, QRectF(picture.rect()));
  painter.drawImage(QRectF(layout.band), band, QRectF(band.rect()));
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
  // The keypad flag is dropped so that it cannot defeat the exact comparison with Shift.
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  if (event->key() == Qt::Key_Menu ||
      (event->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier)) {
    // A keyboard request has no pointer position, so the menu opens at the centre of the view.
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
