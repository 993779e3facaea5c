#include "ui/common/display_colours.h"

#include <gtest/gtest.h>

#include "ui/common/colour_key.h"

namespace tovrel {
namespace {

TEST(DisplayColours, ContrastRatioAsWcagMeasuresIt) {
  EXPECT_NEAR(ContrastRatio(0x000000, 0xFFFFFF), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(0xFFFFFF, 0x000000), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(0x777777, 0x777777), 1.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(0x767676, 0xFFFFFF), 4.54, 0.01);  // the darkest grey readable on white
  EXPECT_NEAR(ContrastRatio(0x5E5C5B, 0x000000), 3.16, 0.01);  // qt6ct's "darker" 3-D light
  // Green weighs most: pure green is far lighter than pure blue.
  EXPECT_GT(ContrastRatio(0x00FF00, 0x000000), ContrastRatio(0x0000FF, 0x000000) * 5);
}

struct Scheme {
  const char* name;
  std::uint32_t light3d, windowText, highlight, highlightText;
  DisplayColours expected;
};

class DisplayColoursInScheme : public testing::TestWithParam<Scheme> {};

TEST_P(DisplayColoursInScheme, NoKeyAndReadableText) {
  const Scheme& s = GetParam();
  const DisplayColours chosen =
      ChooseDisplayColours(s.light3d, s.windowText, s.highlight, s.highlightText);
  EXPECT_EQ(chosen, s.expected);
  for (std::uint32_t colour :
       {chosen.face, chosen.text, chosen.border, chosen.selectionFace, chosen.selectionText})
    EXPECT_NE(colour, kColourKey);
  EXPECT_GE(ContrastRatio(chosen.face, chosen.text), kReadableContrast);
  EXPECT_GE(ContrastRatio(chosen.selectionFace, chosen.selectionText), kReadableContrast);
}

// face, text, border, selection face, selection text
INSTANTIATE_TEST_SUITE_P(
    Schemes, DisplayColoursInScheme,
    testing::Values(
        // The off-white on Windows 10's highlight blue reaches only 4.46:1, black 4.67:1.
        Scheme{"Windows10",
               0xE3E3E3,
               0x000000,
               0x0078D7,
               0xFFFFFF,
               {0xE3E3E3, 0x000000, 0x000000, 0x0078D7, 0x000000}},
        Scheme{"WindowsClassic",
               0xD4D0C8,
               0x000000,
               0x0A246A,
               0xFFFFFF,
               {0xD4D0C8, 0x000000, 0x000000, 0x0A246A, 0xFEFEFE}},
        Scheme{"QtFusionLight",
               0xCACACA,
               0x000000,
               0x308CC6,
               0xFFFFFF,
               // white on Fusion's highlight is only 3.5:1: black is readable there
               {0xCACACA, 0x000000, 0x000000, 0x308CC6, 0x000000}},
        Scheme{"Qt6ctDarker",
               0x5E5C5B,
               0xFFFFFF,
               0x12608A,
               0xF9F9F9,
               {0x5E5C5B, 0xFEFEFE, 0xFEFEFE, 0x12608A, 0xF9F9F9}},
        Scheme{"HighContrastWhite",
               0xFFFFFF,
               0x000000,
               0x37006E,
               0xFFFFFF,
               {0xFEFEFE, 0x000000, 0x000000, 0x37006E, 0xFEFEFE}},
        Scheme{"HighContrastBlack",
               0x000000,
               0xFFFFFF,
               0x1AEBFF,
               0x000000,
               {0x000000, 0xFEFEFE, 0xFEFEFE, 0x1AEBFF, 0x000000}},
        // A mid grey: black misses 4.5:1 by a little, the off-white reaches it.
        Scheme{"MidGrey",
               0x707070,
               0x707070,
               0x707070,
               0x707070,
               {0x707070, 0xFEFEFE, 0x707070, 0x707070, 0xFEFEFE}}),
    [](const testing::TestParamInfo<Scheme>& info) { return std::string(info.param.name); });

TEST(DisplayColours, ReadableOnKeepsAReadablePreferredColour) {
  EXPECT_EQ(ReadableOn(0x000000, 0xFFFF00), 0xFFFF00u);  // yellow on black: 19.6:1
  EXPECT_EQ(ReadableOn(0x000000, 0xFFFFFF), 0xFEFEFEu);  // never the key
  EXPECT_EQ(ReadableOn(0xFFFFFF, 0xFFFF00), 0x000000u);  // yellow on white: 1.07:1
  EXPECT_EQ(ReadableOn(0x202020, 0x303030), 0xFEFEFEu);
}

}  // namespace
}  // namespace tovrel
