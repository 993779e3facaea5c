#pragma once
// The main window lets every pure white pixel through (its colour key), so no
// pixel of a control may come out pure white. A colour that the system gives
// for drawing a control (a button's highlight edge, a face in a high-contrast
// scheme, the displays' background) is drawn with the nearest colour that is
// not the key:
//   0xFFFFFF -> 0xFEFEFE;  0xFEFEFE, 0xFFFFFE, 0xC0C0C0, 0 -> unchanged
// Colours are 0x00RRGGBB or 0x00BBGGRR alike: the key is the same both ways.

#include <cstdint>

namespace tovrel {

/// Pure white: the main window's see-through colour.
inline constexpr std::uint32_t kColourKey = 0xFFFFFF;
/// The nearest colour to it that is drawn: one step less of each of red, green and blue.
inline constexpr std::uint32_t kNearestDrawnWhite = 0xFEFEFE;

/// `colour` (its low 24 bits), or the nearest off-white where it is the key.
std::uint32_t AwayFromColourKey(std::uint32_t colour);

}  // namespace tovrel
