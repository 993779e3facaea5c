#pragma once
// The number form of the settings file: always 23 characters, 15 significant
// digits, "." as decimal point, whatever the regional settings.
//   0.15 -> " 1.50000000000000E-0001"     -2.5 -> "-2.50000000000000E+0000"
//   -0.0 -> "-0.00000000000000E+0000"     NaN  -> "                    Nan"
//   +inf -> "                   +Inf"     1E300 -> " 1.00000000000000E+0300"

#include <string>
#include <string_view>

namespace tovrel {

inline constexpr std::size_t kFileNumberWidth = 23;

/// The 23-character text of a value. The digits are the leading 18 rounded to
/// nearest, then cut to 15 by the 16th digit alone (a double rounding, on purpose).
std::string FileNumberText(double value);

enum class FileNumberStatus { kOk, kInvalid, kOverflow };

struct FileNumber {
  FileNumberStatus status = FileNumberStatus::kInvalid;
  double value = 0;
};

/// Converts one collected number text of the settings file:
/// [+|-] digits* [. digits*] [(E|e) [+|-] digits+], e.g. "." and "E5" are 0, "5." is 5;
/// "-" alone, "5E" and "1,5" are invalid. Beyond the largest double is an overflow,
/// except up to 1.79769313486232E308, the file's own text of the largest double.
FileNumber ParseFileNumber(std::string_view text);

}  // namespace tovrel
