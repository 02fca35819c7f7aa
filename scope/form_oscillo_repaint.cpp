// The repaint cycle and its steps. Every picture is drawn whole from the
// state and the readings computed from it; nothing of the previous picture
// is kept.
#include <algorithm>

#include "model/curve_tables.h"
#include "scope/form_oscillo.h"
#include "scope/oscillo_state.h"
#include "scope/screen/screen_geometry.h"
#include "scope/screen/screen_painter.h"
#include "scope/teaching/cursor_layout.h"
#include "scope/teaching/screen_tools.h"

namespace scope {

namespace {

/// The widths of the cursors' labels A and B in the canvas's font.
std::array<int, 2> CursorLabelWidths(const widgets::TCanvas& canvas) {
  return {canvas.TextWidth(CursorLabel(MeasureCursor::A)),
          canvas.TextWidth(CursorLabel(MeasureCursor::B))};
}

}  // namespace

void TFormOscillo::OnPaint(QObject* Sender) {
  TableauCourbes(Sender);
  Redraw();
}

void TFormOscillo::Redraw() {
  ++repaintCount_;
  InitPaintBox1();
  TracerLesCourbes();
  PaintBox1->Invalidate();
  AnnounceScreen();
  emit Redrawn();
}

// Lays the background for the cycle. With no channel checked it also turns tracking off, so the
// settings that TracerLesCourbes reads afterwards already show it off.
void TFormOscillo::InitPaintBox1(QObject*) {
  DrawScreenAndGraticule(PaintBox1->Canvas(), PaintBox1->width(), PaintBox1->height());
  // One checked channel is enough to leave tracking as it is; the legends then come from
  // TracerLesCourbes.
  for (const widgets::TCheckBox* box : ChannelBoxes())
    if (box->Checked()) return;
  // Tracking never stays on without a channel; when it was on, this runs
  // CheckBox_OnClick and its nested cycle before the legends.
  CheckBox_On->SetChecked(false);
  IncrustEcran();
}

void TFormOscillo::IncrustEcran() {
  DrawLegends(PaintBox1->Canvas(), Scope, CheckBox_On->Checked());
}

void TFormOscillo::TableauCourbes(QObject*) {
  const model::TabulationSettings settings{
      .Echelle_Verticale = Scope.Echelle_Verticale,
      .Vernier_Tension = Scope.Vernier_Tension,
      .Gain_Sonde = Scope.Gain_Sonde,
      .Decalage_Vertical = Scope.Decalage_Vertical,
      .Duree_Ecran = Scope.Duree_Ecran,
      .width = PaintBox1->width(),
      .height = PaintBox1->height(),
      .vernierTemps = ScrollBarVernierTemps->Position(),
  };
  // Refills the shared model::Curves, which DrawTraces and PlaceReadout read later in the same
  // cycle.
  model::Tabulate(model::Circuit, SelectedCircuit(), settings, model::Curves);
  // The references follow the controls as the live curves do.
  if (References.Count() > 0) References.Tabulate(settings);
}

void TFormOscillo::TracerLesCourbes(QObject*) {
  const TraceSettings settings = CurrentTraceSettings();
  // The readings before anything is drawn.
  ReadTracking(model::Curves, settings, PaintBox1->width(), PaintBox1->height(), Scope);
  Readings();
  ReadCapture(ReadingInputsNow(), readings_.capture);
  StartPlacement(settings);
  DrawReferenceCurves(settings);
  DrawCapture();
  DrawTraces(PaintBox1->Canvas(), model::Curves, Scope, settings);
  DrawReadingAids(settings);
  DrawMeasuringCursors();
  DrawLegends(PaintBox1->Canvas(), Scope, settings.trackingOn);
  DrawReferenceKey();
  DrawCaptureKey();
}

void TFormOscillo::DrawMeasuringCursors() {
  const std::optional<CursorReadout>& readout = readings_.cursors;
  overlay_.on = readout.has_value();
  if (!readout) return;
  const CursorsState& cursors = readout->cursors;
  overlay_.columnA = cursors.columnA;
  overlay_.columnB = cursors.columnB;
  overlay_.active = cursors.active;
  widgets::TCanvas& canvas = PaintBox1->Canvas();
  // Only the lines a step changed are laid out again, in the colours they
  // are written in, so that writing them copies their boxes.
  canvas.SetFontColor(MeasureCursorColour());
  for (std::size_t i = 0; i < overlay_.lines.size(); ++i) {
    if (overlay_.lines[i] == readout->lines[i] && !overlay_.lines[i].isEmpty()) continue;
    overlay_.lines[i] = readout->lines[i];
    overlay_.widths[i] = canvas.LayOutText(overlay_.lines[i]);
  }
  const int lineHeight = canvas.TextHeight();
  overlay_.readout = placement_->InCorner(ReadoutSize(overlay_.widths, lineHeight));
  const std::array<int, 2> labels = {canvas.TextWidth(CursorLabel(MeasureCursor::A)),
                                     canvas.TextWidth(CursorLabel(MeasureCursor::B))};
  DrawCursorsOverlay(canvas, overlay_, LayOutCursors(overlay_, labels, lineHeight, canvas.Width()));
}

void TFormOscillo::StartPlacement(const TraceSettings& settings) {
  widgets::TCanvas& canvas = PaintBox1->Canvas();
  if (!placement_) placement_.emplace(0, 0, 0, 0, ScreenContent{});
  // The labels measured only while they are drawn: a text the canvas has
  // not laid out is measured with allocations.
  const std::array<int, 2> labels =
      readings_.cursors ? CursorLabelWidths(canvas) : std::array<int, 2>{};
  BeginPlacement(*placement_, settings, canvas.TextHeight(), labels, true);
}

void TFormOscillo::BeginPlacement(TextPlacement& placement, const TraceSettings& settings,
                                  int lineHeight, const std::array<int, 2>& labelWidths,
                                  bool legendRows) const {
  const widgets::TCanvas& canvas = PaintBox1->Canvas();
  const int width = canvas.Width(), height = canvas.Height();
  ScreenContent content{&model::Curves, &Scope, settings};
  const std::optional<CursorReadout>& readout = readings_.cursors;
  if (readout) content.cursorColumns = {readout->cursors.columnA, readout->cursors.columnB};
  // The top corners below the cursors' labels, which take up to two lines;
  // the bottom ones above the legends' rows (the time and volts legends and
  // the tracking text).
  const int top = readout ? 1 + 2 * lineHeight + kReadoutMargin : TextPlacement::kMargin;
  const int bottom = legendRows ? std::min(Scope.Position_TexteVolts.y(), height) - 2 : height - 2;
  placement.Reset(width, height, top, bottom, content);
  // The legends' rows, whatever their texts' widths: measuring the texts
  // at each repaint would lay them out again.
  if (legendRows) placement.Reserve(QRect(0, bottom + 2, width, height - bottom - 2));
  if (readout) {
    CursorsOverlay columns;
    columns.columnA = readout->cursors.columnA;
    columns.columnB = readout->cursors.columnB;
    const CursorLayout layout = LayOutCursors(columns, labelWidths, lineHeight, width);
    for (int i = 0; i < 2; ++i)
      placement.Reserve(QRect(layout.labels[i], QSize(labelWidths[i], lineHeight)));
  }
}

void TFormOscillo::LayOutTexts(const QFont& font, bool legendRows, TeachingOverlay& teaching,
                               CursorsOverlay& cursors, TextPlacement& placement) const {
  const QFontMetrics metrics(font);
  const TraceSettings settings = CurrentTraceSettings();
  const auto width = [&](const QString& text) {
    return std::max(1, metrics.horizontalAdvance(text));
  };
  BeginPlacement(placement, settings, metrics.height(),
                 {width(CursorLabel(MeasureCursor::A)), width(CursorLabel(MeasureCursor::B))},
                 legendRows);
  teaching = teaching_;
  teaching.aids.Clear();
  PlaceReadingAids(teaching.aids, placement, settings, metrics);
  cursors = overlay_;
  if (cursors.on) {
    for (std::size_t i = 0; i < cursors.lines.size(); ++i)
      cursors.widths[i] = width(cursors.lines[i]);
    cursors.readout = placement.InCorner(ReadoutSize(cursors.widths, metrics.height()));
  }
  teaching.key.Clear();
  if (!teaching.references.Empty()) PlaceReferenceKey(teaching.key, placement, metrics);
  teaching.captureKey.Clear();
  PlaceCaptureKey(teaching.captureKey, placement, metrics);
}

TraceSettings TFormOscillo::CurrentTraceSettings() const {
  TraceSettings settings;
  const auto boxes = ChannelBoxes();
  // The index is the Channel value, the same one ChannelBoxes uses to fill its array.
  for (int channel = 0; channel < kChannelCount; ++channel)
    settings.checked[channel] = boxes[channel]->Checked();
  settings.shiftApplied = CheckBox_PosiHori->Checked();
  settings.penWidth = TrackBar_Focus->Position();
  settings.trackingOn = CheckBox_On->Checked();
  settings.trackingColumn = ScrollBar_Tracking->Position();
  settings.followed = FollowedCurve();
  return settings;
}

std::array<widgets::TCheckBox*, kChannelCount> TFormOscillo::ChannelBoxes() const {
  // Slots start null and callers dereference them unchecked, so a new channel needs its box
  // assigned here.
  std::array<widgets::TCheckBox*, kChannelCount> boxes{};
  boxes[int(Channel::E)] = CheckBox_E;
  boxes[int(Channel::I)] = CheckBox_I;
  boxes[int(Channel::RI)] = CheckBox_RI;
  boxes[int(Channel::LI)] = CheckBox_LI;
  boxes[int(Channel::I0)] = CheckBox_I0;
  boxes[int(Channel::Uc)] = CheckBox_Uc;
  boxes[int(Channel::Uc0)] = CheckBox_Uc0;
  return boxes;
}

model::CircuitKind TFormOscillo::SelectedCircuit() const {
  // Until all three buttons exist, the answer is RC, whichever is checked.
  if (!circuitRL_ || !circuitRC_ || !circuitRLC_) return model::CircuitKind::RC;
  if (circuitRL_->Checked()) return model::CircuitKind::RL;
  if (circuitRC_->Checked()) return model::CircuitKind::RC;
  // RLC is reached by elimination; its own button's state is not read.
  return model::CircuitKind::RLC;
}

Followed TFormOscillo::FollowedCurve() const {
  // The first checked button in this order wins, and None means that none of the four is checked.
  if (RadioButton_Uc->Checked()) return Followed::Uc;
  if (RadioButton_RI->Checked()) return Followed::RI;
  if (RadioButton_LI->Checked()) return Followed::LI;
  if (RadioButton_I->Checked()) return Followed::I;
  return Followed::None;
}

}  // namespace scope
