// Feeds arbitrary bytes to the reading of the packed pictures the program
// carries in its resources. Bytes that are not one whole picture are
// refused; a picture that is read unpacks row by row without a byte read or
// written outside its bytes or its rows (the address sanitizer watches), and
// packs again into bytes that read as the same pixels.
#include <QByteArray>
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "widgets/packed_picture.h"

namespace {

[[noreturn]] void Fail() { std::abort(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using widgets::PackedPicture;
  const PackedPicture picture = PackedPicture::Read(data, qsizetype(size));
  if (picture.IsNull()) return 0;
  const int width = picture.Size().width(), height = picture.Size().height();
  // Each row alone, into a buffer of exactly one row.
  std::vector<QRgb> row(static_cast<std::size_t>(width));
  for (int y = 0; y < height; ++y) picture.UnpackRows(y, 1, row.data(), width);
  const QImage unpacked = picture.Unpacked();
  if (unpacked.size() != picture.Size()) Fail();
  const QByteArray again = PackedPicture::Pack(unpacked);
  const PackedPicture reread =
      PackedPicture::Read(reinterpret_cast<const uchar*>(again.constData()), again.size());
  if (reread.IsNull() || reread.Unpacked() != unpacked) Fail();
  return 0;
}
