#pragma once
// Turns a decimal number, already split into its parts by a parser, into a
// double, telling overflow apart from underflow.

#include <cstdint>
#include <string_view>

namespace tovrel {

struct DecimalParts {
  bool negative = false;
  std::string_view integerDigits;   ///< ASCII digits, possibly empty
  std::string_view fractionDigits;  ///< ASCII digits, possibly empty
  std::int64_t exponent = 0;        ///< power of ten applied to the digits
};

enum class DecimalRange {
  kDouble,         ///< fits a double (tiny magnitudes become 0 or a subnormal)
  kAboveDouble,    ///< beyond the largest double
  kAboveExtended,  ///< beyond the largest 80-bit extended value, about 1.19E4932
};

struct DecimalValue {
  DecimalRange range = DecimalRange::kDouble;
  double value = 0;
};

/// The nearest double to the number. A magnitude above the largest double but
/// not above 1.79769313486232E308 (the 15-digit text of the largest double)
/// gives the largest double, so that a written value always reads back.
DecimalValue ToDouble(const DecimalParts& parts);

}  // namespace tovrel
