// One whole paint of a baked picture at ratio 1, from its packed form a band
// of rows at a time (`BM_PictureDraw/<name>`), beside the draw of the same
// picture already unpacked in memory (`BM_PictureDrawUnpacked/<name>`), the
// yardstick of a picture kept whole, and the unpacking alone of all its rows
// (`BM_PictureUnpack/<name>`). The surface is the backing store's format.
#include <benchmark/benchmark.h>

#include <QPainter>
#include <string>
#include <utility>
#include <vector>

#include "bench_support.h"
#include "widgets/picture_render.h"

namespace {

QString SvgPath(const char* name) {
  return QStringLiteral(":/assets/%1.svg").arg(QLatin1String(name));
}

QImage Surface(const QSize& size) {
  QImage surface(size, QImage::Format_ARGB32_Premultiplied);
  surface.fill(Qt::gray);
  return surface;
}

void BM_PictureDraw(benchmark::State& state, const char* name) {
  const widgets::PackedPicture packed = widgets::FindBakedPicture(SvgPath(name));
  QImage surface = Surface(packed.Size());
  QPainter painter(&surface);
  for (auto _ : state) packed.Draw(painter, QRect(QPoint(0, 0), packed.Size()));
  benchmark::DoNotOptimize(surface.constBits());
}

void BM_PictureDrawUnpacked(benchmark::State& state, const char* name) {
  const QImage picture = widgets::BakedPicture(SvgPath(name));
  QImage surface = Surface(picture.size());
  QPainter painter(&surface);
  for (auto _ : state) painter.drawImage(0, 0, picture);
  benchmark::DoNotOptimize(surface.constBits());
}

void BM_PictureUnpack(benchmark::State& state, const char* name) {
  const widgets::PackedPicture packed = widgets::FindBakedPicture(SvgPath(name));
  std::vector<QRgb> pixels(std::size_t(packed.Size().width()) * packed.Size().height());
  for (auto _ : state) {
    packed.UnpackRows(0, packed.Size().height(), pixels.data(), packed.Size().width());
    benchmark::DoNotOptimize(pixels.data());
  }
}

// The pictures a circuit switch shows: a circuit, its formula sheet, the
// case of m.
void RegisterPictures() {
  using Run = void (*)(benchmark::State&, const char*);
  const std::pair<const char*, Run> kinds[] = {{"BM_PictureDraw/", BM_PictureDraw},
                                               {"BM_PictureDrawUnpacked/", BM_PictureDrawUnpacked},
                                               {"BM_PictureUnpack/", BM_PictureUnpack}};
  for (const char* name : {"Image_RLC", "Image_Cal_RLC", "Image_RLC_Cas_de_m"})
    for (const auto& [kind, run] : kinds)
      benchmark::RegisterBenchmark((std::string(kind) + name).c_str(), run, name)
          ->Unit(benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char** argv) {
  return bench::RunQtBenchmarks(argc, argv, {.started = RegisterPictures});
}
