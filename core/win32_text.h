#pragma once
// Text conversions at the edge of the Windows API (Windows only).
//
// The core keeps two kinds of text on Windows:
// - what the user sees or set.dat holds (CurrencyText, the separators, the
//   number texts, the error messages): byte strings in the ANSI code page, as
//   the settings file stores them; the windows show them with the A calls or
//   convert them with WideFromAnsi;
// - paths (ProgramFolder and every path built from it): UTF-8, so that a folder
//   whose name the code page cannot hold still works; every W call gets them
//   through WideFromUtf8.
// An error message of the settings file holds no path, so the two never mix.
//   WideFromUtf8("K\xC4\x8D") -> L"K\u010D"        Utf8FromWide(L"K\u010D") -> "K\xC4\x8D"
//   WideFromAnsi("K\xE8", 1250) -> L"K\u010D"      AnsiFromWide(L"K\u010D", 1250) -> "K\xE8"
//   AnsiFromWide(L"K\u010D", 1252) -> nullopt (no best-fit "Kc")

#include <optional>
#include <string>
#include <string_view>

namespace tovrel {

/// CP_ACP: the system's ANSI code page, which Wine takes from the locale it runs in.
inline constexpr unsigned kAnsiCodePage = 0;

/// UTF-8 to UTF-16; a byte that is not valid UTF-8 becomes U+FFFD.
std::wstring WideFromUtf8(std::string_view text);

/// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf8FromWide(std::wstring_view text);

/// Bytes of a code page to UTF-16.
std::wstring WideFromAnsi(std::string_view text, unsigned codePage = kAnsiCodePage);

/// UTF-16 to the bytes of a code page; nullopt when a character has no form
/// there (no best-fit look-alike is taken).
std::optional<std::string> AnsiFromWide(std::wstring_view text, unsigned codePage = kAnsiCodePage);

}  // namespace tovrel
