#pragma once
// A checked bitmap file as the Windows decoder (SetDIBitsToDevice) takes it:
// the BITMAPINFO rewritten from the file's headers, the picture's size and
// where its pixels start. Free of the system's headers, so that it is tested
// and fuzzed on every platform; the Windows loader only makes the calls.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/common/bitmap_header.h"

namespace tovrel {

/// The most pixels a picture may have: decoded at 4 bytes a pixel, 256 MB, the
/// limit of Qt's image reader, so that both front-ends refuse the same pictures.
inline constexpr std::int64_t kMaxDecodedPixels = std::int64_t{256} * 1024 * 1024 / 4;

struct DecoderBitmap {
  std::string info;  ///< BITMAPINFO: the info header, its colour masks, the colour table
  std::int32_t width = 0;
  std::int32_t height = 0;      ///< rows, positive; the picture is made top-down
  std::size_t pixelOffset = 0;  ///< where the pixels start in the file
};

/// The decoder's view of a whole file whose headers gave layout (CheckBitmapHeaders);
/// throws "Bitmap image is not valid" for a picture the system cannot hold.
DecoderBitmap BitmapForDecoder(std::string_view file, const BitmapLayout& layout);

}  // namespace tovrel
