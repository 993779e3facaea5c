#include "decimal_digits.h"

#include <bit>       // bit_cast
#include <charconv>  // to_chars, from_chars
#include <cstdint>

namespace tovrel {
namespace {

__extension__ typedef unsigned __int128 u128;  // exact products of a mantissa and 10^23

constexpr u128 PowerOfTen(int n) {
  u128 p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

constexpr int kMaxScale = 23;  // 2^53 * 10^23 < 2^128
constexpr auto kPowersOfTen = [] {
  struct {
    u128 value[kMaxScale + 1];
  } table{};
  for (int i = 0; i <= kMaxScale; ++i) table.value[i] = PowerOfTen(i);
  return table;
}();

constexpr double kFastPathLow = 1e-4;
constexpr double kFastPathHigh = 9007199254740992.0;  // 2^53: below it the exponent is <= 0

}  // namespace

DecimalDigits RoundTo18DigitsWithToChars(double magnitude) {
  DecimalDigits result;
  char buffer[32];  // "d.ddddddddddddddddde-308"
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                 std::chars_format::scientific, kSignificantDigits - 1)
                       .ptr;
  const char* p = buffer;
  int n = 0;
  for (; *p != 'e'; ++p) {
    if (*p != '.') result.digits[n++] = *p;
  }
  int exponent = 0;
  std::from_chars(p + (p[1] == '+' ? 2 : 1), end, exponent);
  result.k = exponent + 1;
  return result;
}

DecimalDigits RoundTo18Digits(double magnitude) {
  if (!(magnitude >= kFastPathLow && magnitude < kFastPathHigh)) {
    return RoundTo18DigitsWithToChars(magnitude);
  }
  // magnitude = mantissa * 2^-shift exactly, with 0 <= shift <= 67 in this range.
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int binaryExponent = static_cast<int>(bits >> 52) - 1022;  // magnitude in [2^(e-1), 2^e)
  const int shift = 53 - binaryExponent;

  // Find the scale 10^s that gives the integer part exactly 18 digits; the
  // estimate from the binary exponent is off by at most one.
  const u128 low = kPowersOfTen.value[kSignificantDigits - 1];
  const u128 high = kPowersOfTen.value[kSignificantDigits];
  int scale = kSignificantDigits - 1 - (binaryExponent - 1) * 30103 / 100000;
  u128 scaled = 0, quotient = 0;
  for (;;) {
    scaled = static_cast<u128>(mantissa) * kPowersOfTen.value[scale];
    quotient = scaled >> shift;
    if (quotient >= high) {
      --scale;
    } else if (quotient < low) {
      ++scale;
    } else {
      break;
    }
  }
  // Round to nearest, ties to even, on the bits shifted out.
  if (shift > 0) {
    const u128 remainder = scaled & ((static_cast<u128>(1) << shift) - 1);
    const u128 half = static_cast<u128>(1) << (shift - 1);
    if (remainder > half || (remainder == half && (quotient & 1) != 0)) ++quotient;
  }
  int k = kSignificantDigits - scale;
  if (quotient == high) {
    quotient = low;
    ++k;
  }
  DecimalDigits result;
  // Two halves of nine digits, each small enough for 32-bit division.
  const auto q = static_cast<std::uint64_t>(quotient);
  auto upper = static_cast<std::uint32_t>(q / 1000000000);
  auto lower = static_cast<std::uint32_t>(q % 1000000000);
  for (int i = 8; i >= 0; --i, upper /= 10, lower /= 10) {
    result.digits[i] = static_cast<char>('0' + upper % 10);
    result.digits[i + 9] = static_cast<char>('0' + lower % 10);
  }
  result.k = k;
  return result;
}

}  // namespace tovrel
