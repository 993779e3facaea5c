/*
 * Scales layout lengths and font points to a screen's pixels per inch through one integer helper,
 * so that they round alike.
 */
#include "ui/common/layout_scale.h"

#include <cstdint>

namespace tovrel {
namespace {

// a * b / c rounded to nearest, halves away from zero; c > 0.
int MulDivRounded(int a, int b, int c) {
  const std::int64_t product = static_cast<std::int64_t>(a) * b;
  const std::int64_t half = c / 2;
  // Integer division truncates towards zero, so a negative product is negated first: -5 at 144 dpi
  // gives -((720 + 48) / 96) = -8.
  return static_cast<int>(product >= 0 ? (product + half) / c : -((-product + half) / c));
}

}  // namespace

int ScaleToDpi(int value, int dpi) {
  return MulDivRounded(value, dpi, kLayoutDpi);
}

Rect ScaleToDpi(const Rect& layout, int dpi) {
  return {ScaleToDpi(layout.left, dpi), ScaleToDpi(layout.top, dpi), ScaleToDpi(layout.width, dpi),
          ScaleToDpi(layout.height, dpi)};
}

int FontPixelHeight(int points, int dpi) {
  constexpr int kPointsPerInch = 72;
  return MulDivRounded(points, dpi, kPointsPerInch);
}

}  // namespace tovrel
