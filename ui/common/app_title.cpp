#include "ui/common/app_title.h"

namespace tovrel {
namespace {

bool IsHighSurrogate(char16_t c) {
  return c >= 0xD800 && c < 0xDC00;
}

// Code units of the first character of text.
std::size_t FirstCharLength(std::u16string_view text) {
  return text.size() >= 2 && IsHighSurrogate(text[0]) ? 2 : 1;
}

}  // namespace

std::u16string TitleFromExecutablePath(std::u16string_view path, LowerCase lower) {
  std::u16string_view name = path.substr(path.find_last_of(u"\\/") + 1);
  name = name.substr(0, name.find(u'.'));
  if (name.empty()) return {};
  const std::size_t first = FirstCharLength(name);
  return std::u16string(name.substr(0, first)) + lower(name.substr(first));
}

std::u16string TrayTip(std::u16string_view title) {
  // Count characters, not code units, and never cut a pair in two.
  std::size_t end = 0;
  for (std::size_t count = 0; count < kTrayTipLength && end < title.size(); ++count) {
    end += FirstCharLength(title.substr(end));
  }
  return std::u16string(title.substr(0, end));
}

}  // namespace tovrel
