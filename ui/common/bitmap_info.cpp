#include "ui/common/bitmap_info.h"

namespace tovrel {
namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::size_t kInfoHeaderBytes = 40;  // BITMAPINFOHEADER
constexpr std::size_t kMaskBytes = 12;        // red, green and blue masks
constexpr std::uint32_t kCoreHeader = 12;     // BITMAPCOREHEADER
constexpr std::uint32_t kV4Header = 108;
constexpr std::uint32_t kV5Header = 124;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kLinkedProfile = 0x4C494E4B;    // 'LINK'
constexpr std::uint32_t kEmbeddedProfile = 0x4D424544;  // 'MBED'
constexpr std::uint32_t kSrgb = 0x73524742;             // 'sRGB'

void Put(std::string& bytes, std::size_t at, std::uint32_t value, int count) {
  for (int i = 0; i < count; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
}

std::uint32_t Get32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// The headers as the system's decoder takes them, each part where a BITMAPINFO
// has it: the info header, its colour masks, its colour table. The decoder reads
// by what the header says, so the header is made to say what the buffer holds.
std::string SystemBitmapInfo(std::string_view file, const BitmapLayout& layout) {
  const std::uint32_t size = layout.infoHeaderSize;
  const bool masks = layout.compression == kBitFields;
  std::string info;
  if (size == kV4Header || size == kV5Header) {
    info = file.substr(kFileHeaderBytes, size);  // the masks lie inside
  } else {
    // The others are given as a Windows 3.x header: the 52-, 56- and 64-byte
    // ones begin as one, with the masks (if any) where it has them. The OS/2
    // 1.x header's 16-bit height is written as the checks read it, signed, so
    // a top-down picture stays top-down.
    if (size == kCoreHeader) {
      info.assign(kInfoHeaderBytes, '\0');
      Put(info, 12, 1, 2);  // planes
      Put(info, 14, layout.bitsPerPixel, 2);
    } else {
      info = file.substr(kFileHeaderBytes, kInfoHeaderBytes);
    }
    Put(info, 0, kInfoHeaderBytes, 4);
    if (masks) info += file.substr(kFileHeaderBytes + kInfoHeaderBytes, kMaskBytes);
  }
  Put(info, 4, static_cast<std::uint32_t>(layout.width), 4);
  Put(info, 8, static_cast<std::uint32_t>(layout.height), 4);

  // The picture's own colours only: the table that a 16-, 24- or 32-bit
  // picture may carry to speed up drawing on palette displays is left out, and
  // the header says so, or the decoder would read it past the buffer.
  Put(info, 32, static_cast<std::uint32_t>(layout.paletteColors), 4);  // biClrUsed
  const std::size_t entry = size == kCoreHeader ? 3 : 4;
  const std::size_t table =
      kFileHeaderBytes + size + (masks && size == kInfoHeaderBytes ? kMaskBytes : 0);
  for (std::int64_t i = 0; i < layout.paletteColors; ++i) {
    info += file.substr(table + static_cast<std::size_t>(i) * entry, 3);  // blue, green, red
    info += '\0';
  }

  if (layout.compression == kRle8 || layout.compression == kRle4) {
    // The decoder stops at the end of the data, whatever the header claims.
    Put(info, 20, static_cast<std::uint32_t>(file.size() - layout.pixelOffset), 4);  // biSizeImage
  }
  if (size == kV5Header) {
    // A colour profile lies in the file, not in the buffer: the colours are taken as sRGB.
    const std::uint32_t space = Get32(info, 56);
    if (space == kLinkedProfile || space == kEmbeddedProfile) {
      Put(info, 56, kSrgb, 4);
      Put(info, 112, 0, 4);  // the profile's offset
      Put(info, 116, 0, 4);  // and size
    }
  }
  return info;
}

}  // namespace

DecoderBitmap BitmapForDecoder(std::string_view file, const BitmapLayout& layout) {
  // Counted by division: the width and the rows may each be near 2^31.
  const std::int64_t rows = layout.height < 0 ? -layout.height : layout.height;
  if (layout.width > kMaxDecodedPixels || rows > kMaxDecodedPixels / layout.width) {
    ThrowBitmapNotValid();
  }
  DecoderBitmap bitmap;
  bitmap.info = SystemBitmapInfo(file, layout);
  bitmap.width = static_cast<std::int32_t>(layout.width);
  bitmap.height = static_cast<std::int32_t>(rows);
  bitmap.pixelOffset = static_cast<std::size_t>(layout.pixelOffset);
  return bitmap;
}

}  // namespace tovrel
