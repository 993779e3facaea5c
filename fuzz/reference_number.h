#pragma once
// An independent conversion of decimal numbers, built on the C library's
// strtod and strtold, that the fuzz targets hold the core's parsers against.

#include <cmath>  // isinf
#include <cstdint>
#include <cstdlib>  // strtod, strtold
#include <string>
#include <string_view>

namespace tovrel::fuzz {

enum class ReferenceRange { kDouble, kAboveDouble, kAboveExtended };

struct ReferenceValue {
  ReferenceRange range = ReferenceRange::kDouble;
  double value = 0;
};

/// Exponents beyond this are only range: no text of the size we feed comes back from them.
inline constexpr std::int64_t kReferenceExponentClamp = 1'000'000'000;

/// The 15-digit text of the largest double; magnitudes up to it still read as the
/// largest double, so that a written value always reads back.
inline constexpr std::string_view kLargestDoubleSignificant = "179769313486232";
inline constexpr std::int64_t kLargestDoubleLeadingExponent = 308;

/// True when 0.<digits> x 10^(leadingExponent + 1) is not above 1.79769313486232E308,
/// decided on the digits themselves.
inline bool NotAboveLargestDoubleText(std::string_view digits) {
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string_view::npos) return true;
  const std::string_view significant = digits.substr(first);
  for (std::size_t i = 0; i < significant.size() || i < kLargestDoubleSignificant.size(); ++i) {
    const char a = i < significant.size() ? significant[i] : '0';
    const char b = i < kLargestDoubleSignificant.size() ? kLargestDoubleSignificant[i] : '0';
    if (a != b) return a < b;
  }
  return true;
}

/// The value of [-] integerDigits . fractionDigits x 10^exponent: the nearest double,
/// or which range it lies beyond.
inline ReferenceValue ReferenceDecimal(bool negative, std::string_view integerDigits,
                                       std::string_view fractionDigits, std::int64_t exponent) {
  const std::string text = "0" + std::string(integerDigits) + "." + std::string(fractionDigits) +
                           "0e" + std::to_string(exponent);
  const double magnitude = std::strtod(text.c_str(), nullptr);
  if (!std::isinf(magnitude)) return {ReferenceRange::kDouble, negative ? -magnitude : magnitude};
  if (std::isinf(std::strtold(text.c_str(), nullptr))) return {ReferenceRange::kAboveExtended, 0};

  // Beyond the largest double: only the band up to its 15-digit text is let in.
  const std::string digits = std::string(integerDigits) + std::string(fractionDigits);
  const std::size_t first = digits.find_first_not_of('0');
  const std::int64_t leadingExponent = static_cast<std::int64_t>(integerDigits.size()) -
                                       static_cast<std::int64_t>(first) - 1 + exponent;
  if (leadingExponent == kLargestDoubleLeadingExponent && NotAboveLargestDoubleText(digits)) {
    const double largest = 1.7976931348623157e308;
    return {ReferenceRange::kDouble, negative ? -largest : largest};
  }
  return {ReferenceRange::kAboveDouble, 0};
}

}  // namespace tovrel::fuzz
