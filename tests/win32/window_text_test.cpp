#include "ui/win32/window_text.h"

#include <gtest/gtest.h>

namespace tovrel {
namespace {

constexpr unsigned kCentralEurope = 1250;
constexpr unsigned kWesternEurope = 1252;

// The currency and the fields go to the core in the code page, as an ANSI
// window would have had them: what the code page cannot hold becomes "?".
TEST(WindowText, TheCodePageOrAQuestionMark) {
  EXPECT_EQ(LossyAnsiFromWide(L"K\u010D", kCentralEurope), "K\xE8");
  EXPECT_EQ(LossyAnsiFromWide(L"K\u010D", kWesternEurope), "K?");
  EXPECT_EQ(LossyAnsiFromWide(L"\u20AC 0,15", kCentralEurope), "\x80 0,15");
  // No look-alike: a "c" for a "č" would be a different currency text.
  EXPECT_EQ(LossyAnsiFromWide(L"\u0107", kWesternEurope), "?");
  EXPECT_EQ(LossyAnsiFromWide(L"", kCentralEurope), "");
}

}  // namespace
}  // namespace tovrel
