/*
 * Puts the capture's entries into the screen's menu and keeps them in step with the ScreenCapture
 * object, which holds the real state. A click goes to the capture or to the file opener; the
 * capture's changed signal comes back through Follow, which greys and ticks the entries to match.
 * The settings window is made late and then kept, so window_ stays null until OpenSettings has run
 * with a capture open.
 */
#include "app/capture_actions.h"

#include <QAction>

#include "app/capture_window.h"
#include "app/form1.h"
#include "app/open_file.h"
#include "app/tool_windows.h"
#include "scope/form_oscillo.h"
#include "scope/teaching/screen_capture.h"
#include "widgets/application.h"

namespace app {

CaptureActions::CaptureActions(TForm1& form, QWidget& screen)
    : QObject(&form), form_(form), opener_(new FileOpener(form)) {
  // The body is copied into the returned lambda, so the connection does not depend on this
  // constructor's locals.
  const auto guarded = [](auto body) { return [body] { widgets::Application().Guard(body); }; };
  open = new QAction(QStringLiteral("Ouvrir…"), this);
  open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  connect(open, &QAction::triggered, this, guarded([this] { opener_->ChooseAndOpen(); }));
  settings = new QAction(QStringLiteral("Capture…"), this);
  connect(settings, &QAction::triggered, this, guarded([this] { OpenSettings(); }));
  scope::ScreenCapture* capture = form.Oscillo->Capture;
  showFit = new QAction(QStringLiteral("Afficher l'ajustement"), this);
  showFit->setCheckable(true);
  connect(showFit, &QAction::toggled, capture, &scope::ScreenCapture::ShowFit);
  close = new QAction(QStringLiteral("Fermer la capture"), this);
  connect(close, &QAction::triggered, capture, &scope::ScreenCapture::Close);
  connect(capture, &scope::ScreenCapture::changed, this, &CaptureActions::Follow);
  Follow();

  auto* separator = new QAction(this);
  separator->setSeparator(true);
  screen.addActions({separator, open, settings, showFit, close});
  form.addAction(open);
  opener_->AcceptDrops(form);
}

void CaptureActions::Follow() {
  const scope::ScreenCapture& capture = *form_.Oscillo->Capture;
  for (QAction* action : {settings, showFit, close}) action->setEnabled(capture.IsOpen());
  // setChecked emits toggled, which calls ShowFit with the value the capture already has.
  if (showFit->isChecked() != capture.FitShown()) showFit->setChecked(capture.FitShown());
  if (!capture.IsOpen() && window_) window_->hide();
}

void CaptureActions::OpenSettings() {
  if (!form_.Oscillo->Capture->IsOpen()) return;
  // Made on first use: closed at start, the program holds no such window.
  if (!window_) {
    window_ = new CaptureWindow(form_);
    opener_->AcceptDrops(*window_);
  }
  ShowToolWindow(form_, *window_);
}

}  // namespace app
