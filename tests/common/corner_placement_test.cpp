#include "ui/common/corner_placement.h"

#include <gtest/gtest.h>

namespace tovrel {
namespace {

TEST(CornerPlacement, PlacesByTheOuterEdgesWithinThePrimaryScreen) {
  const Rect xga{0, 0, 1024, 768};
  const struct {
    const char* name;
    Rect screen;
    Rect available;
    int width, height, rightGap, bottomGap;
    Point corner;
  } cases[] = {
      {"main window, nothing covered", xga, xga, 173, 262, 0, 30, {851, 476}},
      {"main window, a 30-pixel panel changes nothing",
       xga,
       {0, 0, 1024, 738},
       173,
       262,
       0,
       30,
       {851, 476}},
      {"main window, a 48-pixel panel moves it up",
       xga,
       {0, 0, 1024, 720},
       173,
       262,
       0,
       30,
       {851, 458}},
      {"main window, a top panel changes nothing",
       xga,
       {0, 32, 1024, 736},
       173,
       262,
       0,
       30,
       {851, 476}},
      {"dialog, framed 246 x 124", xga, xga, 246, 124, 30, 60, {748, 584}},
      {"dialog, a 90-pixel panel moves it up",
       xga,
       {0, 0, 1024, 678},
       246,
       124,
       30,
       60,
       {748, 554}},
      {"primary screen right of another",
       {1280, 0, 1920, 1080},
       {1280, 0, 1920, 1080},
       173,
       262,
       0,
       30,
       {3027, 788}},
      {"primary screen below and left of the origin",
       {-800, 200, 800, 600},
       {-800, 200, 800, 560},
       173,
       262,
       0,
       30,
       {-173, 498}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CornerPosition(c.screen, c.available, c.width, c.height, c.rightGap, c.bottomGap),
              c.corner)
        << c.name;
  }
}

}  // namespace
}  // namespace tovrel
