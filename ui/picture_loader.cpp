#include "ui/picture_loader.h"

#include <QByteArray>
#include <QFile>
#include <cstdint>

#include "core/errors.h"

namespace tovrel {
namespace {

constexpr qint64 kFileHeaderBytes = 14;  // "BM", file size, reserved, offset of the pixels
constexpr qint64 kMaxInfoHeaderBytes = 124;

// Info header sizes: OS/2 1.x core header, Windows 3.x, its V2 and V3 extensions,
// OS/2 2.x, V4 and V5.
constexpr std::uint32_t kCoreHeader = 12;
constexpr std::uint32_t kInfoHeader = 40;
bool KnownInfoHeaderSize(std::uint32_t size) {
  return size == kCoreHeader || size == kInfoHeader || size == 52 || size == 56 || size == 64 ||
         size == 108 || size == kMaxInfoHeaderBytes;
}

enum Compression : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };

std::uint32_t U16(const QByteArray& b, qint64 at) {
  const auto* p = reinterpret_cast<const unsigned char*>(b.constData()) + at;
  return p[0] | (std::uint32_t{p[1]} << 8);
}
std::uint32_t U32(const QByteArray& b, qint64 at) {
  return U16(b, at) | (U16(b, at + 2) << 16);
}
std::int32_t I32(const QByteArray& b, qint64 at) {
  return static_cast<std::int32_t>(U32(b, at));
}

[[noreturn]] void NotValid() {
  throw Exception(kBitmapNotValid);
}
[[noreturn]] void ReadError() {
  throw Exception(kStreamReadError);
}

// Checks the headers against the file's size, as a stream reader would meet them.
void CheckHeaders(const QByteArray& head, qint64 fileSize) {
  if (fileSize < kFileHeaderBytes) ReadError();
  if (head[0] != 'B' || head[1] != 'M') NotValid();
  const std::uint32_t pixelOffset = U32(head, 10);
  if (fileSize < kFileHeaderBytes + 4) ReadError();
  const std::uint32_t infoSize = U32(head, kFileHeaderBytes);
  if (!KnownInfoHeaderSize(infoSize)) NotValid();
  if (fileSize < kFileHeaderBytes + qint64{infoSize}) ReadError();

  const qint64 info = kFileHeaderBytes;
  qint64 width, height;
  std::uint32_t planes, bits, compression = kRgb, imageSize = 0, colorsUsed = 0;
  if (infoSize == kCoreHeader) {
    width = U16(head, info + 4);
    height = static_cast<std::int16_t>(U16(head, info + 6));
    planes = U16(head, info + 8);
    bits = U16(head, info + 10);
  } else {
    width = I32(head, info + 4);
    height = I32(head, info + 8);
    planes = U16(head, info + 12);
    bits = U16(head, info + 14);
    compression = U32(head, info + 16);
    imageSize = U32(head, info + 20);
    colorsUsed = U32(head, info + 32);
  }
  const bool bitsKnown =
      bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
  const bool compressionFits = compression == kRgb || (compression == kRle8 && bits == 8) ||
                               (compression == kRle4 && bits == 4) ||
                               (compression == kBitFields && (bits == 16 || bits == 32));
  const bool topDown = height < 0;
  if (planes != 1 || !bitsKnown || !compressionFits || width <= 0 || height == 0 ||
      (topDown && compression != kRgb && compression != kBitFields)) {
    NotValid();
  }
  if (bits <= 8 && colorsUsed > (1u << bits)) NotValid();

  // The colour masks of a Windows 3.x header, then the palette.
  qint64 headerEnd = info + infoSize;
  if (compression == kBitFields && infoSize == kInfoHeader) headerEnd += 12;
  if (bits <= 8) {
    const qint64 colors = colorsUsed != 0 ? colorsUsed : (qint64{1} << bits);
    headerEnd += colors * (infoSize == kCoreHeader ? 3 : 4);
  }
  if (fileSize < headerEnd) ReadError();

  const qint64 pixels = pixelOffset != 0 ? qint64{pixelOffset} : headerEnd;
  if (fileSize < pixels) ReadError();
  const qint64 available = fileSize - pixels;
  if (compression == kRle8 || compression == kRle4) {
    if (available < qint64{imageSize}) ReadError();  // the compressed size is declared
    return;
  }
  // Rows are padded to whole 32-bit words. Both factors fit in 64 bits; their
  // product might not, so the rows are counted by division.
  const qint64 rowBytes = (width * bits + 31) / 32 * 4;
  const qint64 rows = topDown ? -height : height;
  if (available / rowBytes < rows) ReadError();
}

}  // namespace

QImage LoadBitmapFile(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) throw Exception(kCannotOpenFile + path);
  const qint64 size = file.size();
  if (size == 0) return QImage();

  QByteArray head = file.read(kFileHeaderBytes + kMaxInfoHeaderBytes);
  if (head.size() != qMin(size, kFileHeaderBytes + kMaxInfoHeaderBytes)) ReadError();
  head.resize(kFileHeaderBytes + kMaxInfoHeaderBytes, '\0');  // the checks read fixed offsets
  CheckHeaders(head, size);

  if (!file.seek(0)) ReadError();
  const QByteArray data = file.readAll();
  if (data.size() != size) ReadError();
  QImage image;
  if (!image.loadFromData(data, "BMP")) NotValid();
  return image;
}

}  // namespace tovrel
