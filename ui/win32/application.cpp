#include "ui/win32/application.h"

#include <vector>

#include "ui/common/app_title.h"
#include "ui/win32/dialog_keys.h"
#include "ui/win32/window_text.h"

namespace tovrel {
namespace {

constexpr wchar_t kWindowClass[] = L"TApplication";

Application* theApplication = nullptr;

// Lower case for the user's language, as the system's own lists show names.
std::u16string SystemLowerCase(std::u16string_view text) {
  std::wstring wide = WideFromU16(text);
  if (!wide.empty()) CharLowerBuffW(wide.data(), static_cast<DWORD>(wide.size()));
  return U16FromWide(wide);
}

std::wstring ExecutablePath() {
  for (DWORD size = MAX_PATH; size <= 65536; size *= 2) {
    std::vector<wchar_t> buffer(size);
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), size);
    if (n < size) return std::wstring(buffer.data(), n);
  }
  return {};
}

}  // namespace

std::wstring ApplicationTitleFromPath(std::wstring_view path) {
  return WideFromU16(TitleFromExecutablePath(U16FromWide(path), SystemLowerCase));
}

Application::Application(HINSTANCE instance, ExitProcessing exitProcessing)
    : instance_(instance),
      exitProcessing_(exitProcessing),
      title_(ApplicationTitleFromPath(ExecutablePath())) {
  theApplication = this;
  icon_ = LoadIconW(instance, L"MAINICON");
  if (icon_ == nullptr) icon_ = LoadIconW(nullptr, IDI_APPLICATION);

  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = icon_;
  windowClass.lpszClassName = kWindowClass;
  RegisterClassExW(&windowClass);
  // Never shown: it owns the other windows, answers the session's end and,
  // once the main window has made it a tool window, keeps the program out of
  // the taskbar and the Alt+Tab list.
  handle_ = CreateWindowExW(0, kWindowClass, title_.c_str(), WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                            instance, nullptr);
}

Application::~Application() {
  if (handle_ != nullptr) DestroyWindow(handle_);
  theApplication = nullptr;
}

void Application::Run() {
  while (ProcessMessage()) {
  }
}

void Application::Terminate() {
  PostQuitMessage(0);
}

bool Application::ProcessMessage() {
  MSG message;
  const BOOL got = GetMessageW(&message, nullptr, 0, 0);
  if (got == 0 || got == -1) {
    // The end reaches every loop: a modal loop ends, and so does the one below it.
    PostQuitMessage(got == 0 ? static_cast<int>(message.wParam) : 0);
    return false;
  }
  if (inputWatch_) {
    switch (message.message) {
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
      case WM_MBUTTONDOWN:
      case WM_XBUTTONDOWN:
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN:
        inputWatch_(message);
        break;
      default:
        break;
    }
  }
  if (HandleDialogKey(message)) return true;
  TranslateMessage(&message);
  DispatchMessageW(&message);
  return true;
}

LRESULT CALLBACK Application::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_QUERYENDSESSION:
      return TRUE;  // nothing to save: the program may always go
    case WM_ENDSESSION:
      // The system ends the process once this returns: end as "Koniec" does,
      // windows and icon first.
      if (wParam != FALSE && theApplication != nullptr) {
        if (theApplication->exitProcessing_ != nullptr) theApplication->exitProcessing_();
        ExitProcess(0);
      }
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

Application& App() {
  return *theApplication;
}

}  // namespace tovrel
