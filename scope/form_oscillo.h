#pragma once

#include <QFont>
#include <QFontMetrics>
#include <array>
#include <cstdint>
#include <optional>

class QKeyEvent;
class QMouseEvent;

#include "model/circuit_state.h"
#include "model/curves_csv.h"
#include "scope/screen/screen_overlay.h"
#include "scope/screen/screen_painter.h"
#include "scope/screen/text_placement.h"
#include "scope/screen_readings.h"
#include "scope/teaching/cursor_readout.h"
#include "scope/teaching/reading_aids.h"
#include "scope/teaching/reference_curves.h"
#include "scope/teaching/screen_capture.h"
#include "widgets/button.h"
#include "widgets/check_box.h"
#include "widgets/form.h"
#include "widgets/group_box.h"
#include "widgets/label.h"
#include "widgets/paint_box.h"
#include "widgets/panel.h"
#include "widgets/radio_button.h"
#include "widgets/scroll_bar.h"
#include "widgets/track_bar.h"

namespace scope {

struct TimeBaseStep;
struct VoltsStep;
struct ProbeStep;
class ScreenTools;

/// The simulated bench oscilloscope, embedded in the main window: the black
/// screen PaintBox1 framed by the channel, time base, amplitude, probe, beam
/// focus and tracking controls. The handlers keep no state of their own: the
/// process-wide Scope and the controls' properties hold it all.
class TFormOscillo : public widgets::TForm {
  Q_OBJECT

 public:
  /// Lays out the controls, then runs OnCreate.
  explicit TFormOscillo(QWidget* parent = nullptr);

  /// Start values of the oscilloscope state, then a first picture.
  void OnCreate(QObject* Sender = nullptr);

  /// The repaint cycle: tabulation, screen and graticule, traces and legends.
  void OnPaint(QObject* Sender = nullptr);

  /// The repaint cycle from the curve tables already held, for a change that
  /// leaves the curves as they are: a measuring cursor moved, shown or made
  /// active, the measured channel, a reading aid.
  void Redraw();

  /// The main window's circuit buttons, read by every tabulation.
  void SetCircuitButtons(widgets::TRadioButton* rl, widgets::TRadioButton* rc,
                         widgets::TRadioButton* rlc);

  /// Number of repaint cycles started since creation.
  std::uint64_t RepaintCount() const { return repaintCount_; }

  /// Blanks the screen, draws the graticule and switches the tracking off
  /// when no channel is checked.
  void InitPaintBox1(QObject* Sender = nullptr);
  /// Writes the time and volts legends, and the tracking text while on.
  void IncrustEcran();
  /// Recomputes the seven curve tables for the selected circuit.
  void TableauCourbes(QObject* Sender = nullptr);
  /// Draws the checked traces, the tracking cursor and the legends.
  void TracerLesCourbes(QObject* Sender = nullptr);

  // Time base.
  /// A calibrated time/division button, one row of kTimeBaseSteps.
  void TimeBaseButtonClick(const TimeBaseStep& step, QObject* Sender);
  void ScrollBarVernierTempsChange(QObject* Sender = nullptr);
  void ButtonVernierTempsLockClick(QObject* Sender = nullptr);
  void ScrollBar_PosiHoriChange(QObject* Sender = nullptr);
  void CheckBox_PosiHoriClick(QObject* Sender = nullptr);
  void ButtonPosiHoriLockClick(QObject* Sender = nullptr);

  // Amplitude and vertical position.
  /// A calibrated volts/division button, one row of kVoltsSteps.
  void VoltsButtonClick(const VoltsStep& step, QObject* Sender);
  void ScrollBarVernierTensionChange(QObject* Sender = nullptr);
  void ButtonVernierTensLockClick(QObject* Sender = nullptr);
  void ScrollBar_PosiVerticChange(QObject* Sender = nullptr);
  void ButtonPosiVerticLockClick(QObject* Sender = nullptr);

  // Channels, probe, tracking, about.
  /// Any of the seven channel check boxes: the drawing reads them afresh.
  void ChannelBoxClick(QObject* Sender = nullptr);
  /// A probe button, one row of kProbeSteps.
  void ProbeButtonClick(const ProbeStep& step, QObject* Sender);
  void CheckBox_OnClick(QObject* Sender = nullptr);
  /// A tracking radio button: its curve's channel box gets checked so that
  /// the followed curve is always drawn.
  void TrackedCurveClick(widgets::TCheckBox* channel, QObject* Sender);
  void proposde1Click(QObject* Sender = nullptr);

  /// "Cadrer": the calibrated time base, volts per division and vertical
  /// position that frame the transient (ChooseFraming), each set through its
  /// own button's or bar's handler; nothing runs for what is already set.
  void FrameTransient();

  /// The screen in words, as it is drawn: the time and volts legends, the
  /// traces shown, the probe when a current is shown, the tracking read-out
  /// while tracking is on. The screen's accessible description.
  QString ScreenDescription() const;

  /// What the trace layer reads of the controls, afresh: the checked
  /// channels, the shift, the beam focus and the tracking settings.
  TraceSettings CurrentTraceSettings() const;

  /// The channel check boxes indexed by Channel.
  std::array<widgets::TCheckBox*, kChannelCount> ChannelBoxes() const;

  /// The circuit the main window's buttons select (RC before they are set).
  model::CircuitKind SelectedCircuit() const;

  /// How the screen's columns map to time as the traces are drawn: the
  /// calibrated span, the time vernier, the width and the horizontal shift
  /// while it is applied.
  model::CsvTiming ColumnTiming() const;

  /// Puts cursor A and cursor B on the columns nearest to these times, in
  /// seconds after the switch closes, and shows them.
  void PlaceCursorsAtTimes(double tA, double tB);

  /// What the measuring cursors read as the screen shows them, from the
  /// analytic solution; only meaningful while they are on.
  CursorReading ReadCursors() const;

  /// What the screen's tools read as the state stands: the measuring
  /// cursors' read-out and what the reading aids show. The screen, the
  /// notices, the description, "Mesures", the projector view and the exports
  /// all take it.
  const ScreenReadings& Readings() const;

  /// The cursors' read-out lines as they are written on the screen, joined
  /// by newlines; empty while the cursors are off.
  QString CursorReadoutText() const;

  // Screen.
  widgets::TPanel* Panel1;
  widgets::TPaintBox* PaintBox1;
  widgets::TLabel* Label5;
  widgets::TLabel* Label3;
  widgets::TLabel* Label1;

  // Channel selection.
  widgets::TCheckBox* CheckBox_E;
  widgets::TCheckBox* CheckBox_RI;
  widgets::TCheckBox* CheckBox_LI;
  widgets::TCheckBox* CheckBox_Uc;
  widgets::TCheckBox* CheckBox_I;
  widgets::TCheckBox* CheckBox_I0;
  widgets::TCheckBox* CheckBox_Uc0;

  widgets::TGroupBox* GroupBox1;
  widgets::TGroupBox* GroupBox2;
  widgets::TGroupBox* GroupBox3;
  widgets::TGroupBox* GroupBox4;
  widgets::TGroupBox* GroupBox5;

  // GroupBox1: time base.
  widgets::TScrollBar* ScrollBarVernierTemps;
  widgets::TButton* ButtonVernierTempsLock;
  widgets::TLabel* Label4;
  widgets::TScrollBar* ScrollBar_PosiHori;
  widgets::TButton* ButtonPosiHoriLock;
  widgets::TCheckBox* CheckBox_PosiHori;
  widgets::TLabel* Label7;
  // The calibrated time/division buttons (kTimeBaseSteps).
  widgets::TButton *Button_5s, *Button_2s, *Button_1s, *Button_05s, *Button_02s, *Button_01s;
  widgets::TButton *Button_50ms, *Button_20ms, *Button_10ms, *Button_5ms, *Button_2ms, *Button_1ms;
  widgets::TButton *Button_500micro, *Button_200micro, *Button_100micro, *Button_50micro,
      *Button_20micro, *Button_10micro;
  widgets::TButton *Button_5micro, *Button_2micro, *Button_1micro, *Button_05micro, *Button_02micro,
      *Button_01micro;

  // GroupBox2: amplitude.
  // The calibrated volts/division buttons (kVoltsSteps).
  widgets::TButton *Button_150V, *Button_100V, *Button_50V, *Button_20V, *Button_10V, *Button_5V;
  widgets::TButton *Button_2V, *Button_1V, *Button_05V, *Button_02, *Button_01V;
  widgets::TLabel* Label6;
  widgets::TLabel* Label2;
  widgets::TScrollBar* ScrollBarVernierTension;
  widgets::TScrollBar* ScrollBar_PosiVertic;
  widgets::TButton* ButtonVernierTensLock;
  widgets::TButton* ButtonPosiVerticLock;

  // GroupBox3: current probe.
  widgets::TRadioButton* RadButSondeCour_x1;
  widgets::TRadioButton* RadButSondeCour_x10;
  widgets::TRadioButton* RadButSondeCour_x20;
  widgets::TRadioButton* RadButSondeCour_x30;
  widgets::TRadioButton* RadButSondeCour_x50;
  widgets::TRadioButton* RadButSondeCour_x100;

  // GroupBox4: beam focus.
  widgets::TTrackBar* TrackBar_Focus;

  // GroupBox5: tracking.
  widgets::TScrollBar* ScrollBar_Tracking;
  widgets::TCheckBox* CheckBox_On;
  widgets::TRadioButton* RadioButton_RI;
  widgets::TRadioButton* RadioButton_LI;
  widgets::TRadioButton* RadioButton_Uc;
  widgets::TRadioButton* RadioButton_I;

  /// The screen's measuring tools (cursors A and B, measured channel).
  ScreenTools* Tools = nullptr;
  /// The measuring cursors as the last repaint drew them.
  const CursorsOverlay& Overlay() const { return overlay_; }

  /// The reference curves kept by "Mémoriser les courbes"; none at start.
  ReferenceCurves References;
  /// The reading aids shown on the measured channel; all off at start.
  ReadingAids Aids;
  /// Keeps the circuit as it is now as a reference (the oldest of three
  /// goes) and repaints.
  void KeepReference();
  /// Removes every reference and repaints.
  void ClearReferences();
  /// The references, reading aids and key as the last repaint drew them.
  const TeachingOverlay& Teaching() const { return teaching_; }
  /// Where the last repaint put the texts over the screen: the legends and
  /// the cursors' labels, then the aids' labels, the cursors' read-out and
  /// the references' key. A text added to the screen asks it for its box
  /// after those, in the repaint cycle (TracerLesCourbes).
  const TextPlacement& Placement() const { return *placement_; }
  /// The texts over the screen laid out again in another font by the
  /// rules and in the order of the repaint: the aids' labels, the cursors'
  /// read-out (its lines' widths in that font), the references' key and
  /// the capture's key; the legends' rows kept clear only with legendRows.
  /// The teaching layers take the lines of the last repaint as they are.
  void LayOutTexts(const QFont& font, bool legendRows, TeachingOverlay& teaching,
                   CursorsOverlay& cursors, TextPlacement& placement) const;

  /// The capture laid on the screen by "Ouvrir…"; none at start.
  ScreenCapture* Capture = nullptr;
  /// How the capture's times and values land on the screen now, by the
  /// rules of the live traces.
  CaptureFrame CurrentCaptureFrame() const;
  /// The capture, its channel's points and fit in words; empty while none
  /// is open.
  QString CaptureDescription() const;

 signals:
  /// A repaint cycle has drawn the screen afresh: the curve tables and the
  /// settings that made them stand as shown.
  void Redrawn();

 protected:
  /// A paint request of the form's own surface runs the repaint cycle, like
  /// one of its screen.
  void paintEvent(QPaintEvent* event) override;
  /// The screen's focus mark, keys and mouse, and the focus mark on Panel1.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildLayout();
  /// Gives the screen and each bar their spoken descriptions.
  void DescribeScreenAndBars();
  /// Tells a listening assistive technology that the screen's description
  /// has changed; nothing while nobody listens.
  void AnnounceScreen();
  /// Names in plain French where the captions are English or abbreviated,
  /// and the loose captions tied to what they caption.
  void NameForListeners();
  /// The buttons of the active calibrated settings say so.
  void AnnounceSettings();
  /// "t = 12,5 ms ; Tension uc = 35 V": the tracking read-out in words.
  QString TrackingInWords() const;
  Followed FollowedCurve() const;
  /// The screen takes the focus by a click (out of the Tab order) and
  /// carries the measuring tools.
  void SetUpScreenTools();
  /// The measuring cursors, their labels and read-out, between the traces
  /// and the legends; nothing while they are off.
  void DrawMeasuringCursors();
  /// The reference curves under the live traces; nothing while none is kept.
  void DrawReferenceCurves(const TraceSettings& settings);
  /// The reading aids after the traces; nothing while every aid is off.
  void DrawReadingAids(const TraceSettings& settings);
  /// The references' key after the legends; nothing without references.
  void DrawReferenceKey();
  /// The capture and its fitted curve under the live traces, its key after
  /// the legends; nothing while no capture is open.
  void DrawCapture();
  void DrawCaptureKey();
  /// Alt+Left and Alt+Right shift the capture's step by a column (with
  /// Shift by a division), Alt+Home puts it back at the detected instant.
  bool CaptureKey(const QKeyEvent& key);
  void SetUpCapture();
  /// The aids and references in words, empty while none is shown.
  QString TeachingDescription() const;
  bool ScreenKey(const QKeyEvent& key);
  void ScreenMouse(const QMouseEvent& mouse, bool press);
  void PaintFocusMark();
  /// Speaks what the cursors read after they changed: the whole read-out
  /// when they come on, the moved cursor's time and value and Δt after a
  /// move.
  void SpeakCursors();
  /// What the readings are computed from, as the state stands.
  ReadingInputs ReadingInputsNow() const;

  widgets::TRadioButton* circuitRL_ = nullptr;
  widgets::TRadioButton* circuitRC_ = nullptr;
  widgets::TRadioButton* circuitRLC_ = nullptr;
  std::uint64_t repaintCount_ = 0;
  QString announcedScreen_;                 // the screen's description last announced
  mutable ScreenReadings readings_;         // the readings of the state, texts reused
  CursorsOverlay overlay_;                  // the cursors as last drawn
  CursorsState spoken_;                     // the cursors as last spoken
  TeachingOverlay teaching_;                // references, aids and key as last drawn
  std::optional<TextPlacement> placement_;  // the texts' boxes of the repaint
  /// The placement of a repaint, with the legends and the cursors' labels
  /// reserved.
  void StartPlacement(const TraceSettings& settings);
  /// Starts a placement for texts of that line height, the cursors' labels
  /// of those widths reserved, and the legends' rows with legendRows.
  void BeginPlacement(TextPlacement& placement, const TraceSettings& settings, int lineHeight,
                      const std::array<int, 2>& labelWidths, bool legendRows) const;
  /// The aids' labels near what they mark, the references' key and the
  /// capture's key, built in a font's metrics and placed.
  void PlaceReadingAids(OverlayLayer& layer, TextPlacement& placement,
                        const TraceSettings& settings, const QFontMetrics& metrics) const;
  void PlaceReferenceKey(OverlayLayer& layer, TextPlacement& placement,
                         const QFontMetrics& metrics) const;
  void PlaceCaptureKey(OverlayLayer& layer, TextPlacement& placement,
                       const QFontMetrics& metrics) const;
};

}  // namespace scope
