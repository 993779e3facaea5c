#pragma once
// What the settings file tests share: the outcome of a load or save as one
// line, and a fixture with a fresh program folder for each test.

#include <gtest/gtest.h>

#include <algorithm>  // sort
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/premene.h"
#include "core/program_folder.h"
#include "core/settings_file.h"

namespace tovrel {

namespace fs = std::filesystem;

inline const std::string kInvalidNumber = "EInOutError 106: Invalid numeric input";
inline const std::string kOverflow = "EOverflow: Floating point overflow";
inline const std::string kAccessDeniedText = "EInOutError 5: File access denied";
inline const std::string kSharingViolationText = "EInOutError 32: I/O error 32";
inline const std::vector<std::string> kOnlySettings = {kSettingsFileName};

// What an operation did, as one line: its result, or the type, code and message
// of its error; a handle left in premene::SettingsFile is reported too.
inline std::string Outcome(const std::function<std::string()>& op) {
  std::string result;
  try {
    result = op();
  } catch (const EInOutError& e) {
    result = "EInOutError " + std::to_string(e.ErrorCode()) + ": " + e.what();
  } catch (const EOverflow& e) {
    result = std::string("EOverflow: ") + e.what();
  } catch (const std::exception& e) {
    result = std::string("unexpected exception: ") + e.what();
  }
  if (premene::SettingsFile != premene::kSettingsFileClosed) result += " (SettingsFile left open)";
  return result;
}

inline std::string Load() {
  return Outcome([]() -> std::string { return LoadSettings() ? "true" : "false"; });
}

inline std::string Save() {
  return Outcome([]() -> std::string {
    SaveSettings();
    return "saved";
  });
}

// A path as the core takes it: UTF-8.
inline std::string Utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

inline fs::path PathFromUtf8(const std::string& text) {
  return fs::path(std::u8string(text.begin(), text.end()));
}

// A new empty folder under the system's temporary folder.
inline fs::path MakeTempFolder(const std::string& prefix) {
  std::random_device random;
  for (;;) {
    const fs::path folder = fs::temp_directory_path() / (prefix + std::to_string(random()));
    if (fs::create_directory(folder)) return folder;
  }
}

// Open descriptors of this process on Linux. Windows needs no count (and Wine
// keeps none): a file left open there cannot be removed, which TearDown reports.
inline int OpenDescriptorCount() {
#ifdef _WIN32
  return 0;
#else
  const fs::directory_iterator entries("/proc/self/fd");
  return static_cast<int>(std::distance(fs::begin(entries), fs::end(entries)));
#endif
}

// Each test gets a fresh empty folder as the program folder, and meter values
// that no load would produce, so that an unchanged field shows.
class SettingsFileTest : public ::testing::Test {
 protected:
  static constexpr double kOldPrice = -7;
  static constexpr double kOldWatts = -8;
  static constexpr char kOldCurrency[] = "old";

  void SetUp() override {
    folder_ = Utf8(MakeTempFolder("tovrel-settings-")) + kPathSeparator;
    premene::ProgramFolder = folder_;
    SetState(kOldPrice, kOldWatts, kOldCurrency);
    descriptors_ = OpenDescriptorCount();
  }

  void TearDown() override {
    EXPECT_EQ(OpenDescriptorCount(), descriptors_) << "a descriptor was left open";
    // Writable again, read-only files included, so that everything can go.
    fs::permissions(Folder(), fs::perms::owner_all, fs::perm_options::add);
    for (const auto& entry : fs::directory_iterator(Folder())) {
      std::error_code ignored;
      fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, ignored);
    }
    std::error_code error;
    fs::remove_all(Folder(), error);
    EXPECT_FALSE(error) << "a file was left open? " << error.message();
  }

  static void SetState(double price, double watts, const std::string& currency) {
    premene::UnitPrice = price;
    premene::TotalWatts = watts;
    premene::CurrencyText = currency;
  }

  static void ExpectState(double price, double watts, const std::string& currency) {
    EXPECT_EQ(premene::UnitPrice, price);
    EXPECT_EQ(premene::TotalWatts, watts);
    EXPECT_EQ(premene::CurrencyText, currency);
  }

  fs::path Folder() const { return PathFromUtf8(folder_); }
  std::string Path() const { return folder_ + kSettingsFileName; }

  void WriteSettings(const std::string& bytes) const {
    std::ofstream(PathFromUtf8(Path()), std::ios::binary | std::ios::trunc) << bytes;
  }

  std::string ReadSettings() const {
    std::ifstream in(PathFromUtf8(Path()), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // The names in the program folder, to show that no temporary file is left.
  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Folder()))
      names.push_back(Utf8(entry.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string folder_;
  int descriptors_ = 0;
};

}  // namespace tovrel
