// The paint of one control alone, as Qt's repaint of a changed control runs
// it: a vertical scroll bar of the main window's size drawn by the
// application style, beside the same bar drawn by plain Fusion and beside
// one solid fill of its rectangle, the least any paint of it costs; a volts
// button in its coloured group, drawn by the application style (its face
// found through the shared palette of its colours) beside plain Fusion.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <memory>

#include "bench_support.h"
#include "widgets/button.h"
#include "widgets/colors.h"
#include "widgets/fonts.h"
#include "widgets/group_box.h"
#include "widgets/scroll_bar.h"

namespace {

// ScrollBar_R: 17 × 248, range -1000000 to 0, position -100000.
constexpr QSize kBarSize(17, 248);

template <typename Bar>
void Configure(Bar& bar) {
  bar.resize(kBarSize);
  bar.setRange(-1000000, 0);
  bar.setValue(-100000);
  bar.setSingleStep(1);
  bar.setPageStep(10);
}

// Paints the bar into an image through its paint event, as the window's
// repaint does into its backing store.
void PaintBar(benchmark::State& state, QWidget& bar) {
  QImage image(kBarSize, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    bar.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  }
  benchmark::DoNotOptimize(image.constBits());
}

void BM_ScrollBarPaint(benchmark::State& state) {
  widgets::TScrollBar bar(Qt::Vertical, nullptr);
  Configure(bar);
  PaintBar(state, bar);
}
BENCHMARK(BM_ScrollBarPaint)->Unit(benchmark::kMicrosecond);

void BM_ScrollBarPaintFusion(benchmark::State& state) {
  const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  QScrollBar bar(Qt::Vertical);
  bar.setStyle(fusion.get());
  Configure(bar);
  PaintBar(state, bar);
}
BENCHMARK(BM_ScrollBarPaintFusion)->Unit(benchmark::kMicrosecond);

void BM_ScrollBarRectFill(benchmark::State& state) {
  QImage image(kBarSize, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter painter(&image);
    painter.fillRect(QRect(QPoint(), kBarSize), QColor(240, 240, 240));
  }
  benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(BM_ScrollBarRectFill)->Unit(benchmark::kMicrosecond);

// Button_5V: 65 x 25, in GroupBox2, whose captions are blue.
constexpr QSize kButtonSize(65, 25);

void PaintButton(benchmark::State& state, QStyle* style) {
  widgets::TGroupBox group(QStringLiteral("Volts/Division:"), nullptr);
  widgets::SetFont(&group, 11, widgets::colors::clBlue);
  QPushButton* button = style ? new QPushButton(QStringLiteral("5V"), &group)
                              : new widgets::TButton(QStringLiteral("5V"), &group);
  if (style) button->setStyle(style);
  button->resize(kButtonSize);
  QImage image(kButtonSize, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    button->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  }
  benchmark::DoNotOptimize(image.constBits());
}

void BM_PushButtonPaint(benchmark::State& state) { PaintButton(state, nullptr); }
BENCHMARK(BM_PushButtonPaint)->Unit(benchmark::kMicrosecond);

void BM_PushButtonPaintFusion(benchmark::State& state) {
  const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  PaintButton(state, fusion.get());
}
BENCHMARK(BM_PushButtonPaintFusion)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunQtBenchmarks(argc, argv); }
