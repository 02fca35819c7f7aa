#include "scope/screen/screen_look.h"

#include "scope/teaching/cursor_layout.h"
#include "widgets/colors.h"

namespace scope {

ScreenLook ScreenColours() {
  ScreenLook look;
  look.background = widgets::colors::clBlack;
  look.graticule = widgets::colors::clSilver;
  for (const ChannelTrace& trace : kChannelTraces)
    look.traces[static_cast<int>(trace.channel)] = trace.colour();
  look.cursor = widgets::colors::clWhite;
  look.measure = MeasureCursorColour();
  look.legendText = widgets::clActiveCaption();
  look.legendBox = widgets::colors::clBlack;
  // Towards the black field: the stored trace of a bench scope, fainter than
  // the live one.
  for (int channel = 0; channel < kChannelCount; ++channel) {
    const QColor& c = look.traces[channel];
    look.references[channel] = QColor(c.red() * 11 / 20, c.green() * 11 / 20, c.blue() * 11 / 20);
  }
  // Fuchsia: no trace's, nor the cursors' white and yellow.
  look.aid = widgets::colors::clFuchsia;
  look.keyText = widgets::colors::clSilver;
  // Orange: between the red of uc and the yellow of the measuring cursors,
  // and like neither.
  look.capture = QColor(255, 140, 0);
  return look;
}

ScreenLook PaperColours() {
  ScreenLook look = ScreenColours();
  look.background = widgets::colors::clWhite;
  look.graticule = QColor(150, 150, 150);
  // Light hues vanish on white: aqua becomes teal, the caption colour and
  // the pure red darken; blue and the dark green already read on paper.
  for (QColor& colour : look.traces) {
    if (colour.lightness() > 100)
      colour = colour.darker(colour == widgets::colors::clAqua ? 200 : 140);
  }
  look.dashed[static_cast<int>(Channel::I0)] = true;
  look.dashed[static_cast<int>(Channel::Uc0)] = true;
  look.cursor = widgets::colors::clBlack;
  look.measure = QColor(184, 134, 11);
  look.legendText = widgets::colors::clBlack;
  look.legendBox = widgets::colors::clWhite;
  // Towards the white sheet.
  for (int channel = 0; channel < kChannelCount; ++channel) {
    const QColor& c = look.traces[channel];
    look.references[channel] =
        QColor((c.red() + 255) / 2, (c.green() + 255) / 2, (c.blue() + 255) / 2);
  }
  look.aid = widgets::colors::clPurple;
  look.keyText = QColor(80, 80, 80);
  look.capture = QColor(200, 95, 0);
  return look;
}

ScreenLook ProjectorColours() {
  ScreenLook look = ScreenColours();
  // Halfway to white: bright on the black field, paler than the live hue.
  for (int channel = 0; channel < kChannelCount; ++channel) {
    const QColor& c = look.traces[channel];
    look.references[channel] =
        QColor((c.red() + 255) / 2, (c.green() + 255) / 2, (c.blue() + 255) / 2);
  }
  look.referenceWidth = 2;
  look.keyText = widgets::colors::clWhite;
  return look;
}

}  // namespace scope
