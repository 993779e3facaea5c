#pragma once
// Converts the text of a number field of the settings dialog.

#include <string>

namespace tovrel {

/// The value of a number typed with the regional decimal separator:
/// spaces, [+|-], digits [separator digits], [(E|e) [+|-] digits], spaces.
///   " 1,5 " -> 1.5 (with ","), "," -> 0, "1E3" -> 1000, "1E" -> 1, "1 000" invalid.
/// Exponent digits are taken while the exponent is below 500; a digit left over
/// makes the text invalid. Throws EConvertError "'<text>' is not a valid floating
/// point value" for an invalid text or one beyond the 80-bit extended range, and
/// EOverflow for a value beyond the range of a double.
double ParseNumberText(const std::string& text);

}  // namespace tovrel
