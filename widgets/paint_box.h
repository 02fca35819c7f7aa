#pragma once

#include <QWidget>
#include <functional>
#include <utility>

#include "widgets/canvas.h"
#include "widgets/live_description.h"
#include "widgets/notify_event.h"

class QPainter;

namespace widgets {

/// Fixed-size drawing area. A paint request runs OnPaint, which draws into
/// the canvas, then shows the canvas image. Before each paint request the
/// canvas takes the paint box's font and colour (brush). What it shows can
/// be described in words to assistive technologies (Describe).
class TPaintBox : public QWidget, public LiveDescription {
  Q_OBJECT

 public:
  TPaintBox(int width, int height, QWidget* parent);

  TCanvas& Canvas() { return canvas_; }
  const TCanvas& Canvas() const { return canvas_; }

  /// Colour of the paint box, taken by the canvas brush.
  void SetColor(const QColor& color);
  /// Font of the paint box, taken by the canvas.
  void SetCanvasFont(const QFont& font);
  const QFont& CanvasFont() const { return font_; }

  /// Draws the picture at the device's resolution where the device pixel
  /// ratio is above 1, in logical coordinates, after OnPaint has drawn the
  /// canvas; at ratio 1 the canvas image is shown as it is.
  using ScaledPaint = std::function<void(QPainter&)>;
  void SetScaledPaint(ScaledPaint paint) { scaledPaint_ = std::move(paint); }

  /// Asks for the picture just drawn to be shown; the paint request that
  /// follows shows it without running OnPaint again. Ignored inside a paint
  /// request, which shows it anyway.
  void Invalidate();

  TNotifyEvent OnPaint;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  TCanvas canvas_;
  QColor color_ = Qt::black;
  QFont font_;
  ScaledPaint scaledPaint_;
  bool painting_ = false;
  bool showOnly_ = false;
};

}  // namespace widgets
