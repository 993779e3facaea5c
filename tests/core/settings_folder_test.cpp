/*
 * Checks where the settings go when they are kept in the user's configuration folder. The path
 * rule is tested first on plain strings, then real saves and loads run through the fixture with
 * XDG_CONFIG_HOME pointing below its folder. The place in use and the environment belong to the
 * whole process, so SetUp sets them after the base class has made its folder and TearDown puts
 * them back before the base class finishes.
 */
#include "core/settings_folder.h"

#include <stdlib.h>    // setenv, unsetenv
#include <sys/stat.h>  // stat

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/premene.h"
#include "core/settings_file.h"
#include "settings_file_fixture.h"

namespace tovrel {
namespace {

TEST(ConfigHomeSettingsFolder, FollowsTheBaseDirectoryRules) {
  struct Row {
    const char* name;
    const char* xdgConfigHome;
    const char* home;
    const char* accountHome;
    const char* folder;
  };
  // A null pointer stands for a variable that is not set. A candidate counts only if it starts
  // with a slash, so "cfg", "eva" and "" are passed over in turn, and the last row but one ends
  // with no folder at all, an empty string.
  const Row rows[] = {
      {"XDG_CONFIG_HOME set", "/x/cfg", "/home/eva", "/home/acct", "/x/cfg/tovrel/"},
      {"XDG_CONFIG_HOME with a slash at its end", "/x/cfg/", "/home/eva", nullptr,
       "/x/cfg/tovrel/"},
      {"XDG_CONFIG_HOME unset", nullptr, "/home/eva", "/home/acct", "/home/eva/.config/tovrel/"},
      {"XDG_CONFIG_HOME empty", "", "/home/eva", nullptr, "/home/eva/.config/tovrel/"},
      {"XDG_CONFIG_HOME relative", "cfg", "/home/eva", nullptr, "/home/eva/.config/tovrel/"},
      {"XDG_CONFIG_HOME starting with a dot", "./cfg", "/home/eva", nullptr,
       "/home/eva/.config/tovrel/"},
      {"HOME is the root", nullptr, "/", nullptr, "/.config/tovrel/"},
      {"no HOME: the account's home", nullptr, nullptr, "/home/acct", "/home/acct/.config/tovrel/"},
      {"HOME empty", "", "", "/home/acct", "/home/acct/.config/tovrel/"},
      {"HOME relative", nullptr, "eva", "/home/acct", "/home/acct/.config/tovrel/"},
      {"XDG_CONFIG_HOME set and no HOME", "/x/cfg", nullptr, nullptr, "/x/cfg/tovrel/"},
      {"nothing absolute anywhere", "cfg", "eva", "", ""},
      {"nothing at all", nullptr, nullptr, nullptr, ""},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(ConfigHomeSettingsFolder(row.xdgConfigHome, row.home, row.accountHome), row.folder)
        << row.name;
  }
}

// The program's folder in each test (the fixture's) must stay untouched when
// the settings go to the configuration folder.
class ConfigHomeSettingsTest : public SettingsFileTest {
 protected:
  void SetUp() override {
    SettingsFileTest::SetUp();
    // Only the path is built here. The folder is not created, so Save has to make it and its mode
    // can be checked.
    config_ = Folder() / "config";
    ::setenv("XDG_CONFIG_HOME", Utf8(config_).c_str(), 1);
    SettingsPlaceInUse = SettingsPlace::kConfigHome;
  }
  void TearDown() override {
    SettingsPlaceInUse = SettingsPlace::kProgramFolder;
    ::unsetenv("XDG_CONFIG_HOME");
    SettingsFileTest::TearDown();
  }
  static std::string ReadFile(const fs::path& path) {
    // Binary mode keeps line ends as stored. A file that cannot be opened reads as an empty
    // string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  fs::path config_;
};

TEST_F(ConfigHomeSettingsTest, SaveMakesThePrivateFolderAndWritesTheSameBytes) {
  SetState(0.15, 1200, "EUR");
  ASSERT_EQ(Save(), "saved");
  const std::string saved = ReadFile(config_ / "tovrel" / kSettingsFileName);
  EXPECT_FALSE(fs::exists(Path())) << "written beside the program too";
  for (const fs::path& made : {config_, config_ / "tovrel"}) {
    // The mask drops the file type bits from st_mode, leaving the permissions: 0700 lets only the
    // owner in, on the parent folder as well as on the last one.
    struct stat st {};
    ASSERT_EQ(::stat(Utf8(made).c_str(), &st), 0) << made;
    EXPECT_EQ(st.st_mode & 0777, 0700u) << made;
  }

  SettingsPlaceInUse = SettingsPlace::kProgramFolder;
  ASSERT_EQ(Save(), "saved");
  EXPECT_EQ(saved, ReadSettings());

  SettingsPlaceInUse = SettingsPlace::kConfigHome;
  // Other values overwrite the state first, so the check after Load passes only if the file really
  // supplied 0.15, 1200 and EUR.
  SetState(kOldPrice, kOldWatts, kOldCurrency);
  EXPECT_EQ(Load(), "true");
  ExpectState(0.15, 1200, "EUR");
}

TEST_F(ConfigHomeSettingsTest, ARelativeConfigHomeIsIgnoredNotTakenFromTheWorkingFolder) {
  const fs::path before = fs::current_path();
  const char* home = ::getenv("HOME");
  // Copied because setenv may invalidate the string getenv returned. Afterwards home only tells
  // whether the variable was set.
  const std::string savedHome = home != nullptr ? home : "";
  // From here a relative "config" would resolve to Folder() / "config", the very path the last
  // check expects to be absent.
  fs::current_path(Folder());
  ::setenv("XDG_CONFIG_HOME", "config", 1);
  ::setenv("HOME", Utf8(Folder() / "home").c_str(), 1);
  SetState(2, 3, "Kč");
  // The result is held back and checked only after HOME and the working folder are restored, so a
  // failure cannot leave them changed for later tests.
  const std::string outcome = Save();
  if (home != nullptr) {
    ::setenv("HOME", savedHome.c_str(), 1);
  } else {
    ::unsetenv("HOME");
  }
  fs::current_path(before);

  EXPECT_EQ(outcome, "saved");
  EXPECT_TRUE(fs::is_regular_file(Folder() / "home" / ".config" / "tovrel" / kSettingsFileName));
  EXPECT_FALSE(fs::exists(Folder() / "config"));
}

}  // namespace
}  // namespace tovrel
