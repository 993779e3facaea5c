/*
 * Checks the process-wide separator pair and the byte length of a text's first UTF-8 character. A
 * lead byte counts for more than one byte only if its continuation bytes follow.
 */
#include "core/separators.h"

#include <gtest/gtest.h>

namespace tovrel {
namespace {

TEST(Separators, SetReplacesTheProcessWidePair) {
  SetRegionalSeparators({"?", "~"});
  EXPECT_EQ(RegionalSeparators().decimal, "?");
  EXPECT_EQ(RegionalSeparators().thousands, "~");
  // Also leaves the default pair for later tests in this process.
  SetRegionalSeparators({});
  EXPECT_EQ(RegionalSeparators().decimal, ".");
}

TEST(Separators, Utf8CharLengthCountsWholeCharacters) {
  EXPECT_EQ(Utf8CharLength("a"), 1u);
  EXPECT_EQ(Utf8CharLength("\u00a0x"), 2u);
  EXPECT_EQ(Utf8CharLength("\u20ac"), 3u);
  EXPECT_EQ(Utf8CharLength("\xF0\x9F\x98\x80"), 4u);
  EXPECT_EQ(Utf8CharLength("\xC3"), 1u);          // cut short: a stray byte
  EXPECT_EQ(Utf8CharLength("\xE2\x28\xA1"), 1u);  // not a continuation
}

}  // namespace
}  // namespace tovrel
