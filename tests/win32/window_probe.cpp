// What the end-to-end test cannot read from X: the texts inside the program's
// windows, as Windows gives them to any program on the same desktop. Prints
// UTF-8, one line per item:
//   window_probe box-texts <caption>       the text of each shown message box
//   window_probe control-texts <caption>   the text of each control of the shown window
//   window_probe all-texts <caption>       the same, with the controls inside
//                                          controls (a wizard's inner page)
//   window_probe tip-texts                 the text of each shown tooltip
//   window_probe accessible <caption>      what a screen reader reads of each
//                                          shown control of the shown window,
//                                          through MSAA: "role|name|value"
//   window_probe focus <caption>           "role|name" of the control that has
//                                          the keyboard focus in the window's thread
//   window_probe foreground                the caption of Windows' foreground window
// And what the world does to the program, as another program on the desktop:
//   window_probe taskbar-created           broadcasts the shell's TaskbarCreated
//   window_probe refusing-taskbar          a taskbar that refuses every icon
//                                          (a shell still starting), until ended
//   window_probe front <caption>           a large window in front, holding
//                                          the focus, until ended
//   window_probe tray-callback <version> <event>  the program's icon callback
//                                          as the shell sends it: version 0 or
//                                          4, event keyselect, select,
//                                          lbuttondown, rbuttondown or contextmenu
// And what a shell that started the program learns of it:
//   window_probe exit-code <file name>     waits for the running program of that
//                                          file name ("tovrel.exe") to end and
//                                          ends with its exit code; "waiting"
//                                          once it holds the program, 255 and
//                                          nothing printed when none runs
#include <windows.h>
// windows.h first: these need its types.
#include <oleacc.h>
#include <shellapi.h>
#include <tlhelp32.h>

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

std::wstring Bstr(BSTR text) {
  std::wstring copy = text != nullptr ? std::wstring(text, SysStringLen(text)) : L"";
  SysFreeString(text);
  return copy;
}

// "role|name|value" of a control's client object, as MSAA gives it to a
// screen reader; empty for an object that a screen reader skips as invisible.
std::wstring Accessible(HWND control) {
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT),
                                        __uuidof(IAccessible),
                                        reinterpret_cast<void**>(&object))) ||
      object == nullptr) {
    return L"?|?|?";
  }
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  VARIANT state;
  VariantInit(&state);
  std::wstring line;
  if (FAILED(object->get_accState(self, &state)) || state.vt != VT_I4 ||
      (state.lVal & STATE_SYSTEM_INVISIBLE) == 0) {
    VARIANT role;
    VariantInit(&role);
    wchar_t roleText[64] = L"?";
    if (SUCCEEDED(object->get_accRole(self, &role)) && role.vt == VT_I4) {
      GetRoleTextW(static_cast<DWORD>(role.lVal), roleText, 64);
    }
    BSTR name = nullptr;
    BSTR value = nullptr;
    object->get_accName(self, &name);
    object->get_accValue(self, &value);
    line = std::wstring(roleText) + L"|" + Bstr(name) + L"|" + Bstr(value);
  }
  object->Release();
  return line;
}

int TrayCallback(const std::wstring& version, const std::wstring& event) {
  const struct {
    const wchar_t* name;
    UINT message;
  } events[] = {{L"keyselect", NIN_KEYSELECT},
                {L"select", NIN_SELECT},
                {L"lbuttondown", WM_LBUTTONDOWN},
                {L"rbuttondown", WM_RBUTTONDOWN},
                {L"contextmenu", WM_CONTEXTMENU}};
  constexpr UINT kIconId = 100;
  constexpr UINT kCallbackMessage = WM_USER + 1;
  for (const auto& e : events) {
    if (event != e.name) continue;
    HWND window = FindWindowW(L"TForm1", nullptr);
    if (window == nullptr) return 1;
    // Version 4: the anchor (the icon's place) in wParam, the event and the id in lParam.
    const bool four = version == L"4";
    const WPARAM wParam = four ? MAKEWPARAM(1000, 750) : kIconId;
    const LPARAM lParam = four ? MAKELPARAM(e.message, kIconId) : e.message;
    return PostMessageW(window, kCallbackMessage, wParam, lParam) ? 0 : 1;
  }
  return 2;
}

// A process of that file name, opened to wait for it and read its exit code.
HANDLE OpenProcessNamed(const std::wstring& name) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return nullptr;
  HANDLE process = nullptr;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more && process == nullptr;
       more = Process32NextW(snapshot, &entry)) {
    if (lstrcmpiW(entry.szExeFile, name.c_str()) == 0) {
      process =
          OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID);
    }
  }
  CloseHandle(snapshot);
  return process;
}

int ExitCodeOf(const std::wstring& name) {
  HANDLE process = OpenProcessNamed(name);
  if (process == nullptr) return 255;
  PrintLine(L"waiting");
  DWORD code = 255;
  WaitForSingleObject(process, INFINITE);
  GetExitCodeProcess(process, &code);
  CloseHandle(process);
  return static_cast<int>(code);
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
  if (argc == 2 && command == L"foreground") {
    PrintLine(Text(GetForegroundWindow()));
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
  if (argc == 4 && command == L"tray-callback") return TrayCallback(argv[2], argv[3]);
  if (argc == 3 && command == L"exit-code") return ExitCodeOf(argv[2]);
  if (argc != 3) return 2;
  Search search{argv[2], {}};
  EnumWindows(Collect, reinterpret_cast<LPARAM>(&search));
  if (command == L"box-texts") {
    for (HWND window : search.found) {
      if (HWND text = GetDlgItem(window, kMessageBoxTextId)) PrintLine(Text(text));
    }
    return 0;
  }
  if (command == L"accessible") {
    CoInitialize(nullptr);
    for (HWND window : search.found) {
      for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const std::wstring line = Accessible(child);
        if (!line.empty()) PrintLine(line);
      }
    }
    CoUninitialize();
    return 0;
  }
  if (command == L"focus") {
    CoInitialize(nullptr);
    for (HWND window : search.found) {
      GUITHREADINFO info{};
      info.cbSize = sizeof info;
      if (GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) &&
          info.hwndFocus != nullptr && IsChild(window, info.hwndFocus)) {
        PrintLine(Accessible(info.hwndFocus));
      }
    }
    CoUninitialize();
    return 0;
  }
  if (command == L"all-texts") {
    for (HWND window : search.found) {
      EnumChildWindows(
          window,
          [](HWND child, LPARAM) {
            PrintLine(Text(child));
            return TRUE;
          },
          0);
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
