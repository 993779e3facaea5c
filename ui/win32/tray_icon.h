#pragma once
// The program's icon in the notification area: one record, filled once, given
// to the shell to add the icon and again to delete it, the window message by
// which the shell asks for the icons again, and what the icon's callback asks for.

#include <windows.h>
// windows.h first: shellapi.h needs its types.
#include <shellapi.h>

#include <string_view>

namespace tovrel {

inline constexpr UINT kTrayIconId = 100;
/// The icon's callback message to its window (how it is packed: TrayIconCallback).
inline constexpr UINT kTrayIconMessage = WM_USER + 1;
/// The shell's behaviour the icon asks for after every add: a keyboard
/// selection (Enter, Space) is reported as such and not as right-button messages.
inline constexpr UINT kTrayIconVersion = NOTIFYICON_VERSION_4;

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

/// Asks the shell for kTrayIconVersion on an icon it holds; the version that
/// the shell then speaks: kTrayIconVersion, or 0 where it refuses (an older shell).
UINT SetTrayIconVersion(NOTIFYICONDATAW record);

enum class TrayIconAction { kNone, kShow };

/// What a message to the icon's window asks for, the shell speaking `version`:
///   version 0: wParam the icon's id, lParam the event;
///   version 4: wParam the anchor's x and y, LOWORD(lParam) the event, HIWORD(lParam) the id.
/// wParam and the id are not examined: the program has one icon.
/// The window shows on a left-button press (the press, not its release), and on
/// a selection of the icon: NIN_SELECT (a click, or Enter with the pointer on
/// it) and NIN_KEYSELECT (Enter or Space from the keyboard). The right button,
/// the context-menu key (WM_CONTEXTMENU), a release, a double click and
/// movement do nothing; so do the right-button messages by which a version 0
/// icon reports a keyboard selection.
///   (kTrayIconMessage, 100, WM_LBUTTONDOWN, 0) -> kShow
///   (kTrayIconMessage, MAKEWPARAM(x, y), MAKELPARAM(NIN_KEYSELECT, 100), 4) -> kShow
///   (kTrayIconMessage, MAKEWPARAM(x, y), MAKELPARAM(WM_CONTEXTMENU, 100), 4) -> kNone
TrayIconAction TrayIconCallback(UINT message, WPARAM wParam, LPARAM lParam, UINT version);

/// Lets TaskbarCreated through to the window from a process with fewer rights
/// (the shell, when the program runs as administrator); true when allowed.
bool HearTaskbarCreated(HWND window);

/// While the shell refuses the icon (Explorer still starting at log-on, which
/// sends no TaskbarCreated when it is ready), the add is tried again every
/// kTrayRetryMs for kTrayRetryForMs after the icon was found out.
inline constexpr UINT kTrayRetryMs = 1000;
inline constexpr ULONGLONG kTrayRetryForMs = 60000;

}  // namespace tovrel
