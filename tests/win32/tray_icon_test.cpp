#include "ui/win32/tray_icon.h"

#include <gtest/gtest.h>

#include <string>

namespace tovrel {
namespace {

TEST(TrayIcon, TheRecordNamesTheWindowItsMessageAndTheIcon) {
  const auto window = reinterpret_cast<HWND>(0x1234);
  const auto icon = reinterpret_cast<HICON>(0x5678);
  const NOTIFYICONDATAW record = TrayIconRecord(window, icon, L"tovrel");
  EXPECT_EQ(record.cbSize, sizeof record);
  EXPECT_EQ(record.hWnd, window);
  EXPECT_EQ(record.uID, 100u);
  // The standard tip, which version 4 shows only when asked to.
  EXPECT_EQ(record.uFlags, static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP));
  EXPECT_EQ(record.uCallbackMessage, static_cast<UINT>(WM_USER + 1));
  EXPECT_EQ(record.hIcon, icon);
  EXPECT_STREQ(record.szTip, L"tovrel");
}

TEST(TrayIcon, TheTipHoldsTheFirst63CharactersOfTheTitle) {
  const std::wstring long_title(70, L'a');
  EXPECT_EQ(std::wstring(TrayIconRecord(nullptr, nullptr, long_title).szTip),
            std::wstring(63, L'a'));
  // A character outside the basic plane is two UTF-16 units and counts once.
  std::wstring pairs;
  for (int i = 0; i < 64; ++i) pairs += L"\U0001F50C";
  EXPECT_EQ(std::wstring(TrayIconRecord(nullptr, nullptr, pairs).szTip), pairs.substr(0, 126));
}

// The callback as the shell sends it. A version 0 icon gets the mouse message
// in lParam and its id in wParam, and a keyboard selection as right-button
// messages; a version 4 icon gets the event in LOWORD(lParam), its id in
// HIWORD(lParam) and the anchor's x and y in wParam.
TEST(TrayIcon, TheCallbackShowsOnALeftPressAndOnASelection) {
  constexpr UINT kId = kTrayIconId;
  // The anchor at x 513, which is WM_LBUTTONDOWN's number, and y 740.
  const WPARAM anchor = MAKEWPARAM(WM_LBUTTONDOWN, 740);
  const struct {
    const char* what;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    UINT version;
    TrayIconAction action;
  } cases[] = {
      {"v0 left press", kTrayIconMessage, kId, WM_LBUTTONDOWN, 0, TrayIconAction::kShow},
      {"v0 left release", kTrayIconMessage, kId, WM_LBUTTONUP, 0, TrayIconAction::kNone},
      {"v0 double click", kTrayIconMessage, kId, WM_LBUTTONDBLCLK, 0, TrayIconAction::kNone},
      {"v0 right press (also a key)", kTrayIconMessage, kId, WM_RBUTTONDOWN, 0,
       TrayIconAction::kNone},
      {"v0 right release (also a key)", kTrayIconMessage, kId, WM_RBUTTONUP, 0,
       TrayIconAction::kNone},
      {"v0 middle press", kTrayIconMessage, kId, WM_MBUTTONDOWN, 0, TrayIconAction::kNone},
      {"v0 movement", kTrayIconMessage, kId, WM_MOUSEMOVE, 0, TrayIconAction::kNone},
      {"v0 reading a v4 key selection", kTrayIconMessage, anchor, MAKELPARAM(NIN_KEYSELECT, kId), 0,
       TrayIconAction::kNone},
      {"v4 left press", kTrayIconMessage, anchor, MAKELPARAM(WM_LBUTTONDOWN, kId), 4,
       TrayIconAction::kShow},
      {"v4 left release", kTrayIconMessage, anchor, MAKELPARAM(WM_LBUTTONUP, kId), 4,
       TrayIconAction::kNone},
      {"v4 selection by a click", kTrayIconMessage, anchor, MAKELPARAM(NIN_SELECT, kId), 4,
       TrayIconAction::kShow},
      {"v4 Enter or Space", kTrayIconMessage, anchor, MAKELPARAM(NIN_KEYSELECT, kId), 4,
       TrayIconAction::kShow},
      {"v4 double click", kTrayIconMessage, anchor, MAKELPARAM(WM_LBUTTONDBLCLK, kId), 4,
       TrayIconAction::kNone},
      {"v4 right press", kTrayIconMessage, anchor, MAKELPARAM(WM_RBUTTONDOWN, kId), 4,
       TrayIconAction::kNone},
      {"v4 right release", kTrayIconMessage, anchor, MAKELPARAM(WM_RBUTTONUP, kId), 4,
       TrayIconAction::kNone},
      {"v4 context-menu key", kTrayIconMessage, anchor, MAKELPARAM(WM_CONTEXTMENU, kId), 4,
       TrayIconAction::kNone},
      {"v4 movement, anchored at x 513", kTrayIconMessage, anchor, MAKELPARAM(WM_MOUSEMOVE, kId), 4,
       TrayIconAction::kNone},
      {"v4 the rich tip opening", kTrayIconMessage, anchor, MAKELPARAM(NIN_POPUPOPEN, kId), 4,
       TrayIconAction::kNone},
      {"another message", WM_USER + 2, kId, WM_LBUTTONDOWN, 0, TrayIconAction::kNone},
      {"another message, v4", WM_USER + 2, anchor, MAKELPARAM(NIN_KEYSELECT, kId), 4,
       TrayIconAction::kNone},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TrayIconCallback(c.message, c.wParam, c.lParam, c.version), c.action) << c.what;
  }
}

// Run as administrator, the program hears the shell's broadcast only when its
// window lets the message through; Wine knows no elevation and only answers
// the call, so this checks that it is made for a real window and succeeds.
TEST(TrayIcon, TheWindowLetsTaskbarCreatedThrough) {
  ASSERT_NE(TaskbarCreatedMessage(), 0u);
  EXPECT_EQ(TaskbarCreatedMessage(), RegisterWindowMessageW(L"TaskbarCreated"));
  HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(HearTaskbarCreated(window));
  DestroyWindow(window);
}

}  // namespace
}  // namespace tovrel
