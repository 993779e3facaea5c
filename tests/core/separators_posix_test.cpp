// ReadLocaleSeparators on Linux: the environment's LC_NUMERIC.
#include <gtest/gtest.h>
#include <unistd.h>  // getpid

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "core/separators.h"

namespace tovrel {
namespace {

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(Separators, TheCLocaleHasAFullStopAndNoGrouping) {
  ScopedEnv all("LC_ALL", "C");
  const Separators s = ReadLocaleSeparators();
  EXPECT_EQ(s.decimal, ".");
  EXPECT_EQ(s.thousands, "");
}

TEST(Separators, AnUnreadableLocaleFallsBackToFullStopAndComma) {
  ScopedEnv all("LC_ALL", "xx_NOWHERE.UTF-8");
  const Separators s = ReadLocaleSeparators();
  EXPECT_EQ(s.decimal, ".");
  EXPECT_EQ(s.thousands, ",");
}

// Slovak writes "1 234,5" with a narrow no-break space; the locale is compiled into a
// temporary folder so that the test needs no installed locales.
TEST(Separators, ASlovakLocaleGivesACommaAndAMultiByteGroupSeparator) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("tovrel-locales-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string compile =
      "localedef -i sk_SK -f UTF-8 '" + (folder / "sk_SK.UTF-8").string() + "' >/dev/null 2>&1";
  if (std::system(compile.c_str()) != 0 && !std::filesystem::exists(folder / "sk_SK.UTF-8")) {
    GTEST_SKIP() << "localedef or the sk_SK source is not available";
  }
  ScopedEnv path("LOCPATH", folder.string());
  ScopedEnv all("LC_ALL", "sk_SK.UTF-8");
  const Separators s = ReadLocaleSeparators();
  EXPECT_EQ(s.decimal, ",");
  EXPECT_EQ(s.thousands, "\u202f");                   // a narrow no-break space, three bytes
  EXPECT_STREQ(setlocale(LC_NUMERIC, nullptr), "C");  // the global locale is untouched
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tovrel
