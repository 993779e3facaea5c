/*
 * Converts between UTF-16 and byte text in two passes: the first call measures, the second fills a
 * string of exactly that size. Lengths are passed explicitly, so embedded nulls survive and no
 * terminator is counted. Only AnsiFromWide tells its caller that a text could not be converted.
 */
#include "win32_text.h"

#include <windows.h>  // MultiByteToWideChar, WideCharToMultiByte, GetACP

namespace tovrel {
namespace {

std::wstring ToWide(UINT codePage, std::string_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  // "K\xC4\x8D" is 3 bytes in and gives n = 2 UTF-16 units.
  const int n = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), n);
  return wide;
}

}  // namespace

std::wstring WideFromUtf8(std::string_view text) {
  return ToWide(CP_UTF8, text);
}

std::string Utf8FromWide(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), n, nullptr, nullptr);
  return utf8;
}

std::wstring WideFromAnsi(std::string_view text, unsigned codePage) {
  return ToWide(codePage, text);
}

std::optional<std::string> AnsiFromWide(std::wstring_view text, unsigned codePage) {
  // The call returns 0 for a zero length, which the check below would turn into nullopt.
  if (text.empty()) return std::string();
  const int size = static_cast<int>(text.size());
  // A system whose ANSI code page is UTF-8 holds every character, but refuses
  // the flag and the "default used" report.
  const UINT page = codePage == CP_ACP ? GetACP() : codePage;
  // CP_ACP is 0 and never equals CP_UTF8, so the comparison needs the resolved page.
  const bool utf8 = page == CP_UTF8;
  const DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
  BOOL usedDefault = FALSE;
  BOOL* reportDefault = utf8 ? nullptr : &usedDefault;
  const int n =
      WideCharToMultiByte(page, flags, text.data(), size, nullptr, 0, nullptr, reportDefault);
  // With UTF-8 a lone surrogate makes the call return 0; with other pages a character without a
  // form sets usedDefault. The measuring pass finds both before anything is allocated.
  if (n == 0 || usedDefault) return std::nullopt;
  std::string ansi(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(page, flags, text.data(), size, ansi.data(), n, nullptr, reportDefault);
  return ansi;
}

}  // namespace tovrel
