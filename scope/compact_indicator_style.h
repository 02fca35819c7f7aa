#pragma once

#include <QProxyStyle>

namespace scope {

/// The application style with the small check and radio indicators of the
/// desktop class library (13 pixels, text 3 pixels after it), so that the
/// captions of the oscilloscope's narrow check boxes and radio buttons
/// ("x100", "Tension_Li'") fit their layout widths.
class CompactIndicatorStyle : public QProxyStyle {
  Q_OBJECT

 public:
  /// Takes ownership of the base style.
  explicit CompactIndicatorStyle(QStyle* base) : QProxyStyle(base) {}

  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;

  /// Side of the square indicators, in pixels.
  static constexpr int kIndicatorSize = 13;
  /// Gap between an indicator and its caption, in pixels.
  static constexpr int kLabelSpacing = 3;
};

}  // namespace scope
