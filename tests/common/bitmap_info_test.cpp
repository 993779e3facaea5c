#include "ui/common/bitmap_info.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "ui/common/bitmap_header.h"

namespace tovrel {
namespace {

void Put(std::string& b, std::size_t at, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
std::uint32_t Get(std::string_view b, std::size_t at, int bytes = 4) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
  return v;
}

// A bitmap file: the file header, an info header of infoSize bytes (the OS/2
// 1.x one when 12), then the rest as given (masks, colour table, pixels).
std::string Bitmap(std::uint32_t infoSize, std::int32_t width, std::int32_t height, int bits,
                   std::uint32_t compression, std::uint32_t colorsUsed, std::size_t tableBytes,
                   const std::string& rest) {
  std::string b(14 + infoSize, '\0');
  b[0] = 'B';
  b[1] = 'M';
  Put(b, 10, static_cast<std::uint32_t>(14 + infoSize + tableBytes), 4);
  Put(b, 14, infoSize, 4);
  if (infoSize == 12) {
    Put(b, 18, static_cast<std::uint32_t>(width), 2);
    Put(b, 20, static_cast<std::uint32_t>(height), 2);
    Put(b, 22, 1, 2);
    Put(b, 24, static_cast<std::uint32_t>(bits), 2);
  } else {
    Put(b, 18, static_cast<std::uint32_t>(width), 4);
    Put(b, 22, static_cast<std::uint32_t>(height), 4);
    Put(b, 26, 1, 2);
    Put(b, 28, static_cast<std::uint32_t>(bits), 2);
    Put(b, 30, compression, 4);
    Put(b, 46, colorsUsed, 4);
  }
  return b + rest;
}

std::string With(std::string file, std::size_t at, const std::string& bytes) {
  return file.replace(at, bytes.size(), bytes);
}

DecoderBitmap ForDecoder(const std::string& file) {
  return BitmapForDecoder(file, CheckBitmapHeaders(file, file.size()));
}

// The error's message, or "" when the file passes.
std::string Message(const std::string& file) {
  try {
    ForDecoder(file);
    return {};
  } catch (const Exception& error) {
    return error.Message();
  }
}

// The BITMAPINFO says what it holds: the decoder reads the colour table and the
// masks by the header, so the header and the buffer must agree.
TEST(BitmapInfo, TheHeaderDescribesWhatTheBufferHolds) {
  const std::string pixels16(16, '\x7F');
  const std::string masks("\x00\xF8\0\0\xE0\x07\0\0\x1F\0\0\0", 12);
  const struct {
    const char* name;
    std::string file;
    std::uint32_t size;
    std::int32_t height;
    std::uint32_t colorsUsed;
    std::string afterHeader;  // masks and colour table
  } cases[] = {
      // A table kept to speed up drawing: said to be there, but not given.
      {"24 bits with a table for drawing",
       Bitmap(40, 2, 2, 24, 0, 2, 8, std::string(8, 'c') + pixels16), 40, 2, 0, ""},
      // The OS/2 1.x header cannot say top-down: given as a Windows 3.x one,
      // with the colour table in four-byte entries.
      {"OS/2 1.x, top-down, 1 bit",
       Bitmap(12, 2, -2, 1, 0, 0, 6, "\x01\x02\x03\x04\x05\x06" + pixels16), 40, -2, 2,
       std::string("\x01\x02\x03\0\x04\x05\x06\0", 8)},
      {"52-byte header with masks", With(Bitmap(52, 2, 2, 16, 3, 0, 0, pixels16), 54, masks), 40, 2,
       0, masks},
      {"64-byte header, 8 bits", Bitmap(64, 2, 2, 8, 0, 1, 4, "wxyz" + pixels16), 40, 2, 1,
       std::string("wxy\0", 4)},
  };
  for (const auto& c : cases) {
    const DecoderBitmap bitmap = ForDecoder(c.file);
    EXPECT_EQ(Get(bitmap.info, 0), c.size) << c.name;
    EXPECT_EQ(static_cast<std::int32_t>(Get(bitmap.info, 8)), c.height) << c.name;
    EXPECT_EQ(Get(bitmap.info, 32), c.colorsUsed) << c.name;
    EXPECT_EQ(bitmap.info.substr(c.size), c.afterHeader) << c.name;
    EXPECT_EQ(bitmap.height, 2) << c.name;
  }
}

// A V5 header's colour profile lies in the file, after the headers, not in the
// buffer the decoder reads: the colours are taken as sRGB instead.
TEST(BitmapInfo, AColourProfileIsNotReadPastTheBuffer) {
  std::string file = Bitmap(124, 1, 1, 24, 0, 0, 0, std::string(4, '\0') + "profile");
  Put(file, 14 + 56, 0x4D424544, 4);  // 'MBED'
  Put(file, 14 + 112, 128, 4);
  Put(file, 14 + 116, 7, 4);
  const DecoderBitmap bitmap = ForDecoder(file);
  ASSERT_EQ(bitmap.info.size(), 124u);
  EXPECT_EQ(Get(bitmap.info, 56), 0x73524742u);  // 'sRGB'
  EXPECT_EQ(Get(bitmap.info, 112), 0u);
  EXPECT_EQ(Get(bitmap.info, 116), 0u);
}

// Run-length coding draws many pixels from a few bytes: a picture over the
// limit is refused before the system is asked for its memory; the decoder
// reads the coded pixels to the file's end, whatever their declared size.
TEST(BitmapInfo, RunLengthCodedPicturesAreBoundedByTheLimitAndTheFile) {
  const std::string end("\x00\x01", 2);
  const std::string table(4, '\0');
  EXPECT_EQ(Message(Bitmap(40, 30000, 30000, 8, 1, 1, 4, table + end)), kBitmapNotValid);
  EXPECT_EQ(Message(Bitmap(40, 0x7FFFFFFF, 1, 8, 1, 1, 4, table + end)), kBitmapNotValid);
  const std::int32_t side = 8192;  // exactly the limit
  EXPECT_EQ(ForDecoder(Bitmap(40, side, side, 8, 1, 1, 4, table + end)).height, side);

  std::string file = Bitmap(40, 4, 2, 8, 1, 1, 4, table + end + end);
  Put(file, 34, 1, 4);  // biSizeImage, less than the file holds
  EXPECT_EQ(Get(ForDecoder(file).info, 20), 4u);
}

}  // namespace
}  // namespace tovrel
