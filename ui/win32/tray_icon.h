#pragma once
// The program's icon in the notification area: one record, filled once, given
// to the shell to add the icon and again to delete it.

#include <windows.h>
// windows.h first: shellapi.h needs its types.
#include <shellapi.h>

#include <string_view>

namespace tovrel {

inline constexpr UINT kTrayIconId = 100;
/// The icon's callback message to its window; lParam is the mouse message.
inline constexpr UINT kTrayIconMessage = WM_USER + 1;

/// The record for an icon of the window with the tip given (cut to 63 characters).
NOTIFYICONDATAW TrayIconRecord(HWND window, HICON icon, std::wstring_view title);

/// The message the shell broadcasts when its taskbar has been created anew
/// (after Explorer restarts): the icons are to be added again.
UINT TaskbarCreatedMessage();

}  // namespace tovrel
