/*
 * Builds small bitmaps in memory byte by byte, spoils one header field or cuts the length, and
 * compares what CheckBitmapHeaders throws or returns with a table. ValidBitmap is the base for
 * most cases, so a failure points at the one thing that was changed. The check gets the head of
 * the file and the file's full size separately: the fields come from the head, and whether the
 * pixels are all there has to come from the size.
 */
#include "ui/common/bitmap_header.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/errors.h"

namespace tovrel {
namespace {

// The low byte goes first, as bitmap headers store their numbers. The string must already reach
// past the bytes written, since nothing here makes it longer.
void Put16(std::string& b, std::size_t at, std::uint32_t v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& b, std::size_t at, std::uint32_t v) {
  Put16(b, at, v & 0xFFFF);
  Put16(b, at + 2, v >> 16);
}

// A 24-bit bitmap of 2 x 2 pixels with a Windows 3.x header: 14 + 40 + 2 rows of 8 bytes.
std::string ValidBitmap() {
  // A row of 2 pixels takes 6 bytes and is padded to a multiple of four, which gives the 8 bytes;
  // 14 + 40 + 16 = 70.
  std::string b(70, '\0');
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 2, 70);
  Put32(b, 10, 54);
  Put32(b, 14, 40);
  Put32(b, 18, 2);   // width
  Put32(b, 22, 2);   // height
  Put16(b, 26, 1);   // planes
  Put16(b, 28, 24);  // bits per pixel
  return b;
}

std::string With32(std::size_t at, std::uint32_t v) {
  std::string b = ValidBitmap();
  Put32(b, at, v);
  return b;
}

// The error's message, or "" when the headers pass.
std::string Check(const std::string& file) {
  try {
    // substr stops at the string's end, so a file shorter than the head gives a shorter view and
    // does not throw here.
    CheckBitmapHeaders(std::string_view(file).substr(0, kBitmapHeadBytes), file.size());
    return {};
  } catch (const Exception& error) {
    return error.Message();
  }
}

TEST(BitmapHeader, GivesTheLoadersThreeMessages) {
  const std::string valid = ValidBitmap();
  std::string topDown = With32(22, static_cast<std::uint32_t>(-2));
  std::string zeroPlanes = valid;
  // Planes and bits per pixel are neighbouring 16-bit fields; With32 at 26 would clear both, and
  // the case would no longer be about the planes alone.
  Put16(zeroPlanes, 26, 0);
  // The length decides between the messages: 13 bytes are a read error, but 14 wrong bytes are a
  // complete file header and so not a valid bitmap. A huge width is a legal number, so it fails as
  // pixels missing from a 70-byte file.
  const struct {
    const char* name;
    std::string file;
    std::string message;
  } cases[] = {
      {"a valid bitmap", valid, ""},
      {"a top-down bitmap", topDown, ""},
      {"one byte", "B", kStreamReadError},
      {"thirteen bytes", valid.substr(0, 13), kStreamReadError},
      {"fourteen bytes without the signature", std::string(14, 'x'), kBitmapNotValid},
      {"a PNG signature", "\x89PNG\r\n\x1a\n" + std::string(62, '\0'), kBitmapNotValid},
      {"cut inside the info header", valid.substr(0, 30), kStreamReadError},
      {"cut inside the pixels", valid.substr(0, 69), kStreamReadError},
      {"an unknown info header size", With32(14, 41), kBitmapNotValid},
      {"no planes", zeroPlanes, kBitmapNotValid},
      {"a width of zero", With32(18, 0), kBitmapNotValid},
      {"a height of zero", With32(22, 0), kBitmapNotValid},
      {"a size the file cannot hold", With32(18, 0x7FFFFFFF), kStreamReadError},
      {"pixels beyond the end", With32(10, 1000), kStreamReadError},
  };
  for (const auto& c : cases) EXPECT_EQ(Check(c.file), c.message) << c.name;
}

// A decoder takes the pixels from where the headers put them.
TEST(BitmapHeader, GivesTheLayoutItFound) {
  // 8 bits per pixel, no colour count (so 256 entries) and no pixel offset:
  // the pixels follow the colour table.
  std::string paletted = ValidBitmap();
  Put32(paletted, 10, 0);
  Put16(paletted, 28, 8);
  // One byte per pixel makes a row of 2 bytes, padded to 4. The size field at 2 still says 70
  // although the file now has 1086 bytes, so these cases pass only if the real size counts.
  paletted.resize(14 + 40 + 256 * 4 + 2 * 4);
  std::string twoColours = paletted;
  // Two entries of four bytes end the table at 14 + 40 + 8 = 62, and the pixels are expected
  // there, not at 1078.
  Put32(twoColours, 46, 2);
  const struct {
    const char* name;
    std::string file;
    BitmapLayout layout;
  } cases[] = {
      {"24 bits, pixels at the offset given", ValidBitmap(), {40, 2, 2, 24, 0, 0, 54}},
      {"top-down", With32(22, static_cast<std::uint32_t>(-2)), {40, 2, -2, 24, 0, 0, 54}},
      {"a full colour table", paletted, {40, 2, 2, 8, 0, 256, 14 + 40 + 1024}},
      {"a table of the colours used", twoColours, {40, 2, 2, 8, 0, 2, 14 + 40 + 8}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(
        CheckBitmapHeaders(std::string_view(c.file).substr(0, kBitmapHeadBytes), c.file.size()),
        c.layout)
        << c.name;
  }
}

TEST(BitmapHeader, AFileThatCannotBeOpenedNamesItsFullPath) {
  try {
    ThrowCannotOpenFile("C:\\Tovrel\\grafika\\cajg2.bmp");
    FAIL();
  } catch (const Exception& error) {
    EXPECT_EQ(error.Message(), "Cannot open file C:\\Tovrel\\grafika\\cajg2.bmp");
  }
}

}  // namespace
}  // namespace tovrel
