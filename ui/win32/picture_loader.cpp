#include "ui/win32/picture_loader.h"

#include <algorithm>
#include <cstring>
#include <utility>  // exchange

#include "core/win32_text.h"
#include "ui/common/bitmap_header.h"
#include "ui/win32/window_text.h"

namespace tovrel {
namespace {

constexpr std::uint32_t kCoreHeader = 12;         // BITMAPCOREHEADER
constexpr std::uint32_t kWindowsInfoHeader = 40;  // BITMAPINFOHEADER
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitFields = 3;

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

// Reads size bytes from the start of the file; a short read is the stream's error.
std::string ReadFrom(HANDLE file, std::uint64_t size) {
  LARGE_INTEGER start{};
  if (!SetFilePointerEx(file, start, nullptr, FILE_BEGIN)) ThrowStreamReadError();
  std::string bytes(static_cast<std::size_t>(size), '\0');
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

// The headers as the system takes them: the info header, its colour masks and
// its colour table. The system knows the OS/2 1.x, the Windows 3.x, V4 and V5
// headers; the rarer 52-, 56- and 64-byte ones begin as a Windows 3.x header,
// so they are given as one, with their colour masks.
std::string SystemBitmapInfo(const std::string& file, const BitmapLayout& layout) {
  constexpr std::size_t kInfo = 14;
  const std::size_t size = layout.infoHeaderSize;
  const std::size_t entryBytes = size == kCoreHeader ? 3 : 4;
  const std::size_t palette = static_cast<std::size_t>(layout.paletteColors) * entryBytes;
  const bool masks = layout.compression == kBitFields;
  std::string info;
  if (size == 52 || size == 56 || size == 64) {
    info = file.substr(kInfo, kWindowsInfoHeader);
    info[0] = static_cast<char>(kWindowsInfoHeader);
    if (masks) info += file.substr(kInfo + kWindowsInfoHeader, 12);
  } else {
    info = file.substr(kInfo, size + (masks && size == kWindowsInfoHeader ? 12 : 0));
  }
  info += file.substr(kInfo + size + (masks && size == kWindowsInfoHeader ? 12 : 0), palette);
  if (layout.compression == kRle8 || layout.compression == kRle4) {
    // The decoder stops at the end of the data, whatever the header claims.
    const auto available = static_cast<std::uint32_t>(file.size() - layout.pixelOffset);
    std::memcpy(info.data() + 20, &available, sizeof available);  // biSizeImage
  }
  return info;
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

  const std::string head = ReadFrom(file.Handle(), std::min<std::uint64_t>(size, kBitmapHeadBytes));
  const BitmapLayout layout = CheckBitmapHeaders(head, size);
  const std::string bytes = ReadFrom(file.Handle(), size);
  const std::string info = SystemBitmapInfo(bytes, layout);

  // Sizes beyond what a bitmap of the system can hold.
  if (layout.width > 0x7FFFFFFF || layout.height > 0x7FFFFFFF || layout.height < -0x7FFFFFFF) {
    ThrowBitmapNotValid();
  }
  const int width = static_cast<int>(layout.width);
  const int height = static_cast<int>(layout.height < 0 ? -layout.height : layout.height);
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
                        static_cast<UINT>(height), bytes.data() + layout.pixelOffset,
                        reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS);
  SelectObject(dc, old);
  DeleteDC(dc);
  if (rows == 0) ThrowBitmapNotValid();
  return picture;
}

}  // namespace tovrel
