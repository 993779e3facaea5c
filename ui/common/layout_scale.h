#pragma once
// The windows' layout is in pixels at 96 pixels per inch; a screen with more
// gets it scaled by its pixels per inch / 96, each length rounded to the
// nearest pixel (halves away from zero), as the system's MulDiv rounds.
//   96 dpi:  173 x 262 -> 173 x 262; 5 -> 5
//   120 dpi: 173 x 262 -> 216 x 328 (216.25, 327.5)
//   144 dpi: 173 x 262 -> 260 x 393 (259.5, 393); 5 -> 8 (7.5)
//   192 dpi: 173 x 262 -> 346 x 524
// Fonts are given in points: 8 points are 11 pixels high at 96 dpi, 16 at 144.

#include "ui/common/corner_placement.h"

namespace tovrel {

/// The pixels per inch that the layout is drawn for.
inline constexpr int kLayoutDpi = 96;

/// value * dpi / 96, rounded to the nearest whole pixel, halves away from zero.
int ScaleToDpi(int value, int dpi);
/// Each of left, top, width and height scaled on its own.
Rect ScaleToDpi(const Rect& layout, int dpi);
/// The character height in pixels of a font of `points` points at `dpi`.
int FontPixelHeight(int points, int dpi);

}  // namespace tovrel
