#include "ui/win32/picture_loader.h"

#include <algorithm>
#include <cstring>  // memset
#include <utility>  // exchange

#include "core/win32_text.h"
#include "ui/common/bitmap_header.h"
#include "ui/common/bitmap_info.h"
#include "ui/win32/window_text.h"

namespace tovrel {
namespace {

constexpr std::uint64_t kOneReadBytes = 1 << 20;

class File {
 public:
  explicit File(HANDLE handle) : handle_(handle) {}
  ~File() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  HANDLE Handle() const { return handle_; }

 private:
  HANDLE handle_;
};

// Reads the next count bytes of the file; a short read is the stream's error.
std::string Read(HANDLE file, std::uint64_t count) {
  std::string bytes(static_cast<std::size_t>(count), '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 24));
    DWORD got = 0;
    if (!ReadFile(file, bytes.data() + done, chunk, &got, nullptr) || got == 0) {
      ThrowStreamReadError();
    }
    done += got;
  }
  return bytes;
}

}  // namespace

Picture& Picture::operator=(Picture&& other) noexcept {
  if (this != &other) {
    Reset();
    bitmap_ = std::exchange(other.bitmap_, nullptr);
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    pixels_ = std::exchange(other.pixels_, nullptr);
  }
  return *this;
}

void Picture::Reset() {
  if (bitmap_ != nullptr) DeleteObject(bitmap_);
  bitmap_ = nullptr;
  pixels_ = nullptr;
}

Picture LoadBitmapFile(const std::string& path) {
  const std::wstring widePath = WideFromUtf8(path);
  const File file(CreateFileW(widePath.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  // The message holds the path as the code page writes it, like every message.
  if (file.Handle() == INVALID_HANDLE_VALUE) ThrowCannotOpenFile(LossyAnsiFromWide(widePath));
  LARGE_INTEGER fileSize{};
  if (!GetFileSizeEx(file.Handle(), &fileSize)) ThrowStreamReadError();
  const auto size = static_cast<std::uint64_t>(fileSize.QuadPart);
  if (size == 0) return Picture();

  // A picture of the program's size comes in one read (every call to the system
  // counts ten times a second); the headers are checked before a bigger one is read on.
  std::string bytes = Read(file.Handle(), std::min(size, kOneReadBytes));
  const BitmapLayout layout =
      CheckBitmapHeaders(std::string_view(bytes).substr(0, kBitmapHeadBytes), size);
  if (bytes.size() < size) bytes += Read(file.Handle(), size - bytes.size());
  const DecoderBitmap decoded = BitmapForDecoder(bytes, layout);
  const int width = decoded.width;
  const int height = decoded.height;
  BITMAPINFO target{};
  target.bmiHeader.biSize = sizeof target.bmiHeader;
  target.bmiHeader.biWidth = width;
  target.bmiHeader.biHeight = -height;  // top-down
  target.bmiHeader.biPlanes = 1;
  target.bmiHeader.biBitCount = 32;
  target.bmiHeader.biCompression = BI_RGB;
  void* pixels = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &target, DIB_RGB_COLORS, &pixels, nullptr, 0);
  if (bitmap == nullptr) ThrowBitmapNotValid();
  Picture picture(bitmap, width, height, static_cast<const std::uint32_t*>(pixels));

  HDC dc = CreateCompatibleDC(nullptr);
  if (dc == nullptr) ThrowBitmapNotValid();
  const HGDIOBJ old = SelectObject(dc, bitmap);
  // Pixels that a compressed picture leaves out stay white, as on the window.
  std::memset(pixels, 0xFF, static_cast<std::size_t>(width) * height * 4);
  const int rows =
      SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0, 0,
                        static_cast<UINT>(height), bytes.data() + decoded.pixelOffset,
                        reinterpret_cast<const BITMAPINFO*>(decoded.info.data()), DIB_RGB_COLORS);
  SelectObject(dc, old);
  DeleteDC(dc);
  if (rows == 0) ThrowBitmapNotValid();
  return picture;
}

}  // namespace tovrel
