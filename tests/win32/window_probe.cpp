// What the end-to-end test cannot read from X: the texts inside the program's
// windows, as Windows gives them to any program on the same desktop. Prints
// UTF-8, one line per item:
//   window_probe box-texts <caption>       the text of each shown message box
//   window_probe control-texts <caption>   the text of each control of the shown window
#include <windows.h>

#include <string>
#include <vector>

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

void PrintLine(const std::wstring& line) {
  const std::wstring withEnd = line + L"\n";
  const int n = WideCharToMultiByte(CP_UTF8, 0, withEnd.data(), static_cast<int>(withEnd.size()),
                                    nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, withEnd.data(), static_cast<int>(withEnd.size()), utf8.data(), n,
                      nullptr, nullptr);
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), utf8.data(), static_cast<DWORD>(utf8.size()), &written,
            nullptr);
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

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) return 2;
  const std::wstring command = argv[1];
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
