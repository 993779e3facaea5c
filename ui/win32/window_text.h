#pragma once
// Texts between the windows and the core. The windows hold UTF-16; the core's
// texts (the currency, the number texts, the error messages) are bytes in the
// ANSI code page, and its paths are UTF-8 (see core/win32_text.h).

#include <windows.h>

#include <string>
#include <string_view>

namespace tovrel {

/// UTF-16 as the shared rules take it, and back (wchar_t is 16 bits on Windows).
std::u16string U16FromWide(std::wstring_view text);
std::wstring WideFromU16(std::u16string_view text);

/// A text in a code page, as an ANSI window would have received it: a
/// character the code page cannot hold becomes "?", never a look-alike.
///   (L"K\u010D", 1250) -> "K\xE8",  (L"K\u010D", 1252) -> "K?"
std::string LossyAnsiFromWide(std::wstring_view text, unsigned codePage = CP_ACP);

/// A window's whole text.
std::wstring WindowText(HWND window);

/// A window's text in the ANSI code page (the settings dialog's fields).
std::string AnsiWindowText(HWND window);

/// Sets a window's text from the ANSI code page; false when it held that text already.
bool SetAnsiWindowText(HWND window, std::string_view text);

}  // namespace tovrel
