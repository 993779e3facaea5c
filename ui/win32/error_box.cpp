#include "ui/win32/error_box.h"

#include <windows.h>

#include "core/win32_text.h"
#include "ui/common/error_report_gate.h"
#include "ui/win32/application.h"
#include "ui/win32/task_windows.h"

namespace tovrel {
namespace {

BOOL CALLBACK FindBox(HWND window, LPARAM found) {
  wchar_t className[8];
  if (IsWindowVisible(window) && GetWindow(window, GW_OWNER) == App().Handle() &&
      GetClassNameW(window, className, 8) != 0 && lstrcmpW(className, L"#32770") == 0) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

HWND OpenErrorBox() {
  HWND found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindBox, reinterpret_cast<LPARAM>(&found));
  return found;
}

void ShowErrorBox(const std::string& message) {
  if (!ErrorReports().MayOpenBox()) return;
  const ErrorReportGate::OpenBox open(ErrorReports());
  // The owner is the hidden application window; the shown windows wait too.
  const DisabledTaskWindows disabled;
  const std::wstring text = WideFromAnsi(ErrorBoxText(message));
  // Above every other window, and in front where the system lets it: a tick's
  // error comes while another program may be in front, and the meter window
  // waits behind it, disabled.
  MessageBoxW(App().Handle(), text.c_str(), App().Title().c_str(),
              MB_ICONERROR | MB_OK | MB_SYSTEMMODAL | MB_SETFOREGROUND);
}

}  // namespace tovrel
