/*
 * Checks that the folder reported for the running program is absolute, ends with the path
 * separator and really holds this test's executable.
 */
#include "core/program_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace tovrel {
namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
// Must match the file name the test is built under, or the last check fails.
constexpr char kThisProgram[] = "program_folder_test.exe";
#else
constexpr char kThisProgram[] = "program_folder_test";
#endif

TEST(ExecutableFolder, IsTheFolderOfThisProgramEndingWithASeparator) {
  const std::string folder = ExecutableFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), kPathSeparator);
  EXPECT_TRUE(fs::path(folder).is_absolute()) << folder;
  // A char8_t string makes fs::path read the bytes as UTF-8 on every platform.
  const std::u8string utf8(folder.begin(), folder.end());
  EXPECT_TRUE(fs::is_regular_file(fs::path(utf8) / kThisProgram)) << folder;
}

}  // namespace
}  // namespace tovrel
