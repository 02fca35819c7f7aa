// Channel selection, current probe, tracking cursor and the about message.
#include "model/program_info.h"
#include "scope/form_oscillo.h"
#include "scope/oscillo_state.h"
#include "scope/probe_steps.h"
#include "widgets/application.h"

namespace scope {

void TFormOscillo::ChannelBoxClick(QObject* Sender) { OnPaint(Sender); }

void TFormOscillo::ProbeButtonClick(const ProbeStep& step, QObject* Sender) {
  Scope.Gain_Sonde = step.gain;
  OnPaint(Sender);
}

void TFormOscillo::CheckBox_OnClick(QObject* Sender) {
  QWidget* const trackingControls[] = {RadioButton_RI, RadioButton_LI, RadioButton_Uc,
                                       RadioButton_I, ScrollBar_Tracking};
  const bool on = CheckBox_On->Checked();
  // Tracking always restarts on uc; selecting it checks its channel when it
  // was not selected already.
  if (on) RadioButton_Uc->SetChecked(true);
  for (QWidget* control : trackingControls) control->setEnabled(on);
  OnPaint(Sender);
}

void TFormOscillo::TrackedCurveClick(widgets::TCheckBox* channel, QObject* Sender) {
  channel->SetChecked(true);
  OnPaint(Sender);
}

void TFormOscillo::proposde1Click(QObject*) {
  widgets::Application().MessageBox(QString::fromStdString(model::AboutText()),
                                    QString::fromStdString(model::kAboutCaption));
}

}  // namespace scope
