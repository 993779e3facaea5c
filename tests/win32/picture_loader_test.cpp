#include "ui/win32/picture_loader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/win32_text.h"
#include "ui/common/bitmap_header.h"

namespace tovrel {
namespace {

constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

void Put(std::string& b, std::size_t at, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A bitmap file: the file header, a Windows 3.x info header (or an OS/2 1.x
// one), the colour table and the pixel bytes as given.
std::string Bitmap(int width, int height, int bits, std::uint32_t compression,
                   const std::vector<std::uint32_t>& palette, const std::string& pixels,
                   bool os2 = false) {
  const std::size_t info = os2 ? 12 : 40;
  const std::size_t entry = os2 ? 3 : 4;
  const std::size_t offset = 14 + info + palette.size() * entry;
  std::string b(offset, '\0');
  b[0] = 'B';
  b[1] = 'M';
  Put(b, 2, static_cast<std::uint32_t>(offset + pixels.size()), 4);
  Put(b, 10, static_cast<std::uint32_t>(offset), 4);
  Put(b, 14, static_cast<std::uint32_t>(info), 4);
  if (os2) {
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
    Put(b, 34, static_cast<std::uint32_t>(pixels.size()), 4);
    Put(b, 46, static_cast<std::uint32_t>(palette.size()), 4);
  }
  for (std::size_t i = 0; i < palette.size(); ++i) {
    Put(b, 14 + info + i * entry, palette[i], static_cast<int>(entry));  // blue, green, red
  }
  return b + pixels;
}

// Three bytes of a 24-bit pixel: blue, green, red.
std::string Bgr(std::uint32_t rgb) {
  return {static_cast<char>(rgb & 0xFF), static_cast<char>((rgb >> 8) & 0xFF),
          static_cast<char>((rgb >> 16) & 0xFF)};
}

class PictureLoaderTest : public testing::Test {
 protected:
  // A folder of the test's own, whose name the code pages 1250 and 1252 both write "Caf\xE9".
  void SetUp() override {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    folder_ = std::wstring(temp) + L"tovrel picture Caf\u00E9 " +
              std::to_wstring(GetCurrentProcessId()) + L"\\";
    ASSERT_TRUE(CreateDirectoryW(folder_.c_str(), nullptr));
  }
  void TearDown() override {
    for (const auto& file : files_) DeleteFileW(file.c_str());
    RemoveDirectoryW(folder_.c_str());
  }

  // Writes the bytes to a file in the folder; gives its UTF-8 path.
  std::string Write(const std::wstring& name, const std::string& bytes) {
    const std::wstring path = folder_ + name;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    files_.push_back(path);
    return Utf8FromWide(path);
  }

  std::string Message(const std::string& path) {
    try {
      LoadBitmapFile(path);
      return {};
    } catch (const Exception& error) {
      return error.Message();
    }
  }

  std::wstring folder_;
  std::vector<std::wstring> files_;
};

TEST_F(PictureLoaderTest, DecodesWhatTheHeadersDescribe) {
  // Rows are stored bottom-up unless the height is negative, each padded to 4 bytes.
  const std::string bottomUp = Bitmap(2, 2, 24, 0, {},
                                      Bgr(kBlue) + Bgr(kWhite) + std::string(2, '\0') +  // bottom
                                          Bgr(kRed) + Bgr(kGreen) + std::string(2, '\0'));
  const std::string topDown = Bitmap(2, -2, 24, 0, {},
                                     Bgr(kRed) + Bgr(kGreen) + std::string(2, '\0') +  // top
                                         Bgr(kBlue) + Bgr(kWhite) + std::string(2, '\0'));
  const std::string paletted =
      Bitmap(2, 2, 8, 0, {kBlue, kWhite, kRed, kGreen}, std::string("\x00\x01\0\0\x02\x03\0\0", 8));
  // Run-length coded, bottom row first: one pixel of colour 0 and one of colour 1,
  // end of line, two pixels of colour 2, end of picture.
  const std::string rle = Bitmap(2, 2, 8, 1, {kBlue, kWhite, kRed, kGreen},
                                 std::string("\x01\x00\x01\x01\x00\x00\x02\x02\x00\x01", 10));
  const std::string os2 = Bitmap(2, 2, 24, 0, {},
                                 Bgr(kBlue) + Bgr(kWhite) + std::string(2, '\0') + Bgr(kRed) +
                                     Bgr(kGreen) + std::string(2, '\0'),
                                 true);
  // The OS/2 header's height read as signed, as the checks read it: top-down.
  const std::string os2TopDown = Bitmap(2, -2, 24, 0, {},
                                        Bgr(kRed) + Bgr(kGreen) + std::string(2, '\0') +
                                            Bgr(kBlue) + Bgr(kWhite) + std::string(2, '\0'),
                                        true);
  // A 24-bit picture may carry a colour table to speed up drawing; its pixels
  // are colours all the same.
  const std::string tableFor24 = Bitmap(2, 2, 24, 0, {kGreen, kGreen},
                                        Bgr(kBlue) + Bgr(kWhite) + std::string(2, '\0') +
                                            Bgr(kRed) + Bgr(kGreen) + std::string(2, '\0'));
  const struct {
    const char* name;
    std::string file;
    std::uint32_t topLeft, topRight, bottomLeft, bottomRight;
  } cases[] = {
      {"24 bits, bottom-up", bottomUp, kRed, kGreen, kBlue, kWhite},
      {"24 bits, top-down", topDown, kRed, kGreen, kBlue, kWhite},
      {"8 bits with a colour table", paletted, kRed, kGreen, kBlue, kWhite},
      {"8 bits run-length coded", rle, kRed, kRed, kBlue, kWhite},
      {"an OS/2 header", os2, kRed, kGreen, kBlue, kWhite},
      {"an OS/2 header, top-down", os2TopDown, kRed, kGreen, kBlue, kWhite},
      {"24 bits with a colour table", tableFor24, kRed, kGreen, kBlue, kWhite},
  };
  for (const auto& c : cases) {
    const Picture picture = LoadBitmapFile(Write(L"picture.bmp", c.file));
    ASSERT_FALSE(picture.Empty()) << c.name;
    EXPECT_EQ(picture.Width(), 2) << c.name;
    EXPECT_EQ(picture.Height(), 2) << c.name;
    EXPECT_EQ(picture.Pixel(0, 0), c.topLeft) << c.name;
    EXPECT_EQ(picture.Pixel(1, 0), c.topRight) << c.name;
    EXPECT_EQ(picture.Pixel(0, 1), c.bottomLeft) << c.name;
    EXPECT_EQ(picture.Pixel(1, 1), c.bottomRight) << c.name;
  }
}

TEST_F(PictureLoaderTest, AnEmptyFileIsAnEmptyPicture) {
  EXPECT_TRUE(LoadBitmapFile(Write(L"empty.bmp", "")).Empty());
}

TEST_F(PictureLoaderTest, ADamagedFileGivesTheLoadersMessage) {
  const std::string valid = Bitmap(2, 2, 24, 0, {}, std::string(16, '\0'));
  EXPECT_EQ(Message(Write(L"cut.bmp", valid.substr(0, valid.size() - 1))), kStreamReadError);
  EXPECT_EQ(Message(Write(L"text.bmp", "not a picture at all")), kBitmapNotValid);
}

// The message holds the full path in the code page, as every message does:
// the folder's "é" is the byte E9 there, not the two bytes of UTF-8.
TEST_F(PictureLoaderTest, AMissingFileNamesItsPathInTheCodePage) {
  const std::string path = Utf8FromWide(folder_ + L"grafika\\cajg2.bmp");
  const std::string message = Message(path);
  EXPECT_EQ(message.rfind(kCannotOpenFile, 0), 0u) << message;
  EXPECT_NE(message.find("\\tovrel picture Caf\xE9 "), std::string::npos) << message;
  EXPECT_EQ(message.substr(message.size() - 18), "\\grafika\\cajg2.bmp");
  // A folder is no file either.
  EXPECT_EQ(Message(Utf8FromWide(folder_.substr(0, folder_.size() - 1))).rfind(kCannotOpenFile, 0),
            0u);
}

}  // namespace
}  // namespace tovrel
