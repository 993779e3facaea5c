/*
 * Checks text conversion between UTF-16 and either UTF-8 or a code page. The two families treat
 * bad input differently: the UTF-8 functions put U+FFFD in its place, while AnsiFromWide returns
 * no value. The code page is passed in each call here, so the results do not depend on the
 * system's own.
 */
#include "core/win32_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tovrel {
namespace {

constexpr unsigned kCentralEuropean = 1250;
constexpr unsigned kWesternEuropean = 1252;
constexpr unsigned kUtf8 = 65001;

TEST(Win32Text, Utf8AndUtf16ConvertBothWays) {
  const std::pair<std::string, std::wstring> rows[] = {
      {"", L""},
      {"set.dat", L"set.dat"},
      {"K\xC4\x8D", L"K\u010D"},
      {"C:\\Users\\\xCE\xA9\\", L"C:\\Users\\\u03A9\\"},
      {"\xF0\x9F\x98\x80", L"\U0001F600"},  // a surrogate pair in UTF-16
  };
  for (const auto& [utf8, wide] : rows) {
    SCOPED_TRACE(utf8);
    EXPECT_EQ(WideFromUtf8(utf8), wide);
    EXPECT_EQ(Utf8FromWide(wide), utf8);
  }
}

TEST(Win32Text, BrokenTextBecomesReplacementCharacters) {
  EXPECT_EQ(WideFromUtf8("a\xFF"), L"a\uFFFD");
  // D800 is half of a surrogate pair and no character alone; EF BF BD is U+FFFD in UTF-8.
  EXPECT_EQ(Utf8FromWide(std::wstring(1, wchar_t(0xD800))), "\xEF\xBF\xBD");
}

TEST(Win32Text, CodePageBytesAndUtf16ConvertBothWays) {
  struct Row {
    unsigned codePage;
    std::string ansi;
    std::wstring wide;
  };
  // Byte E8 is U+010D in 1250 but U+00E8 in 1252, so ignoring the code page argument would fail
  // one of those rows.
  const Row rows[] = {
      {kCentralEuropean, "", L""},
      {kCentralEuropean, "K\xE8", L"K\u010D"},
      {kCentralEuropean, "\xA0", L"\u00A0"},
      {kWesternEuropean, "\x80", L"\u20AC"},
      {kWesternEuropean, "K\xE8", L"K\u00E8"},
      {kUtf8, "\xE2\x82\xAC", L"\u20AC"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.ansi);
    EXPECT_EQ(WideFromAnsi(row.ansi, row.codePage), row.wide);
    EXPECT_EQ(AnsiFromWide(row.wide, row.codePage), row.ansi);
  }
}

TEST(Win32Text, ACharacterTheCodePageCannotHoldIsNoText) {
  EXPECT_EQ(AnsiFromWide(L"K\u010D", kWesternEuropean), std::nullopt);  // not the best-fit "Kc"
  EXPECT_EQ(AnsiFromWide(L"\u202F", kCentralEuropean), std::nullopt);   // narrow no-break space
  // Even UTF-8 as a code page refuses the lone surrogate that Utf8FromWide replaces.
  EXPECT_EQ(AnsiFromWide(std::wstring(1, wchar_t(0xD800)), kUtf8), std::nullopt);
}

}  // namespace
}  // namespace tovrel
