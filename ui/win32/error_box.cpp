#include "ui/win32/error_box.h"

#include <windows.h>

#include "core/win32_text.h"
#include "ui/common/error_report_gate.h"
#include "ui/win32/application.h"
#include "ui/win32/task_windows.h"

namespace tovrel {

void ShowErrorBox(const std::string& message) {
  if (!ErrorReports().MayOpenBox()) return;
  const ErrorReportGate::OpenBox open(ErrorReports());
  // The owner is the hidden application window; the shown windows wait too.
  const DisabledTaskWindows disabled;
  const std::wstring text = WideFromAnsi(ErrorBoxText(message));
  MessageBoxW(App().Handle(), text.c_str(), App().Title().c_str(), MB_ICONERROR | MB_OK);
}

}  // namespace tovrel
