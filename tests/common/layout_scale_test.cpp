/*
 * Checks the conversion of 96 dpi layout lengths and of point sizes to pixels. ScaleToDpi
 * multiplies by dpi / 96, and FontPixelHeight by dpi / 72, as a point is 1/72 inch. Both round to
 * the nearest pixel.
 */
#include "ui/common/layout_scale.h"

#include <gtest/gtest.h>

namespace tovrel {
namespace {

TEST(LayoutScale, TheHeaderExamples) {
  EXPECT_EQ(ScaleToDpi(Rect{0, 0, 173, 262}, 96), (Rect{0, 0, 173, 262}));
  EXPECT_EQ(ScaleToDpi(5, 96), 5);
  EXPECT_EQ(ScaleToDpi(Rect{0, 0, 173, 262}, 120), (Rect{0, 0, 216, 328}));
  EXPECT_EQ(ScaleToDpi(Rect{0, 0, 173, 262}, 144), (Rect{0, 0, 260, 393}));
  EXPECT_EQ(ScaleToDpi(5, 144), 8);
  EXPECT_EQ(ScaleToDpi(Rect{0, 0, 173, 262}, 192), (Rect{0, 0, 346, 524}));
  // 8 * 96 / 72 is 10.67, which rounds to 11.
  EXPECT_EQ(FontPixelHeight(8, 96), 11);
  EXPECT_EQ(FontPixelHeight(8, 144), 16);
}

// Left, top, width and height are rounded separately, so a right edge can differ by a pixel from
// its own scaled value: at 150 %, left 5 and width 165 give 8 + 248 = 256, while 170 scales to
// 255.
TEST(LayoutScale, ScalesEachLengthRoundingHalvesAwayFromZero) {
  const struct {
    const char* name;
    Rect layout;
    int dpi;
    Rect scaled;
  } cases[] = {
      {"96 dpi changes nothing", {40, 5, 90, 90}, 96, {40, 5, 90, 90}},
      {"the picture at 150 %", {40, 5, 90, 90}, 144, {60, 8, 135, 135}},
      {"Skryť at 150 %: halves go up", {5, 230, 165, 25}, 144, {8, 345, 248, 38}},
      {"Koniec at 125 %: below a half goes down", {95, 200, 75, 25}, 120, {119, 250, 94, 31}},
      {"Nastavenia at 175 %", {5, 200, 76, 25}, 168, {9, 350, 133, 44}},
      {"a display at 200 %", {5, 105, 166, 26}, 192, {10, 210, 332, 52}},
      {"negative lengths round away from zero too", {-5, -1, 0, 1}, 144, {-8, -2, 0, 2}},
      {"below 96 dpi", {5, 230, 165, 25}, 72, {4, 173, 124, 19}},
  };
  for (const auto& c : cases) EXPECT_EQ(ScaleToDpi(c.layout, c.dpi), c.scaled) << c.name;
}

TEST(LayoutScale, FontHeightsByPointSize) {
  const struct {
    int points, dpi, pixels;
  } cases[] = {
      {8, 96, 11},  {12, 96, 16},  {8, 120, 13}, {12, 120, 20},
      {8, 144, 16}, {12, 144, 24}, {8, 192, 21}, {12, 192, 32},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FontPixelHeight(c.points, c.dpi), c.pixels) << c.points << " pt at " << c.dpi;
  }
}

}  // namespace
}  // namespace tovrel
