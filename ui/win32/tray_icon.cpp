/*
 * Turns a window, an icon and a title into a shell record, submits it to the notification area and
 * translates the shell's messages back into actions. The record goes to PutTrayIcon first, then to
 * SetTrayIconVersion, whose result TrayIconCallback needs to unpack lParam.
 */
#include "ui/win32/tray_icon.h"

#include <algorithm>

#include "ui/common/app_title.h"
#include "ui/win32/window_text.h"

namespace tovrel {

NOTIFYICONDATAW TrayIconRecord(HWND window, HICON icon, std::wstring_view title) {
  NOTIFYICONDATAW record{};
  record.cbSize = sizeof record;
  record.hWnd = window;
  record.uID = kTrayIconId;
  // Version 4 shows the standard tip only when asked to.
  record.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP;
  record.uCallbackMessage = kTrayIconMessage;
  record.hIcon = icon;
  // 63 characters, a surrogate pair counting as one, always fit the record's 128.
  const std::wstring tip = WideFromU16(TrayTip(U16FromWide(title)));
  // The record starts zeroed, so copying at most 127 units leaves a terminating null.
  std::copy_n(tip.begin(), std::min(tip.size(), std::size(record.szTip) - 1), record.szTip);
  return record;
}

UINT TaskbarCreatedMessage() {
  static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
  return message;
}

bool PutTrayIcon(NOTIFYICONDATAW record) {
  if (Shell_NotifyIconW(NIM_ADD, &record) != FALSE) return true;
  // An add fails for an icon already there, while a modify succeeds only on an existing one.
  return Shell_NotifyIconW(NIM_MODIFY, &record) != FALSE;
}

UINT SetTrayIconVersion(NOTIFYICONDATAW record) {
  record.uVersion = kTrayIconVersion;
  return Shell_NotifyIconW(NIM_SETVERSION, &record) != FALSE ? kTrayIconVersion : 0;
}

TrayIconAction TrayIconCallback(UINT message, WPARAM /*wParam*/, LPARAM lParam, UINT version) {
  if (message != kTrayIconMessage) return TrayIconAction::kNone;
  // Under version 4, NIN_SELECT for icon 100 arrives as 0x00640400; without LOWORD no case would
  // match.
  const auto event = static_cast<UINT>(version >= NOTIFYICON_VERSION_4 ? LOWORD(lParam) : lParam);
  switch (event) {
    case WM_LBUTTONDOWN:
    case NIN_SELECT:
    case NIN_KEYSELECT:
      return TrayIconAction::kShow;
    default:
      return TrayIconAction::kNone;
  }
}

bool HearTaskbarCreated(HWND window) {
  CHANGEFILTERSTRUCT filter{};
  filter.cbSize = sizeof filter;
  // Zero means the registration failed, leaving no message to allow.
  return TaskbarCreatedMessage() != 0 &&
         ChangeWindowMessageFilterEx(window, TaskbarCreatedMessage(), MSGFLT_ALLOW, &filter) !=
             FALSE;
}

}  // namespace tovrel
