#include "ui/common/display_colours.h"

#include <algorithm>
#include <cmath>

#include "ui/common/colour_key.h"

namespace tovrel {
namespace {

constexpr std::uint32_t kBlack = 0x000000;

// The channel's share of light, from its 8-bit sRGB value.
double Linear(std::uint32_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(std::uint32_t colour) {
  return 0.2126 * Linear((colour >> 16) & 0xFF) + 0.7152 * Linear((colour >> 8) & 0xFF) +
         0.0722 * Linear(colour & 0xFF);
}

}  // namespace

double ContrastRatio(std::uint32_t a, std::uint32_t b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::uint32_t ReadableOn(std::uint32_t face, std::uint32_t preferred) {
  face = AwayFromColourKey(face);
  preferred = AwayFromColourKey(preferred);
  if (ContrastRatio(face, preferred) >= kReadableContrast) return preferred;
  // Every colour reaches 4.5:1 with black or with the off-white: the two meet
  // at about 4.58:1 on a face of relative luminance 0.18.
  return ContrastRatio(face, kBlack) >= ContrastRatio(face, kNearestDrawnWhite)
             ? kBlack
             : kNearestDrawnWhite;
}

DisplayColours ChooseDisplayColours(std::uint32_t light3d, std::uint32_t windowText,
                                    std::uint32_t highlight, std::uint32_t highlightText) {
  DisplayColours colours{};
  colours.face = AwayFromColourKey(light3d);
  colours.text = ReadableOn(colours.face, kBlack);
  colours.border = AwayFromColourKey(windowText);
  colours.selectionFace = AwayFromColourKey(highlight);
  colours.selectionText = ReadableOn(colours.selectionFace, highlightText);
  return colours;
}

}  // namespace tovrel
