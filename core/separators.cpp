#include "separators.h"

#include <langinfo.h>  // nl_langinfo_l
#include <locale.h>    // newlocale, freelocale

#include <string_view>

namespace tovrel {
namespace {

Separators& Current() {
  static Separators separators;
  return separators;
}

std::string FirstCharacter(std::string_view text) {
  if (text.empty()) return {};
  return std::string(text.substr(0, Utf8CharLength(text)));
}

}  // namespace

const Separators& RegionalSeparators() {
  return Current();
}

void SetRegionalSeparators(Separators separators) {
  Current() = std::move(separators);
}

std::size_t Utf8CharLength(std::string_view text) {
  if (text.empty()) return 0;
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 1;
  if (lead >= 0xF0 && lead < 0xF8) {
    length = 4;
  } else if (lead >= 0xE0) {
    length = lead < 0xF0 ? 3 : 1;
  } else if (lead >= 0xC0) {
    length = 2;
  }
  if (length > text.size()) return 1;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 1;
  }
  return length;
}

Separators ReadLocaleSeparators() {
  Separators result;
  locale_t locale = newlocale(LC_NUMERIC_MASK, "", locale_t{});
  if (locale == locale_t{}) return result;
  const char* decimal = nl_langinfo_l(RADIXCHAR, locale);
  const char* thousands = nl_langinfo_l(THOUSEP, locale);
  if (decimal != nullptr && *decimal != '\0') result.decimal = FirstCharacter(decimal);
  if (thousands != nullptr) result.thousands = FirstCharacter(thousands);
  freelocale(locale);
  return result;
}

}  // namespace tovrel
