// Arbitrary text for ParseNumberText, under each decimal separator: the first
// byte picks the separator, the rest is the text. The result must be what an
// independent reading of the grammar below gives: a finite double (the nearest
// one), EConvertError "'<text>' is not a valid floating point value" for an
// invalid text or one beyond the 80-bit extended range, or EOverflow beyond the
// range of a double. A parsed value's NumberText reads back to the same 15
// digits, and to the same double when the text had at most 15 significant
// digits and no exponent.

#include <cmath>  // isfinite
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/number_text.h"
#include "core/parse_number_text.h"
#include "core/separators.h"
#include "fuzz_check.h"
#include "reference_number.h"

namespace tovrel::fuzz {
namespace {

// The decimal separators the text is read with; the thousands separator is the
// other one. The last is a two-byte character (U+066B), for the multi-byte path.
const Separators kSeparators[] = {{".", ","}, {",", "."}, {"\xd9\xab", "\xd9\xac"}};

constexpr std::int64_t kExponentDigitsStopAt = 500;

enum class Kind { kValue, kInvalid, kOverflow };

struct Expected {
  Kind kind = Kind::kInvalid;
  double value = 0;
  bool roundTripsExactly = false;  // at most 15 significant digits, no exponent
};

bool IsDigitByte(char c) {
  return c >= '0' && c <= '9';
}

// spaces [+|-] d* [sep d*] [(E|e) [+|-] d*] spaces, with at least a digit or the separator.
Expected ReadByTheGrammar(std::string_view text, std::string_view separator) {
  Expected invalid;
  std::size_t i = 0;
  const auto spaces = [&] {
    while (i < text.size() && text[i] == ' ') ++i;
  };
  const auto digits = [&] {
    const std::size_t from = i;
    while (i < text.size() && IsDigitByte(text[i])) ++i;
    return text.substr(from, i - from);
  };

  spaces();
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::string_view integerDigits = digits();
  std::string_view fractionDigits;
  const bool hasSeparator = text.substr(i).substr(0, separator.size()) == separator;
  if (hasSeparator) {
    i += separator.size();
    fractionDigits = digits();
  }
  if (integerDigits.empty() && !hasSeparator) return invalid;

  bool hasExponent = false;
  std::int64_t exponent = 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    hasExponent = true;
    ++i;
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    while (i < text.size() && IsDigitByte(text[i]) && exponent < kExponentDigitsStopAt) {
      exponent = exponent * 10 + (text[i++] - '0');
    }
    if (negativeExponent) exponent = -exponent;
  }
  spaces();
  if (i != text.size()) return invalid;

  const ReferenceValue converted =
      ReferenceDecimal(negative, integerDigits, fractionDigits, exponent);
  Expected expected;
  switch (converted.range) {
    case ReferenceRange::kDouble:
      expected.kind = Kind::kValue;
      break;
    case ReferenceRange::kAboveDouble:
      expected.kind = Kind::kOverflow;
      break;
    case ReferenceRange::kAboveExtended:
      expected.kind = Kind::kInvalid;
      break;
  }
  expected.value = converted.value;

  const std::string all = std::string(integerDigits) + std::string(fractionDigits);
  const std::size_t first = all.find_first_not_of('0');
  const std::size_t significant =
      first == std::string::npos ? 0 : all.find_last_not_of('0') - first + 1;
  expected.roundTripsExactly = !hasExponent && significant <= 15;
  return expected;
}

// What ParseNumberText did with the text.
struct Parsed {
  Kind kind = Kind::kInvalid;
  double value = 0;
};

Parsed Parse(const std::string& text, const std::string& context) {
  try {
    return {Kind::kValue, ParseNumberText(text)};
  } catch (const EConvertError& e) {
    const std::string message = "'" + text + "' is not a valid floating point value";
    if (e.Message() != message) {
      Fail("EConvertError quotes the text unchanged", context + "\nmessage " + Quoted(e.what()));
    }
    return {Kind::kInvalid, 0};
  } catch (const EOverflow& e) {
    if (e.Message() != "Floating point overflow") Fail("EOverflow has its message", e.what());
    return {Kind::kOverflow, 0};
  } catch (const std::exception& e) {
    Fail("ParseNumberText throws only EConvertError or EOverflow",
         context + "\nthrew: " + e.what());
  } catch (...) {
    Fail("ParseNumberText throws only EConvertError or EOverflow", context);
  }
}

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::kValue:
      return "a value";
    case Kind::kInvalid:
      return "EConvertError";
    case Kind::kOverflow:
      return "EOverflow";
  }
  return "?";
}

}  // namespace
}  // namespace tovrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tovrel;
  if (size == 0) return 0;
  const Separators& separators = fuzz::kSeparators[data[0] % std::size(fuzz::kSeparators)];
  SetRegionalSeparators(separators);
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string context =
      "text " + fuzz::Quoted(text) + " with decimal separator " + fuzz::Quoted(separators.decimal);

  const fuzz::Parsed parsed = fuzz::Parse(text, context);
  const fuzz::Expected expected = fuzz::ReadByTheGrammar(text, separators.decimal);
  const std::string details = context + "\nexpected " + fuzz::KindName(expected.kind) + " " +
                              fuzz::Described(expected.value) + "\ngot " +
                              fuzz::KindName(parsed.kind) + " " + fuzz::Described(parsed.value);
  if (parsed.kind != expected.kind) fuzz::Fail("ParseNumberText accepts the grammar", details);
  if (parsed.kind != fuzz::Kind::kValue) return 0;
  if (!std::isfinite(parsed.value)) fuzz::Fail("ParseNumberText returns a finite value", details);
  if (!fuzz::SameBits(parsed.value, expected.value)) {
    fuzz::Fail("ParseNumberText gives the nearest double", details);
  }

  // The text the settings dialog would show for the value reads back.
  const std::string shown = NumberText(parsed.value);
  const fuzz::Parsed again = fuzz::Parse(shown, context + "\nshown as " + fuzz::Quoted(shown));
  const std::string roundTrip = details + "\nshown as " + fuzz::Quoted(shown) + "\nread back as " +
                                fuzz::KindName(again.kind) + " " + fuzz::Described(again.value);
  if (again.kind != fuzz::Kind::kValue || NumberText(again.value) != shown) {
    fuzz::Fail("NumberText of a parsed value reads back to the same 15 digits", roundTrip);
  }
  if (expected.roundTripsExactly && again.value != parsed.value) {
    fuzz::Fail("a text of at most 15 digits reads back from NumberText to the same double",
               roundTrip);
  }
  return 0;
}
