#include "decimal_value.h"

#include <algorithm>  // max
#include <cerrno>     // ERANGE
#include <cfloat>     // DBL_MAX
#include <charconv>   // from_chars
#include <cmath>      // copysign
#include <cstdlib>    // strtold
#include <string>

namespace tovrel {
namespace {

// Decimal exponents of the leading digit beyond which the value is surely out
// of range; only the neighbourhood of the limits needs an exact conversion.
constexpr std::int64_t kExtendedMaxExponent = 4932;
constexpr std::int64_t kFarBelowAnyDouble = -400;

// The 15 significant digits of the largest double, as the settings file writes them.
constexpr std::string_view kLargestDoubleDigits = "179769313486232";
constexpr std::int64_t kLargestDoubleExponent = 308;

// Compares two digit strings as fractions 0.ddd... (trailing zeros don't matter).
bool DigitsNotAbove(std::string_view digits, std::string_view limit) {
  const std::size_t n = std::max(digits.size(), limit.size());
  for (std::size_t i = 0; i < n; ++i) {
    const char a = i < digits.size() ? digits[i] : '0';
    const char b = i < limit.size() ? limit[i] : '0';
    if (a != b) return a < b;
  }
  return true;
}

// Whether a number text in the C locale's form lies beyond the largest 80-bit
// extended value, rounding included.
bool BeyondExtended(const std::string& text) {
#ifdef _WIN32
  // mingw's from_chars goes through double for a long double; its strtold is the
  // full 80-bit conversion. The program never changes the C library's locale.
  errno = 0;
  std::strtold(text.c_str(), nullptr);
  return errno == ERANGE;
#else
  long double extended = 0;
  const auto wide = std::from_chars(text.data(), text.data() + text.size(), extended);
  return wide.ec == std::errc::result_out_of_range;
#endif
}

}  // namespace

DecimalValue ToDouble(const DecimalParts& parts) {
  std::string digits;
  digits.reserve(parts.integerDigits.size() + parts.fractionDigits.size());
  digits.append(parts.integerDigits).append(parts.fractionDigits);
  const std::size_t first = digits.find_first_not_of('0');
  const double signedZero = parts.negative ? -0.0 : 0.0;
  if (first == std::string::npos) return {DecimalRange::kDouble, signedZero};
  const std::size_t last = digits.find_last_not_of('0');
  // value = 0.<significant> * 10^(leadingExponent + 1)
  const std::string significant = digits.substr(first, last - first + 1);
  const std::int64_t leadingExponent = static_cast<std::int64_t>(parts.integerDigits.size()) -
                                       static_cast<std::int64_t>(first) - 1 + parts.exponent;

  if (leadingExponent > kExtendedMaxExponent) return {DecimalRange::kAboveExtended, 0};
  if (leadingExponent < kFarBelowAnyDouble) return {DecimalRange::kDouble, signedZero};

  // "d.ddddde<leadingExponent>" in the C locale's form, for from_chars.
  std::string text = significant.substr(0, 1) + "." + significant.substr(1) + "e" +
                     std::to_string(leadingExponent);
  double magnitude = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  (void)end;
  if (error == std::errc::result_out_of_range) {
    if (leadingExponent < 0) return {DecimalRange::kDouble, signedZero};
    if (leadingExponent == kLargestDoubleExponent &&
        DigitsNotAbove(significant, kLargestDoubleDigits)) {
      magnitude = DBL_MAX;
    } else {
      return {BeyondExtended(text) ? DecimalRange::kAboveExtended : DecimalRange::kAboveDouble, 0};
    }
  }
  return {DecimalRange::kDouble, parts.negative ? -magnitude : magnitude};
}

}  // namespace tovrel
