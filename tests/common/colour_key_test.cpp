#include "ui/common/colour_key.h"

#include <gtest/gtest.h>

namespace tovrel {
namespace {

TEST(ColourKey, OnlyPureWhiteIsMovedOffTheKey) {
  EXPECT_EQ(AwayFromColourKey(0xFFFFFF), 0xFEFEFEu);
  EXPECT_EQ(AwayFromColourKey(0xFEFEFE), 0xFEFEFEu);
  EXPECT_EQ(AwayFromColourKey(0xFFFFFE), 0xFFFFFEu);
  EXPECT_EQ(AwayFromColourKey(0xFEFFFF), 0xFEFFFFu);
  EXPECT_EQ(AwayFromColourKey(0xC0C0C0), 0xC0C0C0u);
  EXPECT_EQ(AwayFromColourKey(0x000000), 0x000000u);
  // A colour with something in its top byte (a palette index flag) is the colour of its low bytes.
  EXPECT_EQ(AwayFromColourKey(0x02FFFFFF), 0xFEFEFEu);
  EXPECT_EQ(AwayFromColourKey(0x01E3E3E3), 0xE3E3E3u);
}

}  // namespace
}  // namespace tovrel
