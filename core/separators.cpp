/*
 * Holds the one set of separators the process uses and measures UTF-8 characters from their lead
 * byte.
 */
#include "separators.h"

#include <string_view>

namespace tovrel {
namespace {

Separators& Current() {
  static Separators separators;
  return separators;
}

}  // namespace

const Separators& RegionalSeparators() {
  return Current();
}

void SetRegionalSeparators(Separators separators) {
  Current() = std::move(separators);
}

std::size_t Utf8CharLength(std::string_view text) {
  if (text.empty()) return 0;
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 1;
  if (lead >= 0xF0 && lead < 0xF8) {
    length = 4;
  } else if (lead >= 0xE0) {
    // 0xF8 to 0xFF also land here; they start no character and count as 1.
    length = lead < 0xF0 ? 3 : 1;
  } else if (lead >= 0xC0) {
    length = 2;
  }
  // A character cut short counts as one byte, so the length never passes the text's end.
  if (length > text.size()) return 1;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 1;
  }
  return length;
}

}  // namespace tovrel
