#include "parse_number_text.h"

#include <string_view>

#include "decimal_value.h"
#include "errors.h"
#include "separators.h"

namespace tovrel {
namespace {

// Exponent digits are taken only while the exponent read so far is below this.
constexpr std::int64_t kExponentDigitsStopAt = 500;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

[[noreturn]] void ThrowInvalid(const std::string& text) {
  throw EConvertError("'" + text + "' is not a valid floating point value");
}

}  // namespace

double ParseNumberText(const std::string& text) {
  const std::string_view view = text;
  const std::string& separator = RegionalSeparators().decimal;
  std::size_t i = 0;
  const auto skipSpaces = [&] {
    while (i < view.size() && view[i] == ' ') ++i;
  };
  const auto run = [&] {
    const std::size_t start = i;
    while (i < view.size() && IsDigit(view[i])) ++i;
    return view.substr(start, i - start);
  };

  DecimalParts parts;
  skipSpaces();
  if (i < view.size() && (view[i] == '+' || view[i] == '-')) {
    parts.negative = view[i] == '-';
    ++i;
  }
  parts.integerDigits = run();
  bool hasSeparator = false;
  // An empty separator would match anywhere and let an empty text pass as 0.
  if (!separator.empty() && view.substr(i).starts_with(separator)) {
    hasSeparator = true;
    i += separator.size();
    parts.fractionDigits = run();
  }
  // A separator alone is enough, so "," passes with both runs empty, while "" and "-" fail here.
  if (parts.integerDigits.empty() && !hasSeparator) ThrowInvalid(text);

  if (i < view.size() && (view[i] == 'E' || view[i] == 'e')) {
    ++i;
    bool negativeExponent = false;
    if (i < view.size() && (view[i] == '+' || view[i] == '-')) {
      negativeExponent = view[i] == '-';
      ++i;
    }
    std::int64_t exponent = 0;  // an empty run counts as 0
    // The limit is tested before each digit, so 499 still takes one more and the exponent never
    // exceeds 4999. In "1E5000" reading stops at 500, and the last 0 fails the end check below.
    while (i < view.size() && IsDigit(view[i]) && exponent < kExponentDigitsStopAt) {
      exponent = exponent * 10 + (view[i] - '0');
      ++i;
    }
    parts.exponent = negativeExponent ? -exponent : exponent;
  }
  skipSpaces();
  if (i != view.size()) ThrowInvalid(text);

  const DecimalValue converted = ToDouble(parts);
  if (converted.range == DecimalRange::kAboveExtended) ThrowInvalid(text);
  if (converted.range == DecimalRange::kAboveDouble) throw EOverflow();
  return converted.value;
}

}  // namespace tovrel
