// Arbitrary bytes as a picture file for the picture loader. It must return a
// picture or throw one of its three messages, nothing else: an empty file is an
// empty picture, 1 to 13 bytes are "Stream read error", 14 or more without the
// "BM" signature are "Bitmap image is not valid", and a picture that loads has
// the size its header gives. Allocations are bounded by the run's malloc limit.

#include <fcntl.h>   // open
#include <unistd.h>  // write, close, unlink, rmdir

#include <QImage>
#include <QLoggingCategory>
#include <cstddef>
#include <cstdint>
#include <cstdlib>  // mkdtemp, atexit
#include <filesystem>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "fuzz_check.h"
#include "ui/qt/picture_loader.h"

namespace tovrel::fuzz {
namespace {

constexpr std::size_t kFileHeaderBytes = 14;

std::string& Folder() {
  static std::string folder;
  return folder;
}

std::string PicturePath() {
  return Folder() + "cajg2.bmp";
}

void RemoveFolder() {
  ::unlink(PicturePath().c_str());
  ::rmdir(Folder().c_str());
}

void WritePicture(const std::uint8_t* data, std::size_t size) {
  const int fd = ::open(PicturePath().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) Fail("the harness can write the picture", PicturePath());
  for (std::size_t done = 0; done < size;) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n <= 0) Fail("the harness can write the picture", PicturePath());
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
}

std::int32_t Signed32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return static_cast<std::int32_t>(value);
}

std::int32_t Signed16(std::string_view bytes, std::size_t at) {
  return static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                   static_cast<std::uint8_t>(bytes[at + 1]) << 8);
}

// Width and height as the info header declares them; false when it is too short to say.
bool DeclaredSize(std::string_view bytes, std::int64_t& width, std::int64_t& height) {
  if (bytes.size() < kFileHeaderBytes + 12) return false;
  if (Signed32(bytes, kFileHeaderBytes) == 12) {
    width = static_cast<std::uint16_t>(Signed16(bytes, 18));
    height = Signed16(bytes, 20);
    return true;
  }
  if (bytes.size() < kFileHeaderBytes + 16) return false;
  width = Signed32(bytes, 18);
  height = Signed32(bytes, 22);
  return true;
}

}  // namespace
}  // namespace tovrel::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  using namespace tovrel;
  std::string folder = (std::filesystem::temp_directory_path() / "tovrel-picture-XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) fuzz::Fail("a temporary picture folder", folder);
  fuzz::Folder() = folder + "/";
  std::atexit(fuzz::RemoveFolder);
  // Qt reports each image over its allocation limit; the loader's error says it already.
  QLoggingCategory::setFilterRules("qt.gui.imageio.warning=false");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tovrel;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string input =
      "picture of " + std::to_string(size) + " bytes: " + fuzz::Quoted(bytes.substr(0, 64));
  fuzz::WritePicture(data, size);

  std::string message;
  QImage image;
  try {
    image = LoadBitmapFile(fuzz::PicturePath());
  } catch (const Exception& e) {
    message = e.Message();
  } catch (const std::exception& e) {
    fuzz::Fail("the loader throws only its own errors", input + "\nthrew: " + e.what());
  } catch (...) {
    fuzz::Fail("the loader throws only its own errors", input + "\nthrew a non-exception");
  }
  const std::string details = input + "\nmessage " + fuzz::Quoted(message);

  if (!message.empty()) {
    if (message != "Bitmap image is not valid" && message != "Stream read error" &&
        message != "Cannot open file " + fuzz::PicturePath()) {
      fuzz::Fail("the loader fails with one of its three messages", details);
    }
  }
  if (size == 0) {
    if (!message.empty() || !image.isNull())
      fuzz::Fail("an empty file is an empty picture", details);
    return 0;
  }
  if (size < fuzz::kFileHeaderBytes) {
    if (message != "Stream read error") fuzz::Fail("1 to 13 bytes are a read error", details);
    return 0;
  }
  if (bytes.substr(0, 2) != "BM") {
    if (message != "Bitmap image is not valid") {
      fuzz::Fail("a file without the BM signature is not valid", details);
    }
    return 0;
  }
  if (!message.empty()) return 0;

  std::int64_t width = 0, height = 0;
  const bool declared = fuzz::DeclaredSize(bytes, width, height);
  if (image.isNull() || !declared || image.width() != width ||
      image.height() != (height < 0 ? -height : height)) {
    fuzz::Fail("a picture that loads has the size its header declares",
               details + "\nloaded " + std::to_string(image.width()) + " x " +
                   std::to_string(image.height()) + ", declared " + std::to_string(width) + " x " +
                   std::to_string(height));
  }
  return 0;
}
