/*
 * Checks the conversion between layout pixels and device pixels at several scaling ratios. Edges
 * are converted, never widths: a size is the difference of two rounded edges, which keeps
 * neighbours touching. The covering functions round outwards instead, so that nothing of a
 * rectangle is lost, and the picture scaling uses the same rounded edges to decide how often each
 * source pixel is repeated.
 */
#include "ui/common/device_pixels.h"

#include <gtest/gtest.h>

#include <vector>

namespace tovrel {
namespace {

TEST(DevicePixels, TheHeaderExamples) {
  for (const double ratio : {1.0, 1.5, 2.0}) {
    std::vector<int> edges;
    // A half goes up: at 1.5 the edges 1 and 3 fall on 1.5 and 4.5 and become 2 and 5.
    for (int edge = 0; edge <= 3; ++edge) edges.push_back(DeviceEdge(edge, ratio));
    const std::vector<int> expected = ratio == 1.0   ? std::vector<int>{0, 1, 2, 3}
                                      : ratio == 1.5 ? std::vector<int>{0, 2, 3, 5}
                                                     : std::vector<int>{0, 2, 4, 6};
    EXPECT_EQ(edges, expected) << "ratio " << ratio;
  }
  EXPECT_EQ(DeviceEdge(5, 1.5), 8);
  EXPECT_EQ(DeviceEdge(173, 1.5), 260);
  // Source pixel n fills the device pixels from its own edge to the next one. With edges at 0, 2,
  // 3, 5 and 6, the four pixels are shown 2, 1, 2 and 1 times.
  EXPECT_EQ(NearestSourcePixels(4, 1.5), (std::vector<int>{0, 0, 1, 2, 2, 3}));
  EXPECT_EQ(NearestSourcePixels(3, 2.0), (std::vector<int>{0, 0, 1, 1, 2, 2}));
}

// The main window's parts at 100 %, 150 % and 200 %: each in device pixels.
TEST(DevicePixels, TheLayoutInDevicePixels) {
  // The same layout width can give different device widths, depending on where it starts. Koniec
  // at 150 % runs from 142.5, rounded to 143, to 255, so it is 112 wide, although 75 * 1.5 = 112.5
  // would round to 113.
  const struct {
    const char* name;
    Rect layout;
    double ratio;
    Rect device;
  } cases[] = {
      {"the window at 100 %", {0, 0, 173, 262}, 1.0, {0, 0, 173, 262}},
      {"the window at 150 %", {0, 0, 173, 262}, 1.5, {0, 0, 260, 393}},
      {"the window at 200 %", {0, 0, 173, 262}, 2.0, {0, 0, 346, 524}},
      {"the picture area at 100 %", {40, 5, 90, 90}, 1.0, {40, 5, 90, 90}},
      {"the picture area at 150 %: 7.5 goes down to 8", {40, 5, 90, 90}, 1.5, {60, 8, 135, 135}},
      {"the picture area at 200 %", {40, 5, 90, 90}, 2.0, {80, 10, 180, 180}},
      {"Skryť at 150 %", {5, 230, 165, 25}, 1.5, {8, 345, 247, 38}},
      {"Koniec at 150 %", {95, 200, 75, 25}, 1.5, {143, 300, 112, 38}},
      {"Nastavenia at 200 %", {5, 200, 76, 25}, 2.0, {10, 400, 152, 50}},
      {"at 125 %", {95, 200, 75, 25}, 1.25, {119, 250, 94, 31}},
  };
  for (const auto& c : cases) EXPECT_EQ(ToDevicePixels(c.layout, c.ratio), c.device) << c.name;
}

TEST(DevicePixels, RectanglesSideBySideStaySideBySide) {
  // "Nastavenia" ends at 81 and the next layout pixel starts there: in device
  // pixels too, for any ratio, with neither a gap nor an overlap.
  for (const double ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 3.0}) {
    // At 1.5 and left 1, the first rectangle runs from 2 to 12, where the second starts. Rounding
    // its width of 10.5 to 11 would end it at 13, an overlap of one pixel.
    for (int left = 0; left < 40; ++left) {
      const Rect a = ToDevicePixels({left, 0, 7, 1}, ratio);
      const Rect b = ToDevicePixels({left + 7, 0, 3, 1}, ratio);
      EXPECT_EQ(a.Right(), b.left) << "ratio " << ratio << ", left " << left;
    }
  }
}

// Each source rectangle is used twice, once as layout pixels and once as device pixels. The start
// is rounded down and the end up: 1 to 2 at 150 % is 1.5 to 3 in device pixels, so 1 to 3 is
// covered; the other way it is 0.67 to 1.33, so 0 to 2.
TEST(DevicePixels, CoveringRectangles) {
  const struct {
    const char* name;
    Rect from;
    double ratio;
    Rect toDevice;  // DeviceRectCovering
    Rect toLayout;  // LayoutRectCovering
  } cases[] = {
      {"100 % changes nothing", {3, 4, 5, 6}, 1.0, {3, 4, 5, 6}, {3, 4, 5, 6}},
      {"200 %: whole pixels both ways", {3, 4, 5, 6}, 2.0, {6, 8, 10, 12}, {1, 2, 3, 3}},
      {"150 %: the half pixels at both ends", {1, 1, 1, 1}, 1.5, {1, 1, 2, 2}, {0, 0, 2, 2}},
      {"150 %: whole at even edges", {2, 4, 2, 2}, 1.5, {3, 6, 3, 3}, {1, 2, 2, 2}},
      {"the far corner of Skryť at 150 %",
       {169, 254, 1, 1},
       1.5,
       {253, 381, 2, 2},
       {112, 169, 2, 1}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DeviceRectCovering(c.from, c.ratio), c.toDevice) << c.name;
    EXPECT_EQ(LayoutRectCovering(c.from, c.ratio), c.toLayout) << c.name;
  }
}

// Going to layout pixels and back may enlarge the rectangle but must not lose any of it, hence the
// inequalities. At 1.5, device pixels 1 to 2 become layout 0 to 2 and return as 0 to 3.
TEST(DevicePixels, TheLayoutCoverOfADeviceRectangleHoldsIt) {
  for (const double ratio : {1.0, 1.25, 1.5, 2.0}) {
    for (int left = 0; left < 12; ++left) {
      for (int width = 1; width < 6; ++width) {
        const Rect device{left, left, width, width};
        const Rect cover = DeviceRectCovering(LayoutRectCovering(device, ratio), ratio);
        EXPECT_LE(cover.left, device.left) << ratio;
        EXPECT_GE(cover.Right(), device.Right()) << ratio;
        EXPECT_LE(cover.top, device.top) << ratio;
        EXPECT_GE(cover.Bottom(), device.Bottom()) << ratio;
      }
    }
  }
}

TEST(DevicePixels, NearestNeighbourGivesEachSourcePixelWholeDevicePixels) {
  // The list is as long as the rounded device length: 5 pixels at 150 % give 8 entries. At 125 %
  // the edges are 0, 1, 3, 4 and 5, so the extra device pixel goes to source pixel 1. A length of
  // zero gives an empty list.
  const struct {
    const char* name;
    int length;
    double ratio;
    std::vector<int> shown;
  } cases[] = {
      {"100 %: each pixel once", 3, 1.0, {0, 1, 2}},
      {"150 %: 7.5 device pixels, the last goes up to 8", 5, 1.5, {0, 0, 1, 2, 2, 3, 4, 4}},
      {"200 %: each pixel twice", 2, 2.0, {0, 0, 1, 1}},
      {"125 %", 4, 1.25, {0, 1, 1, 2, 3}},
      {"no picture", 0, 2.0, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(NearestSourcePixels(c.length, c.ratio), c.shown) << c.name;
}

}  // namespace
}  // namespace tovrel
