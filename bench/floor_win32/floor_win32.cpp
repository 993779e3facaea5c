// The floor for the Windows program: the least a plain Win32 program does for
// the same job. A notification icon whose left press shows a borderless
// 173 x 262 layered tool window, whose white pixels are see-through, with a
// 90 x 90 picture and three read-only edits; while the window is shown, a
// 100 ms timer loads the next picture of the back-and-forth cycle from disk
// and sets each of the three texts when it has changed. A second press hides
// the window and stops the timer. No settings, no fonts, no DPI scaling, no
// drawn controls, no error handling.
//   floor_win32.exe    (the pictures in grafika\ beside the executable)
#include <windows.h>
// windows.h first: shellapi.h needs its types.
#include <shellapi.h>

#include <cwchar>

namespace {

constexpr UINT kIconMessage = WM_APP + 1;
constexpr UINT_PTR kTimerId = 1;
const wchar_t* const kPictures[] = {L"cajg2.bmp", L"cajg3.bmp", L"cajg4.bmp", L"cajg3.bmp"};

HWND window, picture, edits[3];
wchar_t folder[MAX_PATH];  // the pictures' folder, ending with a backslash
wchar_t shown[3][64];      // the texts set into the edits
int frame = 0;

void SetWhenChanged(int i, const wchar_t* text) {
  if (wcscmp(shown[i], text) == 0) return;
  wcscpy(shown[i], text);
  SetWindowTextW(edits[i], text);
}

void Tick() {
  wchar_t path[MAX_PATH + 16];
  _snwprintf(path, MAX_PATH + 16, L"%ls%ls", folder, kPictures[frame]);
  frame = (frame + 1) % 4;
  const auto bitmap = static_cast<HBITMAP>(
      LoadImageW(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  const auto old = reinterpret_cast<HBITMAP>(
      SendMessageW(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
  if (old != nullptr) DeleteObject(old);

  // The same texts as the program's: the counter's digits each followed by a
  // bar, the energy and the cost with three decimals.
  const DWORD ms = GetTickCount();
  wchar_t digits[16], text[64];
  const int n = _snwprintf(digits, 16, L"%lu", static_cast<unsigned long>(ms));
  for (int i = 0; i < n; ++i) {
    text[2 * i] = digits[i];
    text[2 * i + 1] = L'|';
  }
  text[2 * n] = L'\0';
  SetWhenChanged(0, text);
  const double kWh = 1500.0 / 1000 * (ms / 3600000.0);
  _snwprintf(text, 64, L"%.3f kWatt", kWh);
  SetWhenChanged(1, text);
  _snwprintf(text, 64, L"%.3f ,-EUR", kWh * 0.15);
  SetWhenChanged(2, text);
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER:
      Tick();
      return 0;
    case kIconMessage:
      if (lParam != WM_LBUTTONDOWN) return 0;
      if (IsWindowVisible(hwnd)) {
        KillTimer(hwnd, kTimerId);
        ShowWindow(hwnd, SW_HIDE);
      } else {
        ShowWindow(hwnd, SW_SHOWNORMAL);
        SetForegroundWindow(hwnd);
        SetTimer(hwnd, kTimerId, 100, nullptr);
      }
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  const DWORD length = GetModuleFileNameW(nullptr, folder, MAX_PATH);
  wchar_t* slash = wcsrchr(folder, L'\\');
  if (length == 0 || slash == nullptr) return 1;
  wcscpy(slash + 1, L"grafika\\");

  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  windowClass.lpszClassName = L"Floor";
  RegisterClassW(&windowClass);
  const int width = 173, height = 262;
  const int left = GetSystemMetrics(SM_CXSCREEN) - width;
  const int top = GetSystemMetrics(SM_CYSCREEN) - height - 30;
  window = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_LAYERED, L"Floor", L"Floor", WS_POPUP, left,
                           top, width, height, nullptr, nullptr, instance, nullptr);
  SetLayeredWindowAttributes(window, RGB(255, 255, 255), 255, LWA_COLORKEY);
  picture = CreateWindowExW(0, L"STATIC", nullptr, WS_CHILD | WS_VISIBLE | SS_BITMAP, 40, 5, 90, 90,
                            window, nullptr, instance, nullptr);
  for (int i = 0; i < 3; ++i) {
    edits[i] = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_READONLY, 5,
                               105 + 30 * i, 166, 26, window, nullptr, instance, nullptr);
  }

  NOTIFYICONDATAW icon{};
  icon.cbSize = sizeof icon;
  icon.hWnd = window;
  icon.uID = 1;
  icon.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  icon.uCallbackMessage = kIconMessage;
  icon.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  wcscpy(icon.szTip, L"Floor");
  Shell_NotifyIconW(NIM_ADD, &icon);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  Shell_NotifyIconW(NIM_DELETE, &icon);
  return 0;
}
