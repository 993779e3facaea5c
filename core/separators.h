#pragma once
// The user's regional decimal and thousands separators, as used by the number
// texts of the displays and the settings dialog. The settings file never uses them.

#include <string>
#include <string_view>

namespace tovrel {

// Each is one character in the system's text encoding: UTF-8 on Linux, the ANSI
// code page on Windows (possibly two bytes in an East Asian one).
struct Separators {
  std::string decimal = ".";    ///< one character
  std::string thousands = ",";  ///< one character, or empty for no grouping
};

/// The separators in force for the whole process.
const Separators& RegionalSeparators();

/// Replaces the separators in force (start-up, a locale change, tests).
void SetRegionalSeparators(Separators separators);

/// Reads the first character of the user's decimal and thousands settings. Falls
/// back to "." and "," when a setting cannot be read; an empty thousands setting
/// stays empty. Linux: the environment's LC_NUMERIC, without touching the C
/// library's global locale. Windows: LOCALE_SDECIMAL and LOCALE_STHOUSAND of the
/// user's locale, in the ANSI code page (a character it cannot hold falls back too).
Separators ReadLocaleSeparators();

/// Byte length of the UTF-8 character starting at text[0] (1 for a stray byte).
std::size_t Utf8CharLength(std::string_view text);

}  // namespace tovrel
