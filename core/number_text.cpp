#include "number_text.h"

#include <algorithm>  // min
#include <charconv>   // to_chars
#include <cmath>      // fabs, isnan, isinf, signbit

#include "separators.h"

namespace tovrel {
namespace {

constexpr int kRoundedDigits = 18;   // every text starts from these, ties to even
constexpr int kGeneralDigits = 15;   // NumberText's precision
constexpr int kAmountDecimals = 3;   // AmountText's "0.000"
constexpr int kLowestFixedK = -3;    // NumberText writes 0.0001 but 1E-5
constexpr int kHighestFixedK = 15;   // NumberText writes 999999999999999 but 1E15
constexpr int kHighestAmountK = 18;  // AmountText hands 10^18 and more to NumberText

// A value as 0.d1d2...dn x 10^k, d1 not zero; no digits means zero.
struct Decimal {
  bool negative = false;
  std::string digits;
  int k = 0;
  bool IsZero() const { return digits.empty(); }
};

// The magnitude rounded to 18 significant digits.
Decimal Decompose(double value) {
  Decimal decimal;
  decimal.negative = std::signbit(value);
  const double magnitude = std::fabs(value);
  if (magnitude == 0) return decimal;
  char buffer[40];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                    std::chars_format::scientific, kRoundedDigits - 1);
  const char* p = buffer;
  for (; *p != 'e'; ++p) {
    if (*p != '.') decimal.digits += *p;
  }
  int exponent = 0;
  std::from_chars(p + (p[1] == '+' ? 2 : 1), result.ptr, exponent);
  decimal.k = exponent + 1;
  return decimal;
}

// Keeps the first p digits, adding one in the last place when the next digit is
// 5 or more; drops trailing zeros. A carry out of the first digit gives "1", k + 1.
Decimal Cut(Decimal decimal, int p) {
  if (p < 0) return Decimal{};
  if (static_cast<std::size_t>(p) < decimal.digits.size()) {
    const bool roundUp = decimal.digits[p] >= '5';
    decimal.digits.resize(p);
    if (roundUp) {
      int i = p - 1;
      for (; i >= 0 && decimal.digits[i] == '9'; --i) decimal.digits[i] = '0';
      if (i >= 0) {
        ++decimal.digits[i];
      } else {
        decimal.digits = "1";
        ++decimal.k;
      }
    }
  }
  const std::size_t last = decimal.digits.find_last_not_of('0');
  decimal.digits.resize(last == std::string::npos ? 0 : last + 1);
  return decimal;
}

char DigitAt(const Decimal& decimal, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < decimal.digits.size()
             ? decimal.digits[index]
             : '0';
}

std::string NonFiniteText(double value) {
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

}  // namespace

std::string NumberText(double value) {
  if (std::isnan(value) || std::isinf(value)) return NonFiniteText(value);
  const Decimal d = Cut(Decompose(value), kGeneralDigits);
  if (d.IsZero()) return "0";
  const std::string& separator = RegionalSeparators().decimal;
  const int n = static_cast<int>(d.digits.size());
  std::string text = d.negative ? "-" : "";
  if (d.k >= kLowestFixedK && d.k <= kHighestFixedK) {
    if (d.k >= 1) {
      for (int i = 0; i < d.k; ++i) text += DigitAt(d, i);
      if (n > d.k) text.append(separator).append(d.digits, d.k, std::string::npos);
    } else {
      text.append("0").append(separator).append(-d.k, '0').append(d.digits);
    }
  } else {
    text += d.digits[0];
    if (n > 1) text.append(separator).append(d.digits, 1, std::string::npos);
    text += 'E';
    text += std::to_string(d.k - 1);
  }
  return text;
}

std::string AmountText(double value) {
  if (std::isnan(value) || std::isinf(value)) return NonFiniteText(value);
  const Decimal rounded = Decompose(value);
  if (rounded.k > kHighestAmountK) return NumberText(value);
  const Decimal d = Cut(rounded, std::min(rounded.k + kAmountDecimals, kRoundedDigits));
  const Separators& separators = RegionalSeparators();
  if (d.IsZero()) return "0" + separators.decimal + std::string(kAmountDecimals, '0');

  std::string text = d.negative ? "-" : "";
  if (d.k >= 1) {
    for (int i = 0; i < d.k; ++i) {
      text += DigitAt(d, i);
      const int digitsToTheRight = d.k - 1 - i;
      if (digitsToTheRight > 0 && digitsToTheRight % 3 == 0) text += separators.thousands;
    }
  } else {
    text += '0';
  }
  text += separators.decimal;
  // With k <= 0 the decimals begin with -k zeros: DigitAt pads to the left.
  for (int i = 0; i < kAmountDecimals; ++i) text += DigitAt(d, d.k + i);
  return text;
}

std::string DigitBar(std::string_view text) {
  std::string bar;
  bar.reserve(text.size() * 2);
  while (!text.empty()) {
    const std::size_t length = Utf8CharLength(text);
    bar.append(text.substr(0, length)).append("|");
    text.remove_prefix(length);
  }
  return bar;
}

}  // namespace tovrel
