#pragma once
// The picture loader of the main window: a Windows bitmap file, read from disk
// at every call. The shared header checks give the loader's messages (see
// ui/common/bitmap_header.h); the system decodes, into a 32-bit top-down bitmap.

#include <windows.h>

#include <cstdint>
#include <string>

namespace tovrel {

/// A decoded picture; empty after an empty file.
class Picture {
 public:
  Picture() = default;
  Picture(HBITMAP bitmap, int width, int height, const std::uint32_t* pixels)
      : bitmap_(bitmap), width_(width), height_(height), pixels_(pixels) {}
  ~Picture() { Reset(); }
  Picture(Picture&& other) noexcept { *this = static_cast<Picture&&>(other); }
  Picture& operator=(Picture&& other) noexcept;
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  bool Empty() const { return bitmap_ == nullptr; }
  HBITMAP Bitmap() const { return bitmap_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  /// The pixel at x, y from the top-left corner, as 0x00RRGGBB.
  std::uint32_t Pixel(int x, int y) const {
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + x] & 0xFFFFFF;
  }

 private:
  void Reset();

  HBITMAP bitmap_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  const std::uint32_t* pixels_ = nullptr;  // owned by bitmap_
};

/// Reads and decodes the bitmap at the full path (UTF-8); throws tovrel::Exception
/// with the message in the ANSI code page, the path included.
Picture LoadBitmapFile(const std::string& path);

}  // namespace tovrel
