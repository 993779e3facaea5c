/*
 * Builds a temporary locale from the environment and copies the first character of each separator
 * out of it.
 */
#include "separators.h"

#include <langinfo.h>  // nl_langinfo_l
#include <locale.h>    // newlocale, freelocale

#include <string_view>

namespace tovrel {
namespace {

std::string FirstCharacter(std::string_view text) {
  if (text.empty()) return {};
  return std::string(text.substr(0, Utf8CharLength(text)));
}

}  // namespace

Separators ReadLocaleSeparators() {
  Separators result;
  locale_t locale = newlocale(LC_NUMERIC_MASK, "", locale_t{});
  if (locale == locale_t{}) return result;
  const char* decimal = nl_langinfo_l(RADIXCHAR, locale);
  const char* thousands = nl_langinfo_l(THOUSEP, locale);
  // An empty decimal text keeps ".", whereas an empty thousands text is taken over.
  if (decimal != nullptr && *decimal != '\0') result.decimal = FirstCharacter(decimal);
  if (thousands != nullptr) result.thousands = FirstCharacter(thousands);
  // Freed only now, because the strings read above may belong to the locale.
  freelocale(locale);
  return result;
}

}  // namespace tovrel
