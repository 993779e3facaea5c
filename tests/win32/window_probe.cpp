// What the end-to-end test cannot read from X: the texts inside the program's
// windows, as Windows gives them to any program on the same desktop. Prints
// UTF-8, one line per item:
//   window_probe box-texts <caption>       the text of each shown message box
//   window_probe control-texts <caption>   the text of each control of the shown window
//   window_probe tip-texts                 the text of each shown tooltip
// And what the world does to the program, as another program on the desktop:
//   window_probe taskbar-created           broadcasts the shell's TaskbarCreated
//   window_probe refusing-taskbar          a taskbar that refuses every icon
//                                          (a shell still starting), until ended
//   window_probe front <caption>           a large window in front, holding
//                                          the focus, until ended
#include <windows.h>

#include <string>
#include <vector>

#include "probe_output.h"

namespace {

constexpr int kMessageBoxTextId = 0xFFFF;  // the static text of a message box

// A control's text comes from the control itself: GetWindowText would give
// only what the system keeps as the caption of another program's window.
std::wstring Text(HWND window) {
  const auto length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const auto copied = SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(text.size()),
                                   reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(copied));
  return text;
}

struct Search {
  std::wstring caption;
  std::vector<HWND> found;
};

BOOL CALLBACK Collect(HWND window, LPARAM data) {
  auto& search = *reinterpret_cast<Search*>(data);
  if (IsWindowVisible(window) && Text(window) == search.caption) search.found.push_back(window);
  return TRUE;
}

}  // namespace

BOOL CALLBACK CollectTips(HWND window, LPARAM data) {
  wchar_t className[32];
  if (IsWindowVisible(window) && GetClassNameW(window, className, 32) != 0 &&
      lstrcmpiW(className, L"tooltips_class32") == 0) {
    reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
  }
  return TRUE;
}

LRESULT CALLBACK RefusingTaskbar(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COPYDATA) return FALSE;  // Shell_NotifyIcon's request: refused
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK FrontWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcW(window, message, wParam, lParam);
}

int RunWindow(const wchar_t* className, WNDPROC procedure, const wchar_t* caption, DWORD exStyle,
              DWORD style, int width, int height, bool show) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
  windowClass.lpszClassName = className;
  RegisterClassW(&windowClass);
  HWND window = CreateWindowExW(exStyle, className, caption, style, 0, 0, width, height, nullptr,
                                nullptr, windowClass.hInstance, nullptr);
  if (window == nullptr) return 1;
  PrintLine(L"ready");
  if (show) {
    ShowWindow(window, SW_SHOWNORMAL);
    SetForegroundWindow(window);
  }
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}

int wmain(int argc, wchar_t** argv) {
  const std::wstring command = argc >= 2 ? argv[1] : L"";
  if (argc == 2 && command == L"tip-texts") {
    std::vector<HWND> tips;
    EnumWindows(CollectTips, reinterpret_cast<LPARAM>(&tips));
    for (HWND tip : tips) PrintLine(Text(tip));
    return 0;
  }
  if (argc == 2 && command == L"taskbar-created") {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0,
                        SMTO_ABORTIFHUNG, 5000, &result);
    return 0;
  }
  if (argc == 2 && command == L"refusing-taskbar") {
    // Found first by Shell_NotifyIcon: the topmost window of the taskbar's class.
    return RunWindow(L"Shell_TrayWnd", RefusingTaskbar, L"", WS_EX_TOPMOST | WS_EX_TOOLWINDOW,
                     WS_POPUP, 0, 0, false);
  }
  if (argc == 3 && command == L"front") {
    return RunWindow(L"ProbeFront", FrontWindow, argv[2], 0, WS_OVERLAPPEDWINDOW, 1024, 700, true);
  }
  if (argc != 3) return 2;
  Search search{argv[2], {}};
  EnumWindows(Collect, reinterpret_cast<LPARAM>(&search));
  if (command == L"box-texts") {
    for (HWND window : search.found) {
      if (HWND text = GetDlgItem(window, kMessageBoxTextId)) PrintLine(Text(text));
    }
    return 0;
  }
  if (command == L"control-texts") {
    for (HWND window : search.found) {
      for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        PrintLine(Text(child));
      }
    }
    return 0;
  }
  return 2;
}
