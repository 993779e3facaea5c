#include "ui/common/bitmap_header.h"

#include <algorithm>

#include "core/errors.h"

namespace tovrel {
namespace {

constexpr std::int64_t kFileHeaderBytes = 14;  // "BM", file size, reserved, offset of the pixels
constexpr std::int64_t kMaxInfoHeaderBytes = kBitmapHeadBytes - kFileHeaderBytes;

// Info header sizes: OS/2 1.x core header, Windows 3.x, its V2 and V3 extensions,
// OS/2 2.x, V4 and V5.
constexpr std::uint32_t kCoreHeader = 12;
constexpr std::uint32_t kInfoHeader = 40;
bool KnownInfoHeaderSize(std::uint32_t size) {
  return size == kCoreHeader || size == kInfoHeader || size == 52 || size == 56 || size == 64 ||
         size == 108 || size == kMaxInfoHeaderBytes;
}

enum Compression : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };

// Little-endian fields of the head, which is padded with zeros to kBitmapHeadBytes.
class Head {
 public:
  explicit Head(std::string_view head) : bytes_(head.substr(0, kBitmapHeadBytes)) {
    bytes_.resize(kBitmapHeadBytes, '\0');
  }
  std::uint32_t U8(std::int64_t at) const {
    return static_cast<unsigned char>(bytes_[static_cast<std::size_t>(at)]);
  }
  std::uint32_t U16(std::int64_t at) const { return U8(at) | (U8(at + 1) << 8); }
  std::uint32_t U32(std::int64_t at) const { return U16(at) | (U16(at + 2) << 16); }
  std::int32_t I32(std::int64_t at) const { return static_cast<std::int32_t>(U32(at)); }

 private:
  std::string bytes_;
};

}  // namespace

void ThrowCannotOpenFile(const std::string& path) {
  throw Exception(kCannotOpenFile + path);
}
void ThrowStreamReadError() {
  throw Exception(kStreamReadError);
}
void ThrowBitmapNotValid() {
  throw Exception(kBitmapNotValid);
}

// Checks the headers against the file's size, as a stream reader would meet them.
BitmapLayout CheckBitmapHeaders(std::string_view headBytes, std::uint64_t size) {
  const auto fileSize = static_cast<std::int64_t>(size);
  if (headBytes.size() < std::min<std::uint64_t>(size, kBitmapHeadBytes)) ThrowStreamReadError();
  const Head head(headBytes);
  if (fileSize < kFileHeaderBytes) ThrowStreamReadError();
  if (head.U8(0) != 'B' || head.U8(1) != 'M') ThrowBitmapNotValid();
  const std::uint32_t pixelOffset = head.U32(10);
  if (fileSize < kFileHeaderBytes + 4) ThrowStreamReadError();
  const std::uint32_t infoSize = head.U32(kFileHeaderBytes);
  if (!KnownInfoHeaderSize(infoSize)) ThrowBitmapNotValid();
  if (fileSize < kFileHeaderBytes + std::int64_t{infoSize}) ThrowStreamReadError();

  const std::int64_t info = kFileHeaderBytes;
  std::int64_t width, height;
  std::uint32_t planes, bits, compression = kRgb, imageSize = 0, colorsUsed = 0;
  if (infoSize == kCoreHeader) {
    width = head.U16(info + 4);
    height = static_cast<std::int16_t>(head.U16(info + 6));
    planes = head.U16(info + 8);
    bits = head.U16(info + 10);
  } else {
    width = head.I32(info + 4);
    height = head.I32(info + 8);
    planes = head.U16(info + 12);
    bits = head.U16(info + 14);
    compression = head.U32(info + 16);
    imageSize = head.U32(info + 20);
    colorsUsed = head.U32(info + 32);
  }
  const bool bitsKnown =
      bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
  const bool compressionFits = compression == kRgb || (compression == kRle8 && bits == 8) ||
                               (compression == kRle4 && bits == 4) ||
                               (compression == kBitFields && (bits == 16 || bits == 32));
  const bool topDown = height < 0;
  if (planes != 1 || !bitsKnown || !compressionFits || width <= 0 || height == 0 ||
      (topDown && compression != kRgb && compression != kBitFields)) {
    ThrowBitmapNotValid();
  }
  if (bits <= 8 && colorsUsed > (1u << bits)) ThrowBitmapNotValid();

  // The colour masks of a Windows 3.x header, then the palette.
  std::int64_t headerEnd = info + infoSize;
  if (compression == kBitFields && infoSize == kInfoHeader) headerEnd += 12;
  std::int64_t colors = 0;
  if (bits <= 8) {
    colors = colorsUsed != 0 ? colorsUsed : (std::int64_t{1} << bits);
    headerEnd += colors * (infoSize == kCoreHeader ? 3 : 4);
  }
  if (fileSize < headerEnd) ThrowStreamReadError();

  const std::int64_t pixels = pixelOffset != 0 ? std::int64_t{pixelOffset} : headerEnd;
  if (fileSize < pixels) ThrowStreamReadError();
  const BitmapLayout layout{infoSize, width, height, bits, compression, colors, pixels};
  const std::int64_t available = fileSize - pixels;
  if (compression == kRle8 || compression == kRle4) {
    if (available < std::int64_t{imageSize}) ThrowStreamReadError();  // the compressed size
    return layout;
  }
  // Rows are padded to whole 32-bit words. Both factors fit in 64 bits; their
  // product might not, so the rows are counted by division.
  const std::int64_t rowBytes = (width * bits + 31) / 32 * 4;
  const std::int64_t rows = topDown ? -height : height;
  if (available / rowBytes < rows) ThrowStreamReadError();
  return layout;
}

}  // namespace tovrel
