/*
 * Gathers what the drawings need from the form and the globals into one ScreenScene. Tables,
 * state, circuit, references, fit, cursors and teaching are pointers to live data, so draw the
 * scene before these change or go away.
 */
#include "scope/screen/screen_scene.h"

#include "scope/form_oscillo.h"
#include "scope/teaching/screen_capture.h"

namespace scope {

ScreenScene SceneOf(const TFormOscillo& form) {
  ScreenScene scene;
  scene.width = form.PaintBox1->width();
  scene.height = form.PaintBox1->height();
  scene.tables = &model::Curves;
  scene.state = &Scope;
  scene.settings = form.CurrentTraceSettings();
  scene.font = form.PaintBox1->CanvasFont();
  const auto boxes = form.ChannelBoxes();
  for (int channel = 0; channel < kChannelCount; ++channel)
    scene.names[channel] = boxes[channel]->text();
  scene.circuit = &model::Circuit;
  scene.kind = form.SelectedCircuit();
  scene.vernierTemps = form.ScrollBarVernierTemps->Position();
  scene.references = &form.References;
  // Without an open capture showing its fit, fit stays null and captureFrame keeps its defaults.
  if (form.Capture && form.Capture->IsOpen() && form.Capture->FitShown()) {
    scene.fit = &form.Capture->Fit(scene.kind);
    scene.captureFrame = form.CurrentCaptureFrame();
  }
  if (form.Overlay().on) scene.cursors = &form.Overlay();
  scene.teaching = &form.Teaching();
  return scene;
}

}  // namespace scope
