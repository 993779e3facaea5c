// Arbitrary doubles (8 bytes; a ninth picks the separators) for the number
// texts. The file number form is always 23 characters and reads back to the
// same 15 digits; NumberText and AmountText equal texts built here from the
// C library's exact "%.17e" digits by the rounding rules below; AmountText ends
// in the decimal separator and three digits below 10^18; NumberText reads back
// through ParseNumberText to the same text. The fast 18-digit rounding agrees
// with the std::to_chars one for every positive finite value.

#include <cmath>  // isfinite, isnan, signbit, fabs
#include <cstddef>
#include <cstdint>
#include <cstdio>   // snprintf
#include <cstdlib>  // atoi
#include <cstring>  // memcpy
#include <string>
#include <string_view>

#include "core/decimal_digits.h"
#include "core/errors.h"
#include "core/file_number.h"
#include "core/number_text.h"
#include "core/parse_number_text.h"
#include "core/separators.h"
#include "fuzz_check.h"

namespace tovrel::fuzz {
namespace {

// Plain, odd (so that a hard-coded "." or "," shows), multi-byte and empty grouping.
const Separators kSeparators[] = {
    {".", ","}, {",", " "}, {"?", "~"}, {",", "\xc2\xa0"}, {".", ""},
};

// ---- The decimal digits and the cut, from the C library -------------------

struct Digits {
  std::string digits;  // d1 d2 ... without trailing zeros; empty for zero
  int k = 0;           // the value is 0.d1d2... x 10^k
};

// The magnitude rounded to 18 significant digits, ties to even: glibc's printf
// works on the exact binary value.
Digits EighteenDigits(double magnitude) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17e", magnitude);
  Digits d;
  const char* p = text;
  for (; *p != 'e'; ++p) {
    if (*p != '.') d.digits += *p;
  }
  d.k = std::atoi(p + 1) + 1;
  return d;
}

// Keeps p digits, adding one in the last place when the next is 5 or more.
Digits Cut(Digits d, int p) {
  if (p < 0) return {};
  if (p < static_cast<int>(d.digits.size())) {
    const bool up = d.digits[p] >= '5';
    d.digits.resize(p);
    if (up) {
      int i = p - 1;
      while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
      if (i >= 0) {
        ++d.digits[i];
      } else {
        d.digits = "1";
        ++d.k;
      }
    }
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

char DigitAt(const Digits& d, int index) {
  return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[index] : '0';
}

// ---- The two texts by their rules -----------------------------------------

std::string ExpectedNumberText(double value, const Separators& separators) {
  if (value == 0) return "0";
  const Digits d = Cut(EighteenDigits(std::fabs(value)), 15);
  if (d.digits.empty()) return "0";
  const int n = static_cast<int>(d.digits.size());
  std::string text = std::signbit(value) ? "-" : "";
  if (d.k >= -3 && d.k <= 15) {
    if (d.k >= 1) {
      for (int i = 0; i < d.k; ++i) text += DigitAt(d, i);
      if (n > d.k) text += separators.decimal + d.digits.substr(d.k);
    } else {
      text += "0" + separators.decimal + std::string(-d.k, '0') + d.digits;
    }
  } else {
    text += d.digits[0];
    if (n > 1) text += separators.decimal + d.digits.substr(1);
    text += "E" + std::to_string(d.k - 1);
  }
  return text;
}

std::string ExpectedAmountText(double value, const Separators& separators) {
  const std::string zero = "0" + separators.decimal + "000";
  if (value == 0) return zero;
  const Digits rounded = EighteenDigits(std::fabs(value));
  if (rounded.k > 18) return ExpectedNumberText(value, separators);
  const Digits d = Cut(rounded, rounded.k + 3 < 18 ? rounded.k + 3 : 18);
  if (d.digits.empty()) return zero;
  std::string text = std::signbit(value) ? "-" : "";
  if (d.k >= 1) {
    for (int i = 0; i < d.k; ++i) {
      text += DigitAt(d, i);
      const int right = d.k - 1 - i;
      if (right > 0 && right % 3 == 0) text += separators.thousands;
    }
  } else {
    text += "0";
  }
  text += separators.decimal;
  for (int i = 0; i < 3; ++i) text += DigitAt(d, d.k + i);
  return text;
}

// ---- The file number form ------------------------------------------------

bool IsDigitByte(char c) {
  return c >= '0' && c <= '9';
}

// [ |-]d.ddddddddddddddE[+|-]dddd, the first digit 0 only for zero.
bool HasFileNumberShape(const std::string& text, double value) {
  if (text.size() != kFileNumberWidth) return false;
  if (text[0] != (std::signbit(value) ? '-' : ' ')) return false;
  if (!IsDigitByte(text[1]) || text[2] != '.' || text[17] != 'E') return false;
  if ((text[1] == '0') != (value == 0)) return false;
  for (int i = 3; i < 17; ++i) {
    if (!IsDigitByte(text[i])) return false;
  }
  if (text[18] != '+' && text[18] != '-') return false;
  for (int i = 19; i < 23; ++i) {
    if (!IsDigitByte(text[i])) return false;
  }
  return true;
}

void CheckFileNumber(double value, const std::string& context) {
  const std::string text = FileNumberText(value);
  const std::string details = context + "\nFileNumberText " + Quoted(text);
  if (text.size() != kFileNumberWidth) Fail("FileNumberText is 23 characters", details);
  if (std::isnan(value)) {
    if (text != std::string(20, ' ') + "Nan") Fail("a NaN is written as Nan", details);
    return;
  }
  if (!std::isfinite(value)) {
    if (text != std::string(19, ' ') + (value < 0 ? "-Inf" : "+Inf")) {
      Fail("an infinity is written as +Inf or -Inf", details);
    }
    return;
  }
  if (!HasFileNumberShape(text, value)) Fail("FileNumberText has the scientific shape", details);

  const FileNumber read = ParseFileNumber(text[0] == ' ' ? text.substr(1) : text);
  const std::string readDetails = details + "\nread back as " + Described(read.value);
  if (read.status != FileNumberStatus::kOk) Fail("FileNumberText reads back", readDetails);
  if (FileNumberText(read.value) != text) {
    Fail("FileNumberText reads back to the same 15 digits", readDetails);
  }
}

void CheckRounding(double magnitude, const std::string& context) {
  const DecimalDigits fast = RoundTo18Digits(magnitude);
  const DecimalDigits reference = RoundTo18DigitsWithToChars(magnitude);
  const Digits printed = EighteenDigits(magnitude);
  const std::string fastDigits(fast.digits, kSignificantDigits);
  const std::string referenceDigits(reference.digits, kSignificantDigits);
  const std::string details =
      context + "\nRoundTo18Digits " + fastDigits + " k " + std::to_string(fast.k) +
      "\nRoundTo18DigitsWithToChars " + referenceDigits + " k " + std::to_string(reference.k) +
      "\nprintf %.17e " + printed.digits + " k " + std::to_string(printed.k);
  if (fastDigits != referenceDigits || fast.k != reference.k) {
    Fail("RoundTo18Digits agrees with RoundTo18DigitsWithToChars", details);
  }
  if (referenceDigits != printed.digits || reference.k != printed.k) {
    Fail("the 18 digits agree with printf's exact rounding", details);
  }
}

void CheckTexts(double value, const Separators& separators, const std::string& context) {
  const std::string number = NumberText(value);
  const std::string amount = AmountText(value);
  (void)DigitBar(number);
  if (!std::isfinite(value)) return;

  const std::string expectedNumber = ExpectedNumberText(value, separators);
  const std::string expectedAmount = ExpectedAmountText(value, separators);
  const std::string details = context + "\nNumberText " + Quoted(number) + ", expected " +
                              Quoted(expectedNumber) + "\nAmountText " + Quoted(amount) +
                              ", expected " + Quoted(expectedAmount);
  if (number != expectedNumber) Fail("NumberText follows its rounding and form rules", details);
  if (amount != expectedAmount) Fail("AmountText follows its rounding and form rules", details);

  const bool belowLimit = value == 0 || EighteenDigits(std::fabs(value)).k <= 18;
  if (belowLimit) {
    const std::string_view tail =
        std::string_view(amount).substr(amount.size() >= separators.decimal.size() + 3
                                            ? amount.size() - separators.decimal.size() - 3
                                            : 0);
    const bool threeDecimals = tail.size() == separators.decimal.size() + 3 &&
                               tail.substr(0, separators.decimal.size()) == separators.decimal &&
                               IsDigitByte(tail[tail.size() - 3]) &&
                               IsDigitByte(tail[tail.size() - 2]) && IsDigitByte(tail.back());
    if (!threeDecimals) Fail("AmountText ends in three decimals below 10^18", details);
  }

  // The dialog shows NumberText and reads it back with ParseNumberText.
  try {
    const double again = ParseNumberText(number);
    if (NumberText(again) != number) {
      Fail("NumberText reads back through ParseNumberText to the same text",
           details + "\nread back as " + Described(again));
    }
  } catch (const std::exception& e) {
    Fail("NumberText reads back through ParseNumberText", details + "\nthrew: " + e.what());
  }
}

}  // namespace
}  // namespace tovrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tovrel;
  std::uint8_t bytes[8] = {};
  std::memcpy(bytes, data, size < 8 ? size : 8);
  double value = 0;
  std::memcpy(&value, bytes, sizeof value);
  const Separators& separators =
      fuzz::kSeparators[size > 8 ? data[8] % std::size(fuzz::kSeparators) : 0];
  SetRegionalSeparators(separators);
  const std::string context = "value " + fuzz::Described(value) + " with separators " +
                              fuzz::Quoted(separators.decimal) + " " +
                              fuzz::Quoted(separators.thousands);

  fuzz::CheckFileNumber(value, context);
  if (std::isfinite(value) && value != 0) fuzz::CheckRounding(std::fabs(value), context);
  fuzz::CheckTexts(value, separators, context);
  return 0;
}
