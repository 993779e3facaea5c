#include "ui/win32/window_text.h"

#include "core/win32_text.h"

namespace tovrel {

std::u16string U16FromWide(std::wstring_view text) {
  return std::u16string(text.begin(), text.end());
}

std::wstring WideFromU16(std::u16string_view text) {
  return std::wstring(text.begin(), text.end());
}

std::string LossyAnsiFromWide(std::wstring_view text, unsigned codePage) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  // A UTF-8 code page holds everything, and takes neither the flag nor a default character.
  const UINT page = codePage == CP_ACP ? GetACP() : codePage;
  const DWORD flags = page == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
  const char* fallback = page == CP_UTF8 ? nullptr : "?";
  const int n = WideCharToMultiByte(page, flags, text.data(), size, nullptr, 0, fallback, nullptr);
  std::string ansi(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(page, flags, text.data(), size, ansi.data(), n, fallback, nullptr);
  return ansi;
}

std::wstring WindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)), L'\0');
  // The length may be larger than the text (mixed code pages); the copy says how much came.
  const int copied = GetWindowTextW(window, text.data(), static_cast<int>(text.size()) + 1);
  text.resize(static_cast<std::size_t>(copied));
  return text;
}

std::string AnsiWindowText(HWND window) {
  return LossyAnsiFromWide(WindowText(window));
}

bool SetAnsiWindowText(HWND window, std::string_view text) {
  const std::wstring wide = WideFromAnsi(text);
  if (WindowText(window) == wide) return false;
  SetWindowTextW(window, wide.c_str());
  return true;
}

}  // namespace tovrel
