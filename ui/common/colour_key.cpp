/*
 * Drops a colour's top byte first, so 0xFFFFFFFF too becomes 0xFEFEFE.
 */
#include "ui/common/colour_key.h"

namespace tovrel {

std::uint32_t AwayFromColourKey(std::uint32_t colour) {
  colour &= 0xFFFFFF;
  return colour == kColourKey ? kNearestDrawnWhite : colour;
}

}  // namespace tovrel
