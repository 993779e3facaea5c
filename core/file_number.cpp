#include "file_number.h"

#include <algorithm>  // min
#include <cmath>      // signbit, isnan, isinf, fabs
#include <cstdlib>    // abs

#include "decimal_digits.h"
#include "decimal_value.h"

namespace tovrel {
namespace {

constexpr int kWrittenDigits = 15;
// Exponent digits beyond this many are only range: 10^9 is out of every range.
constexpr std::int64_t kExponentClamp = 1'000'000'000;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Right-aligns a word in the 23 columns of a number.
std::string Word(std::string_view word) {
  return std::string(kFileNumberWidth - word.size(), ' ').append(word);
}

}  // namespace

std::string FileNumberText(double value) {
  const bool negative = std::signbit(value);
  if (std::isnan(value)) return Word("Nan");
  if (std::isinf(value)) return Word(negative ? "-Inf" : "+Inf");

  std::string digits(kWrittenDigits, '0');
  int exponent = 0;
  const double magnitude = std::fabs(value);
  // Zero skips the rounding, which needs a positive magnitude, and keeps its zero digits and
  // exponent; -0.0 still gets its minus sign.
  if (magnitude != 0) {
    const DecimalDigits rounded = RoundTo18Digits(magnitude);  // the leading 18, to nearest
    exponent = rounded.k - 1;

    // Cut to 15 by the 16th digit alone, carrying leftwards.
    digits.assign(rounded.digits, kWrittenDigits);
    // 0.3 arrives as 299999999999999989: the 16th digit is 9, so the carry runs through the nines
    // and gives 3.00000000000000E-0001.
    if (rounded.digits[kWrittenDigits] >= '5') {
      int i = kWrittenDigits - 1;
      for (; i >= 0 && digits[i] == '9'; --i) digits[i] = '0';
      if (i >= 0) {
        ++digits[i];
      } else {
        // Fifteen nines overflowed to zeros, so the value becomes 1 followed by zeros, one power
        // of ten higher.
        digits = "1" + std::string(kWrittenDigits - 1, '0');
        ++exponent;
      }
    }
  }

  std::string text;
  text.reserve(kFileNumberWidth);
  text += negative ? '-' : ' ';
  text += digits[0];
  text += '.';
  text.append(digits, 1, std::string::npos);
  text += 'E';
  text += exponent < 0 ? '-' : '+';
  const std::string magnitudeDigits = std::to_string(std::abs(exponent));
  // A double's decimal exponent has at most three digits, so the padding count cannot go negative.
  text.append(4 - magnitudeDigits.size(), '0').append(magnitudeDigits);
  return text;
}

// Blanks are not skipped, so a padded text must be trimmed first. Empty text, "." and "E5" hold no
// nonzero digit and read as zero.
FileNumber ParseFileNumber(std::string_view text) {
  const FileNumber invalid{FileNumberStatus::kInvalid, 0};
  DecimalParts parts;
  std::size_t i = 0;
  const auto run = [&] {
    const std::size_t start = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    return text.substr(start, i - start);
  };

  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    parts.negative = text[i] == '-';
    ++i;
    if (i == text.size()) return invalid;  // a sign with nothing after it
  }
  parts.integerDigits = run();
  if (i < text.size() && text[i] == '.') {
    ++i;
    parts.fractionDigits = run();
  }
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      negativeExponent = text[i] == '-';
      ++i;
    }
    const std::string_view exponentDigits = run();
    if (exponentDigits.empty()) return invalid;
    std::int64_t exponent = 0;
    // Clamping at each step keeps a long exponent from overflowing the 64-bit integer.
    for (const char c : exponentDigits)
      exponent = std::min(exponent * 10 + (c - '0'), kExponentClamp);
    parts.exponent = negativeExponent ? -exponent : exponent;
  }
  if (i != text.size()) return invalid;

  const DecimalValue converted = ToDouble(parts);
  // Only overflow is reported; a magnitude too small for a double comes back as kOk with zero.
  if (converted.range != DecimalRange::kDouble) return {FileNumberStatus::kOverflow, 0};
  return {FileNumberStatus::kOk, converted.value};
}

}  // namespace tovrel
