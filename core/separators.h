#pragma once
// The user's regional decimal and thousands separators, as used by the number
// texts of the displays and the settings dialog. The settings file never uses them.

#include <string>
#include <string_view>

namespace tovrel {

struct Separators {
  std::string decimal = ".";    ///< one character, UTF-8 encoded
  std::string thousands = ",";  ///< one character, UTF-8 encoded, or empty for no grouping
};

/// The separators in force for the whole process.
const Separators& RegionalSeparators();

/// Replaces the separators in force (start-up, a locale change, tests).
void SetRegionalSeparators(Separators separators);

/// Reads the first character of each LC_NUMERIC setting of the environment's
/// locale without touching the C library's global locale. Falls back to "." and ","
/// when the locale cannot be read; an empty thousands setting stays empty.
Separators ReadLocaleSeparators();

/// Byte length of the UTF-8 character starting at text[0] (1 for a stray byte).
std::size_t Utf8CharLength(std::string_view text);

}  // namespace tovrel
