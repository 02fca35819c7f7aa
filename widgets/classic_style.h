#pragma once

#include <QHash>
#include <QIcon>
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
///
/// As the application style it also gives Fusion's standard palette as the
/// application palette, whatever palette the desktop theme offers. The
/// palette is given through polish() rather than QApplication::setPalette():
/// a palette set that way counts as the program's own choice of every
/// colour, and each new widget then takes a copy of it with a cache key of
/// its own, so that Qt's pixmap cache keeps the style's pictures once more
/// for every widget ever made, never given back. A polished palette is
/// shared as it is.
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
  /// Fusion's standard palette, shared unchanged by the widgets.
  void polish(QPalette& palette) override;
  /// Each standard icon made once and given again: Qt makes a new icon at
  /// each call, and each new icon keeps its pictures in Qt's pixmap cache
  /// under keys of its own, so that every message box and dialog button
  /// (OK, Cancel, the message box's sign) left its pictures once more.
  QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
  using QProxyStyle::polish;
  using QProxyStyle::unpolish;

  /// Width of the sunken edge of an edit, in pixels.
  static constexpr int kEditEdge = 2;

 private:
  void DrawScrollBar(const QStyleOptionSlider* option, QPainter* painter,
                     const QWidget* widget) const;

  mutable SharedPalettes palettes_;
  mutable QHash<int, QIcon> icons_;  ///< by StandardPixmap and direction
};

}  // namespace widgets
