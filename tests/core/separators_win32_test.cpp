/*
 * Checks how two wide-character regional settings become separators encoded in a given code page.
 * The settings are passed in as arguments, so the rows do not depend on how the machine is
 * configured.
 */
#include "core/separators_win32.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/separators.h"

namespace tovrel {
namespace {

constexpr unsigned kCentralEuropean = 1250;
constexpr unsigned kWesternEuropean = 1252;

TEST(SeparatorsWin32, TheFirstCharacterOfEachSettingInTheCodePage) {
  struct Row {
    const char* name;
    std::optional<std::wstring> decimal, thousands;
    unsigned codePage;
    std::string expectedDecimal, expectedThousands;
  };
  // An empty optional means the setting could not be read, which differs from an empty string: for
  // thousands the first gives ",", the second no grouping.
  const std::optional<std::wstring> unreadable;
  // The expected texts are bytes in the row's code page, not UTF-8, so the no-break space is the
  // single byte A0.
  const Row rows[] = {
      {"English", L".", L",", kWesternEuropean, ".", ","},
      {"Slovak: a no-break space groups", L",", L"\u00A0", kCentralEuropean, ",", "\xA0"},
      {"only the first character counts", L",,", L"'x", kWesternEuropean, ",", "'"},
      {"an empty thousands setting means no grouping", L",", L"", kWesternEuropean, ",", ""},
      {"an empty decimal setting falls back", L"", L" ", kWesternEuropean, ".", " "},
      {"unreadable settings fall back", unreadable, unreadable, kWesternEuropean, ".", ","},
      {"a character the code page cannot hold falls back", L"\u066B", L"\u202F", kCentralEuropean,
       ".", ","},
      {"so does a character beyond UTF-16's first plane", L"\U0001D7CE", L"\U0001D7CE",
       kWesternEuropean, ".", ","},
  };
  for (const Row& row : rows) {
    // Names the row in a failure, since all rows share the same two checks.
    SCOPED_TRACE(row.name);
    const Separators s = SeparatorsFromSettings(row.decimal, row.thousands, row.codePage);
    EXPECT_EQ(s.decimal, row.expectedDecimal);
    EXPECT_EQ(s.thousands, row.expectedThousands);
  }
}

}  // namespace
}  // namespace tovrel
