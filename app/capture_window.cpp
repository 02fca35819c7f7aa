/*
 * Shows the open capture's file, channel and step instant, and sends the user's edits back to the
 * capture. An edit calls ChooseChannel or SetShift; the capture's changed signal calls Refresh,
 * which writes the controls with their signals blocked so that the round ends there. The capture
 * counts in seconds while the box shows the time base's unit: Refresh stores the factor in
 * unitSeconds_ and InstantTyped uses it to convert back.
 */
#include "app/capture_window.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cmath>

#include "app/form1.h"
#include "scope/form_oscillo.h"
#include "scope/oscillo_state.h"
#include "scope/teaching/screen_capture.h"

namespace app {

CaptureWindow::CaptureWindow(TForm1& form) : QWidget(&form, Qt::Tool), form_(form) {
  setWindowTitle(QStringLiteral("Capture"));
  file_ = new QLabel(this);
  file_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  channel = new QComboBox(this);
  stepInstant = new QDoubleSpinBox(this);
  stepInstant->setLocale(QLocale(QLocale::French));
  stepInstant->setDecimals(4);
  stepInstant->setRange(-1e12, 1e12);
  // The value is sent when the entry is finished, not at each key: typing 125 would otherwise move
  // the capture to 1, then 12, then 125.
  stepInstant->setKeyboardTracking(false);
  unit_ = new QLabel(this);
  detected = new QPushButton(QStringLiteral("Instant détecté"), this);
  auto* instantRow = new QHBoxLayout;
  instantRow->addWidget(stepInstant, 1);
  instantRow->addWidget(unit_);
  instantRow->addWidget(detected);

  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("Fichier :"), file_);
  fields->addRow(QStringLiteral("Voie affichée et ajustée :"), channel);
  fields->addRow(QStringLiteral("Instant de l'échelon (t = 0) :"), instantRow);
  auto* hint = new QLabel(
      QStringLiteral("Sur l'écran, Alt+Gauche et Alt+Droite déplacent la capture d'une colonne "
                     "(avec Maj, d'une division), Alt+Origine la remet à l'instant détecté."),
      this);
  hint->setWordWrap(true);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(hint);
  stepInstant->setAccessibleName(QStringLiteral("Instant de l'échelon"));

  auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(close, &QShortcut::activated, this, &QWidget::close);
  scope::ScreenCapture* capture = form_.Oscillo->Capture;
  // activated comes from the user's choice and not from setCurrentIndex, so Refresh cannot choose
  // a channel by itself.
  connect(channel, &QComboBox::activated, capture,
          [capture](int index) { capture->ChooseChannel(static_cast<std::size_t>(index)); });
  connect(stepInstant, &QDoubleSpinBox::valueChanged, this, &CaptureWindow::InstantTyped);
  // A shift of 0 is the detected instant itself, since StepInstant less Shift gives the instant
  // found in the data.
  connect(detected, &QPushButton::clicked, capture, [capture] { capture->SetShift(0); });
  connect(capture, &scope::ScreenCapture::changed, this, &CaptureWindow::Refresh);
  connect(form_.Oscillo, &scope::TFormOscillo::Redrawn, this, &CaptureWindow::Refresh);
}

void CaptureWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Refresh();
}

void CaptureWindow::Refresh() {
  const scope::ScreenCapture& capture = *form_.Oscillo->Capture;
  // A hidden window skips the work at each redraw; showEvent calls this again, so what was missed
  // is caught up before the user sees it.
  if (!isVisible() || !capture.IsOpen()) return;
  const model::Capture& data = capture.Data();
  const QString file =
      QFileInfo(QString::fromStdString(data.fileName)).fileName() + QStringLiteral(" (") +
      QString::fromUtf8(model::CaptureLayoutName(data.layout)) + QStringLiteral("), ") +
      QLocale(QLocale::French).toString(qulonglong(data.rows)) + QStringLiteral(" lignes");
  if (file_->text() != file) file_->setText(file);
  QStringList names;
  for (const model::CaptureChannel& c : data.channels)
    names << QString::fromStdString(c.name) +
                 (c.unit.empty()
                      ? QString()
                      : QStringLiteral(" (") + QString::fromStdString(c.unit) + QLatin1Char(')'));
  QStringList shown;
  for (int i = 0; i < channel->count(); ++i) shown << channel->itemText(i);
  // Blocked until the function returns, because clearing, filling and selecting all change the
  // current index.
  const QSignalBlocker quiet(channel);
  if (shown != names) {
    channel->clear();
    channel->addItems(names);
  }
  if (channel->currentIndex() != static_cast<int>(data.channel))
    channel->setCurrentIndex(static_cast<int>(data.channel));

  const scope::TimeUnit unit = scope::TimeBaseUnit(scope::Scope.Duree_Ecran);
  unitSeconds_ = unit.seconds;
  if (unit_->text() != unit.symbol) unit_->setText(unit.symbol);
  stepInstant->setSuffix(QString());
  // One screen column per step of the arrows.
  const double column = form_.Oscillo->CurrentCaptureFrame().secondsPerColumn / unit.seconds;
  const QSignalBlocker still(stepInstant);
  stepInstant->setSingleStep(column);
  const double value = capture.StepInstant() / unit.seconds;
  // The tolerance is 1e-9 for values up to 1 and grows with them beyond: at 2000 it is 2e-6.
  if (std::abs(stepInstant->value() - value) > 1e-9 * std::max(1.0, std::abs(value)))
    stepInstant->setValue(value);
  detected->setEnabled(capture.Shift() != 0);
}

void CaptureWindow::InstantTyped(double value) {
  scope::ScreenCapture& capture = *form_.Oscillo->Capture;
  if (!capture.IsOpen()) return;
  const double detectedInstant = capture.StepInstant() - capture.Shift();
  // With StepInstant at 0.005 s and Shift at 0.001 s, the detected instant is 0.004 s. Typing 6 in
  // milliseconds then gives a shift of 0.006 - 0.004 = 0.002 s.
  capture.SetShift(value * unitSeconds_ - detectedInstant);
}

}  // namespace app
