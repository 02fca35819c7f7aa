#include "scope/form_oscillo.h"

#include <QPaintEvent>
#include <QRegion>

#include "scope/oscillo_state.h"
#include "widgets/application.h"

namespace scope {

TFormOscillo::TFormOscillo(QWidget* parent) : widgets::TForm(parent) {
  BuildLayout();
  SetUpScreenTools();
  SetUpCapture();
  DescribeScreenAndBars();
  OnCreate(this);
}

void TFormOscillo::OnCreate(QObject* Sender) {
  SetStartValues(Scope, PaintBox1->height());
  InitPaintBox1(Sender);
  TableauCourbes(Sender);
}

void TFormOscillo::SetCircuitButtons(widgets::TRadioButton* rl, widgets::TRadioButton* rc,
                                     widgets::TRadioButton* rlc) {
  circuitRL_ = rl;
  circuitRC_ = rc;
  circuitRLC_ = rlc;
}

void TFormOscillo::paintEvent(QPaintEvent* event) {
  // Qt also paints the form under its non-opaque controls when only they
  // change (a pressed button, a hover); the form's own paint event is a
  // request for its bare surface.
  QRegion bare = event->region();
  for (const QWidget* control : Client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (control->isVisible()) bare -= control->geometry();
  if (!bare.isEmpty()) widgets::Application().Guard([&] { OnPaint(this); });
  widgets::TForm::paintEvent(event);
}

}  // namespace scope
