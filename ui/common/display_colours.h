#pragma once
// The colours of the main window's displays, chosen from the system's scheme so
// that no pixel of a display is the see-through colour key and its text can be
// read: a contrast of at least 4.5:1 between text and face, as WCAG measures it.
// The face is the scheme's 3-D light colour and the text black where black
// reaches that contrast; on a face too dark for black the text is the nearest
// off-white. Selected text keeps the scheme's highlight colours where they
// reach it, and is black or off-white on the highlight otherwise.
//   3-D light 0xE3E3E3 -> face 0xE3E3E3, text black (16.0:1)
//   3-D light 0xFFFFFF -> face 0xFEFEFE, text black
//   3-D light 0x5E5C5B -> face 0x5E5C5B, text 0xFEFEFE (6.6:1; black gives 3.2:1)
// Colours are 0x00RRGGBB.

#include <cstdint>

namespace tovrel {

/// The contrast of two colours: (L1 + 0.05) / (L2 + 0.05) of their relative
/// luminances, the lighter over the darker; from 1 (the same) to 21 (black on white).
double ContrastRatio(std::uint32_t a, std::uint32_t b);

/// The least contrast between a text and its face that counts as readable.
inline constexpr double kReadableContrast = 4.5;

/// `preferred` where it is readable on `face`, else black where that is, else
/// the nearest off-white; never the colour key.
std::uint32_t ReadableOn(std::uint32_t face, std::uint32_t preferred);

struct DisplayColours {
  std::uint32_t face;
  std::uint32_t text;
  std::uint32_t border;
  std::uint32_t selectionFace;
  std::uint32_t selectionText;
  bool operator==(const DisplayColours&) const = default;
};

/// The scheme's colours in, the displays' colours out.
DisplayColours ChooseDisplayColours(std::uint32_t light3d, std::uint32_t windowText,
                                    std::uint32_t highlight, std::uint32_t highlightText);

}  // namespace tovrel
