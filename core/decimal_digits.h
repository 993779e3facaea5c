#pragma once
// The first step of every number text: a positive finite magnitude rounded to
// 18 significant decimal digits, to nearest with ties to even, as 0.d1...d18 x 10^k.
//   0.1 -> "100000000000000006", k = 0     123.4 -> "123400000000000006", k = 3

namespace tovrel {

inline constexpr int kSignificantDigits = 18;

struct DecimalDigits {
  char digits[kSignificantDigits];  ///< ASCII, d1 not zero
  int k = 0;                        ///< digits before the decimal point
};

/// Exact 128-bit integer arithmetic for 1E-4 <= magnitude < 2^53 (the meter's
/// everyday values), std::to_chars for the rest.
DecimalDigits RoundTo18Digits(double magnitude);

/// The same through std::to_chars alone; the reference the fast path is tested against.
DecimalDigits RoundTo18DigitsWithToChars(double magnitude);

}  // namespace tovrel
