#pragma once

#include <QProxyStyle>

#include "widgets/shared_palettes.h"

class QStyleOptionSlider;

namespace widgets {

/// Fusion with the desktop's classic drawing for the controls whose Fusion
/// drawing costs most and least resembles the layouts' platform: scroll bars
/// (bevelled arrow buttons, a flat track, a bevelled thumb with a dotted
/// mark while the bar has the focus; grey arrows and no thumb when
/// disabled), sunken edit fields and etched group frames. Everything is
/// drawn with solid fills (see bevel.h), and edits and bars paint every
/// pixel of their rectangle. Sizes and click areas stay Fusion's. Push
/// buttons are Fusion's, their cached faces shared by equal buttons.
class ClassicStyle : public QProxyStyle {
  Q_OBJECT

 public:
  /// Over a new Fusion style.
  ClassicStyle();

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget = nullptr) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
  /// Marks the edits and scroll bars opaque: their paint covers their whole
  /// rectangle, so Qt repaints nothing behind them when they change.
  void polish(QWidget* widget) override;
  void unpolish(QWidget* widget) override;
  using QProxyStyle::polish;
  using QProxyStyle::unpolish;

  /// Width of the sunken edge of an edit, in pixels.
  static constexpr int kEditEdge = 2;

 private:
  void DrawScrollBar(const QStyleOptionSlider* option, QPainter* painter,
                     const QWidget* widget) const;

  mutable SharedPalettes palettes_;
};

}  // namespace widgets
