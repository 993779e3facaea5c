/*
 * Converts between layout and device pixels. Sizes are differences of rounded edges, not rounded
 * widths, so neighbours share an edge; the covering rectangles round outwards instead, low edges
 * down and high edges up.
 */
#include "ui/common/device_pixels.h"

#include <cmath>  // ceil, floor

namespace tovrel {
namespace {

// A product that should be whole but for the rounding of the ratio (1.1 * 10)
// counts as whole: no device pixel is gained or lost to it.
constexpr double kSlack = 1e-9;

}  // namespace

int DeviceEdge(int layout, double ratio) {
  // floor also takes negative halves up: -1 at ratio 1.5 gives -1, where a bare cast would give 0.
  return static_cast<int>(std::floor(layout * ratio + 0.5 + kSlack));
}

Rect ToDevicePixels(const Rect& layout, double ratio) {
  const int left = DeviceEdge(layout.left, ratio);
  const int top = DeviceEdge(layout.top, ratio);
  return {left, top, DeviceEdge(layout.Right(), ratio) - left,
          DeviceEdge(layout.Bottom(), ratio) - top};
}

Rect DeviceRectCovering(const Rect& layout, double ratio) {
  const auto low = [ratio](int edge) {
    return static_cast<int>(std::floor(edge * ratio + kSlack));
  };
  const auto high = [ratio](int edge) {
    // The slack is taken off before ceil, so a product a hair above 11 stays 11 and does not
    // become 12.
    return static_cast<int>(std::ceil(edge * ratio - kSlack));
  };
  const int left = low(layout.left);
  const int top = low(layout.top);
  return {left, top, high(layout.Right()) - left, high(layout.Bottom()) - top};
}

Rect LayoutRectCovering(const Rect& device, double ratio) {
  const auto low = [ratio](int edge) {
    return static_cast<int>(std::floor(edge / ratio + kSlack));
  };
  const auto high = [ratio](int edge) {
    return static_cast<int>(std::ceil(edge / ratio - kSlack));
  };
  const int left = low(device.left);
  const int top = low(device.top);
  return {left, top, high(device.Right()) - left, high(device.Bottom()) - top};
}

std::vector<int> NearestSourcePixels(int sourceLength, double ratio) {
  std::vector<int> source;
  if (sourceLength <= 0) return source;
  source.reserve(static_cast<std::size_t>(DeviceEdge(sourceLength, ratio)));
  for (int pixel = 0; pixel < sourceLength; ++pixel) {
    // At ratio 1.5 pixel 0 ends at 2 and pixel 1 at 3, so 0 is pushed twice and 1 once; at 0.5
    // pixel 1 is not pushed at all.
    const int end = DeviceEdge(pixel + 1, ratio);
    while (static_cast<int>(source.size()) < end) source.push_back(pixel);
  }
  return source;
}

}  // namespace tovrel
