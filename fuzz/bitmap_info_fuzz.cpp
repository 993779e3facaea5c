// Arbitrary bytes as a picture file, through the Windows loader's part that
// needs no system: the header checks, then the BITMAPINFO given to the decoder.
// The checks throw only the loader's two messages (1 to 13 bytes a read error,
// no "BM" not valid). What passes is read back here as the decoder reads a
// BITMAPINFO, independently of the rewrite: it describes the picture the file
// declares (size, direction, bits, compression, colour table and masks as the
// file holds them); every byte the decoder may read through the header (its
// masks, its colour table, a colour profile) lies in the given buffer, and the
// pixels it reads lie in the file; the decoded picture stays within the limit.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "fuzz_check.h"
#include "ui/common/bitmap_header.h"
#include "ui/common/bitmap_info.h"

namespace tovrel::fuzz {
namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::uint32_t kBitFields = 3;

std::uint32_t U16(std::string_view b, std::size_t at) {
  return static_cast<std::uint8_t>(b[at]) |
         static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 1])) << 8;
}
std::uint32_t U32(std::string_view b, std::size_t at) {
  return U16(b, at) | U16(b, at + 2) << 16;
}
std::int32_t I32(std::string_view b, std::size_t at) {
  return static_cast<std::int32_t>(U32(b, at));
}

// A header as the decoder reads it: the OS/2 1.x core header's width and
// height are unsigned 16-bit numbers, the others' signed 32-bit ones.
struct Header {
  std::uint32_t size = 0;
  std::int64_t width = 0, height = 0;
  std::uint32_t planes = 0, bits = 0, compression = 0, imageSize = 0, colorsUsed = 0;
};

Header Read(std::string_view b, std::size_t at) {
  Header h;
  h.size = U32(b, at);
  if (h.size == 12) {
    h.width = U16(b, at + 4);
    h.height = U16(b, at + 6);
    h.planes = U16(b, at + 8);
    h.bits = U16(b, at + 10);
    return h;
  }
  h.width = I32(b, at + 4);
  h.height = I32(b, at + 8);
  h.planes = U16(b, at + 12);
  h.bits = U16(b, at + 14);
  h.compression = U32(b, at + 16);
  h.imageSize = U32(b, at + 20);
  h.colorsUsed = U32(b, at + 32);
  return h;
}

// The height the file declares, as the shared checks read it: a core header's is signed.
std::int64_t DeclaredHeight(std::string_view file) {
  if (U32(file, kFileHeaderBytes) == 12) {
    return static_cast<std::int16_t>(U16(file, kFileHeaderBytes + 6));
  }
  return I32(file, kFileHeaderBytes + 8);
}

// The input for a report, made only when a property breaks.
std::string FileText(std::string_view file) {
  return "file of " + std::to_string(file.size()) + " bytes: " + Quoted(file.substr(0, 160));
}

void Check(std::string_view file, const DecoderBitmap& bitmap) {
  const std::string_view info = bitmap.info;
  const auto expect = [&](bool property, std::string_view what) {
    if (!property) Fail(what, FileText(file) + "\ninfo " + Quoted(info.substr(0, 160)));
  };
  expect(info.size() >= 12, "the info holds a header size");
  const Header given = Read(std::string(info) + std::string(40, '\0'), 0);
  expect(given.size == 12 || given.size == 40 || given.size == 108 || given.size == 124,
         "the info header is one the system knows");
  expect(info.size() >= given.size, "the info holds its whole header");

  // The picture the file declares.
  const Header declared = Read(file, kFileHeaderBytes);
  const std::int64_t height = DeclaredHeight(file);
  expect(given.width == declared.width, "the decoder gets the declared width");
  expect(given.height == height, "the decoder gets the declared height and direction");
  expect(bitmap.width == declared.width && bitmap.height == (height < 0 ? -height : height),
         "the picture has the declared size");
  expect(
      given.planes == 1 && given.bits == declared.bits && given.compression == declared.compression,
      "the decoder gets the declared planes, bits and compression");
  expect(std::int64_t{bitmap.width} * bitmap.height <= kMaxDecodedPixels,
         "the decoded picture stays within the limit");

  // The masks and the colour table the decoder reads after the header, and
  // where the file keeps them.
  const bool fileMasks = declared.compression == kBitFields && declared.size == 40;
  const bool givenMasks = given.compression == kBitFields && given.size == 40;
  if (givenMasks) {
    expect(info.size() >= 52 && info.substr(40, 12) == file.substr(54, 12),
           "the colour masks are the file's");
  }
  const std::int64_t colours =
      given.bits <= 8 ? (given.colorsUsed != 0 ? given.colorsUsed : std::int64_t{1} << given.bits)
                      : given.colorsUsed;  // a table kept to speed up drawing
  const std::size_t givenEntry = given.size == 12 ? 3 : 4;
  const std::size_t fileEntry = declared.size == 12 ? 3 : 4;
  const std::size_t givenTable = given.size + (givenMasks ? 12 : 0);
  const std::size_t fileTable = kFileHeaderBytes + declared.size + (fileMasks ? 12 : 0);
  expect(
      static_cast<std::int64_t>(info.size()) >=
          static_cast<std::int64_t>(givenTable) + colours * static_cast<std::int64_t>(givenEntry),
      "the colour table the decoder reads lies in the info");
  for (std::int64_t i = 0; i < colours; ++i) {
    const auto at = static_cast<std::size_t>(i);
    expect(
        info.substr(givenTable + at * givenEntry, 3) == file.substr(fileTable + at * fileEntry, 3),
        "the colour table is the file's");
  }
  if (given.size == 124) {
    const std::uint32_t space = U32(info, 56);
    const bool profile = space == 0x4C494E4B || space == 0x4D424544;  // 'LINK', 'MBED'
    expect(!profile || (std::int64_t{U32(info, 112)} + U32(info, 116) <=
                        static_cast<std::int64_t>(info.size())),
           "a colour profile the decoder reads lies in the info");
  }

  // The pixels the decoder reads.
  expect(bitmap.pixelOffset <= file.size(), "the pixels start in the file");
  const std::int64_t available = static_cast<std::int64_t>(file.size() - bitmap.pixelOffset);
  if (given.compression == 1 || given.compression == 2) {
    expect(given.imageSize == available,
           "the decoder reads the compressed pixels to the file's end");
  } else {
    const std::int64_t rowBytes = (given.width * given.bits + 31) / 32 * 4;
    expect(rowBytes > 0 && available / rowBytes >= bitmap.height, "the rows lie in the file");
  }
}

}  // namespace
}  // namespace tovrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tovrel;
  if (size == 0) return 0;  // the loader returns an empty picture before any check
  const std::string_view file(reinterpret_cast<const char*>(data), size);

  std::string message;
  DecoderBitmap bitmap;
  try {
    const BitmapLayout layout = CheckBitmapHeaders(file.substr(0, kBitmapHeadBytes), size);
    bitmap = BitmapForDecoder(file, layout);
  } catch (const Exception& e) {
    message = e.Message();
  } catch (const std::exception& e) {
    fuzz::Fail("the loader throws only its own errors",
               fuzz::FileText(file) + "\nthrew: " + e.what());
  }
  const auto expect = [&](bool property, std::string_view what) {
    if (!property) fuzz::Fail(what, fuzz::FileText(file) + "\nmessage " + fuzz::Quoted(message));
  };
  expect(message.empty() || message == kBitmapNotValid || message == kStreamReadError,
         "the checks fail with the loader's messages");
  expect(size >= fuzz::kFileHeaderBytes || message == kStreamReadError,
         "1 to 13 bytes are a read error");
  expect(size < fuzz::kFileHeaderBytes || file.substr(0, 2) == "BM" || message == kBitmapNotValid,
         "a file without the BM signature is not valid");
  if (message.empty()) fuzz::Check(file, bitmap);
  return 0;
}
