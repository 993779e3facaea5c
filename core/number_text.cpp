#include "number_text.h"

#include <algorithm>  // min, copy
#include <charconv>   // to_chars
#include <cmath>      // fabs, isnan, isinf, signbit, trunc
#include <cstdint>

#include "decimal_digits.h"
#include "separators.h"

namespace tovrel {
namespace {

constexpr int kGeneralDigits = 15;  // NumberText's precision
constexpr int kAmountDecimals = 3;  // AmountText's "0.000"
constexpr int kLowestFixedK = -3;   // NumberText writes 0.0001 but 1E-5
constexpr int kHighestFixedK = 15;  // NumberText writes 999999999999999 but 1E15
constexpr int kHighestAmountK = 18;
constexpr double kFixedWholeLimit = 1e15;  // AmountText hands 10^18 and more to NumberText

// A value as 0.d1d2...dn x 10^k, d1 not zero; no digits means zero. Kept in a
// fixed buffer: the texts are made ten times a second.
struct Decimal {
  bool negative = false;
  char digits[kSignificantDigits] = {};
  int n = 0;
  int k = 0;
  bool IsZero() const { return n == 0; }
};

Decimal Decompose(double value) {
  Decimal decimal;
  decimal.negative = std::signbit(value);
  const double magnitude = std::fabs(value);
  if (magnitude == 0) return decimal;
  const DecimalDigits rounded = RoundTo18Digits(magnitude);
  std::copy(std::begin(rounded.digits), std::end(rounded.digits), decimal.digits);
  decimal.n = kSignificantDigits;
  decimal.k = rounded.k;
  return decimal;
}

// Keeps the first p digits, adding one in the last place when the next digit is
// 5 or more; drops trailing zeros. A carry out of the first digit gives "1", k + 1.
Decimal Cut(Decimal decimal, int p) {
  if (p < 0) return Decimal{};
  if (p < decimal.n) {
    const bool roundUp = decimal.digits[p] >= '5';
    decimal.n = p;
    if (roundUp) {
      int i = p - 1;
      for (; i >= 0 && decimal.digits[i] == '9'; --i) decimal.digits[i] = '0';
      if (i >= 0) {
        ++decimal.digits[i];
      } else {
        decimal.digits[0] = '1';
        decimal.n = 1;
        ++decimal.k;
      }
    }
  }
  while (decimal.n > 0 && decimal.digits[decimal.n - 1] == '0') --decimal.n;
  return decimal;
}

char DigitAt(const Decimal& decimal, int index) {
  return index >= 0 && index < decimal.n ? decimal.digits[index] : '0';
}

std::string NonFiniteText(double value) {
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

}  // namespace

std::string NumberText(double value) {
  if (std::isnan(value) || std::isinf(value)) return NonFiniteText(value);
  // A whole number below 10^15 is its own digits: the counter's everyday case.
  if (std::fabs(value) < kFixedWholeLimit && value == std::trunc(value) && value != 0) {
    char buffer[24];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::int64_t>(value)).ptr;
    return std::string(buffer, end);
  }
  const Decimal d = Cut(Decompose(value), kGeneralDigits);
  if (d.IsZero()) return "0";
  const std::string& separator = RegionalSeparators().decimal;
  const int n = d.n;
  std::string text;  // short enough to stay in the string's own buffer
  if (d.negative) text += '-';
  if (d.k >= kLowestFixedK && d.k <= kHighestFixedK) {
    if (d.k >= 1) {
      for (int i = 0; i < d.k; ++i) text += DigitAt(d, i);
      if (n > d.k) text.append(separator).append(d.digits + d.k, n - d.k);
    } else {
      text.append("0").append(separator).append(-d.k, '0').append(d.digits, n);
    }
  } else {
    text += d.digits[0];
    if (n > 1) text.append(separator).append(d.digits + 1, n - 1);
    text += 'E';
    text += std::to_string(d.k - 1);
  }
  return text;
}

std::string AmountText(double value) {
  if (std::isnan(value) || std::isinf(value)) return NonFiniteText(value);
  const Decimal rounded = Decompose(value);
  if (rounded.k > kHighestAmountK) return NumberText(value);
  const Decimal d = Cut(rounded, std::min(rounded.k + kAmountDecimals, kSignificantDigits));
  const Separators& separators = RegionalSeparators();
  if (d.IsZero()) return "0" + separators.decimal + std::string(kAmountDecimals, '0');

  // Longest: "-" and 18 digits with 5 separators, the separator and 3 decimals,
  // with separators of up to 4 bytes each.
  char buffer[64];
  char* out = buffer;
  const auto put = [&out](std::string_view piece) {
    out = std::copy(piece.begin(), piece.end(), out);
  };
  if (d.negative) *out++ = '-';
  if (d.k >= 1) {
    for (int i = 0; i < d.k; ++i) {
      *out++ = DigitAt(d, i);
      const int digitsToTheRight = d.k - 1 - i;
      if (digitsToTheRight > 0 && digitsToTheRight % 3 == 0) put(separators.thousands);
    }
  } else {
    *out++ = '0';
  }
  put(separators.decimal);
  // With k <= 0 the decimals begin with -k zeros: DigitAt pads to the left.
  for (int i = 0; i < kAmountDecimals; ++i) *out++ = DigitAt(d, d.k + i);
  return std::string(buffer, out);
}

void AppendDigitBar(std::string& out, std::string_view text) {
  while (!text.empty()) {
    const std::size_t length =
        static_cast<unsigned char>(text[0]) < 0x80 ? 1 : Utf8CharLength(text);
    out.append(text.data(), length).push_back('|');
    text.remove_prefix(length);
  }
}

std::string DigitBar(std::string_view text) {
  std::string bar;
  bar.reserve(text.size() * 2);  // the most it takes: one bar per byte
  AppendDigitBar(bar, text);
  return bar;
}

}  // namespace tovrel
