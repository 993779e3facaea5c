/*
 * Checks where a window of a given size goes in the bottom right corner of the primary screen, and
 * whether it has to move after the screen changes. The corner is counted from the whole screen's
 * edges less the gaps, then moved up if the window would reach below the available area. The
 * second test starts from a window already placed and expects it to stay wherever it still fits.
 */
#include "ui/common/corner_placement.h"

#include <gtest/gtest.h>

namespace tovrel {
namespace {

TEST(CornerPlacement, PlacesByTheOuterEdgesWithinThePrimaryScreen) {
  // Rectangles are left, top, width, height. The main window goes to 1024 - 173 - 0 = 851 and 768
  // - 262 - 30 = 476, so its bottom is at 738. A 30-pixel panel leaves exactly 738 and nothing
  // moves; a 48-pixel one leaves 720, and the top becomes 720 - 262 = 458.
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
  // Screens away from the origin show that the screen's own left and top are added: -800 + 800 -
  // 173 = -173, and the top 200 + 600 - 262 - 30 = 508 rises to 760 - 262 = 498.
  for (const auto& c : cases) {
    EXPECT_EQ(CornerPosition(c.screen, c.available, c.width, c.height, c.rightGap, c.bottomGap),
              c.corner)
        << c.name;
  }
}

TEST(CornerPlacement, AfterAScreenChangeOnlyAWindowNoLongerWhollyInsideMoves) {
  const Rect xga{0, 0, 1024, 768};
  const Rect svga{0, 0, 800, 600};
  const Rect placed{851, 476, 173, 262};  // at the corner of 1024 x 768
  // A window outside the available area on any side goes to the corner as if newly placed. The
  // panel on the right shows that just the height is adjusted: the window returns to 851 although
  // the area ends at 964.
  const struct {
    const char* name;
    Rect window;
    Rect screen;
    Rect available;
    Point position;
  } cases[] = {
      {"the screen unchanged", placed, xga, xga, {851, 476}},
      {"shrunk to 800 x 600: to its corner", placed, svga, svga, {627, 308}},
      {"grown to 1280 x 1024: stays", placed, {0, 0, 1280, 1024}, {0, 0, 1280, 1024}, {851, 476}},
      {"a 48-pixel panel appears under it: moves up", placed, xga, {0, 0, 1024, 720}, {851, 458}},
      {"a 30-pixel panel: still wholly inside", placed, xga, {0, 0, 1024, 738}, {851, 476}},
      {"touching the available area's edges is inside",
       {851, 458, 173, 262},
       xga,
       {0, 0, 1024, 720},
       {851, 458}},
      {"a panel on the right covers it: to the corner, moved up as far as needed",
       placed,
       xga,
       {0, 0, 964, 768},
       {851, 476}},
      {"another screen became primary, right of the old one",
       placed,
       {1024, 0, 1920, 1080},
       {1024, 0, 1920, 1040},
       {2771, 778}},
      {"left of the available area", {-10, 300, 173, 262}, xga, xga, {851, 476}},
      {"above the available area", {100, 20, 173, 262}, xga, {0, 32, 1024, 736}, {851, 476}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PositionAfterScreenChange(c.window, c.screen, c.available, 0, 30), c.position)
        << c.name;
  }
}

}  // namespace
}  // namespace tovrel
