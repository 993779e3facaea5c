/*
 * Disables the thread's other windows for the life of an object, and on Restore or destruction
 * enables just those again before giving the activation back.
 */
#include "ui/win32/task_windows.h"

namespace tovrel {
namespace {

struct Collect {
  HWND keep;
  std::vector<HWND>* windows;
};

BOOL CALLBACK DisableOne(HWND window, LPARAM data) {
  const auto& collect = *reinterpret_cast<const Collect*>(data);
  // A window that was already disabled is not collected, so Restore leaves it disabled; nested
  // objects therefore undo only their own work.
  if (window != collect.keep && IsWindowVisible(window) && IsWindowEnabled(window)) {
    collect.windows->push_back(window);
  }
  return TRUE;
}

}  // namespace

DisabledTaskWindows::DisabledTaskWindows(HWND keep) : active_(GetActiveWindow()) {
  Collect collect{keep, &windows_};
  EnumThreadWindows(GetCurrentThreadId(), DisableOne, reinterpret_cast<LPARAM>(&collect));
  for (HWND window : windows_) EnableWindow(window, FALSE);
}

void DisabledTaskWindows::Restore() {
  if (restored_) return;
  restored_ = true;
  for (HWND window : windows_) {
    if (IsWindow(window)) EnableWindow(window, TRUE);
  }
  if (active_ != nullptr && IsWindow(active_) && IsWindowVisible(active_)) {
    SetActiveWindow(active_);
  }
}

}  // namespace tovrel
