#pragma once
// The checks a picture file passes before it is decoded, with the picture
// loader's three messages:
//   missing file, missing folder, a folder      -> "Cannot open file /full/path/cajg2.bmp"
//   no "BM" signature, or a damaged header      -> "Bitmap image is not valid"
//   1 to 13 bytes, or fewer than the headers ask -> "Stream read error"
//   an empty file                               -> an empty picture, no error
// The declared size is checked against the file's size, so a damaged header
// never makes the decoder ask for gigabytes.

#include <cstdint>
#include <string>
#include <string_view>

namespace tovrel {

inline constexpr char kCannotOpenFile[] = "Cannot open file ";
inline constexpr char kBitmapNotValid[] = "Bitmap image is not valid";
inline constexpr char kStreamReadError[] = "Stream read error";

/// The file header and the largest info header (V5): all the checks read.
inline constexpr std::size_t kBitmapHeadBytes = 14 + 124;

/// Throws Exception("Cannot open file <path>").
[[noreturn]] void ThrowCannotOpenFile(const std::string& path);
/// Throws Exception("Stream read error"): the file ended early.
[[noreturn]] void ThrowStreamReadError();
/// Throws Exception("Bitmap image is not valid").
[[noreturn]] void ThrowBitmapNotValid();

/// What the checks found, for a decoder that takes the headers as they stand.
struct BitmapLayout {
  std::uint32_t infoHeaderSize = 0;  ///< 12 (OS/2 1.x), 40, 52, 56, 64 (OS/2 2.x), 108, 124
  std::int64_t width = 0;
  std::int64_t height = 0;  ///< negative for a top-down bitmap
  std::uint32_t bitsPerPixel = 0;
  std::uint32_t compression = 0;   ///< 0 none, 1 RLE8, 2 RLE4, 3 bit fields
  std::int64_t paletteColors = 0;  ///< entries of the colour table after the headers
  std::int64_t pixelOffset = 0;    ///< where the pixels start in the file
  bool operator==(const BitmapLayout&) const = default;
};

/// Checks the headers of a non-empty bitmap file of fileSize bytes whose first
/// min(fileSize, kBitmapHeadBytes) bytes are head; throws the loader's error.
BitmapLayout CheckBitmapHeaders(std::string_view head, std::uint64_t fileSize);

}  // namespace tovrel
