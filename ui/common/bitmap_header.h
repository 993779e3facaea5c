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

/// Checks the headers of a non-empty bitmap file of fileSize bytes whose first
/// min(fileSize, kBitmapHeadBytes) bytes are head; throws the loader's error.
void CheckBitmapHeaders(std::string_view head, std::uint64_t fileSize);

}  // namespace tovrel
