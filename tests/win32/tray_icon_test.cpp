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
  EXPECT_EQ(record.uFlags, static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP));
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
