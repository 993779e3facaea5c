#pragma once
// The program's icon in the notification area: one record, filled once, given
// to the shell to add the icon and again to delete it, and the window message
// by which the shell asks for the icons again.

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
/// (after Explorer restarts): the icons are to be added again. Windows sends it
/// too when the display scale changes or a remote session connects, while the
/// icons are still there.
UINT TaskbarCreatedMessage();

/// Puts the icon into the notification area, or finds it there already (the
/// shell kept it over a TaskbarCreated, or took an add that timed out): true
/// when the icon is in.
bool PutTrayIcon(NOTIFYICONDATAW record);

/// Lets TaskbarCreated through to the window from a process with fewer rights
/// (the shell, when the program runs as administrator); true when allowed.
bool HearTaskbarCreated(HWND window);

/// While the shell refuses the icon (Explorer still starting at log-on, which
/// sends no TaskbarCreated when it is ready), the add is tried again every
/// kTrayRetryMs for kTrayRetryForMs after the icon was found out.
inline constexpr UINT kTrayRetryMs = 1000;
inline constexpr ULONGLONG kTrayRetryForMs = 60000;

}  // namespace tovrel
