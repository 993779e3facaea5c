#pragma once
// The picture loader of the main window: a Windows bitmap file, read from disk
// at every call. Our own checks give the loader's messages; Qt decodes.
//   missing file, missing folder, a folder      -> "Cannot open file /full/path/cajg2.bmp"
//   no "BM" signature, or a damaged header      -> "Bitmap image is not valid"
//   1 to 13 bytes, or fewer than the headers ask -> "Stream read error"
//   an empty file                               -> an empty picture (a null QImage)

#include <QImage>
#include <string>

namespace tovrel {

inline constexpr char kCannotOpenFile[] = "Cannot open file ";
inline constexpr char kBitmapNotValid[] = "Bitmap image is not valid";
inline constexpr char kStreamReadError[] = "Stream read error";

/// Reads and decodes the bitmap at the full path (UTF-8); throws tovrel::Exception.
/// The declared size is checked against the file's size before anything is
/// allocated for it, so a damaged header never asks for gigabytes.
QImage LoadBitmapFile(const std::string& path);

}  // namespace tovrel
