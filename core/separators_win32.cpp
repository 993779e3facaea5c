/*
 * Fetches the user's two separator settings from Windows and reduces each to its first character
 * in the ANSI code page. UserLocaleSetting makes the system calls, while SeparatorsFromSettings
 * works only on the strings it is given and applies the fallbacks.
 */
#include "separators_win32.h"

#include <windows.h>  // GetLocaleInfoEx

#include "win32_text.h"

namespace tovrel {
namespace {

// The setting's first character (a surrogate pair is one) in the code page.
std::optional<std::string> FirstCharacter(const std::wstring& setting, unsigned codePage) {
  const bool pair =
      setting.size() >= 2 && IS_HIGH_SURROGATE(setting[0]) && IS_LOW_SURROGATE(setting[1]);
  return AnsiFromWide(std::wstring_view(setting).substr(0, pair ? 2 : 1), codePage);
}

std::optional<std::wstring> UserLocaleSetting(LCTYPE type) {
  // With size 0 the call only returns the length needed, terminating zero included: 2 for ",".
  const int size = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, nullptr, 0);
  if (size <= 0) return std::nullopt;
  std::wstring setting(static_cast<std::size_t>(size), L'\0');
  const int n = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, setting.data(), size);
  if (n <= 0) return std::nullopt;
  setting.resize(static_cast<std::size_t>(n - 1));  // without the terminating zero
  return setting;
}

}  // namespace

Separators SeparatorsFromSettings(const std::optional<std::wstring>& decimal,
                                  const std::optional<std::wstring>& thousands, unsigned codePage) {
  Separators result;
  if (decimal && !decimal->empty()) {
    // When the conversion yields nothing, the default already in result stays.
    if (auto first = FirstCharacter(*decimal, codePage)) result.decimal = std::move(*first);
  }
  if (thousands) {
    // Empty and nullopt differ here: empty turns grouping off, nullopt keeps ",".
    if (thousands->empty()) {
      result.thousands.clear();
    } else if (auto first = FirstCharacter(*thousands, codePage)) {
      result.thousands = std::move(*first);
    }
  }
  return result;
}

Separators ReadLocaleSeparators() {
  return SeparatorsFromSettings(UserLocaleSetting(LOCALE_SDECIMAL),
                                UserLocaleSetting(LOCALE_STHOUSAND), kAnsiCodePage);
}

}  // namespace tovrel
