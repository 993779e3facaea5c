#pragma once
// A modal window's companions: while it is open, the program's other shown
// windows take no input, and when it closes they do again, and the window that
// was active before is active again.

#include <windows.h>

#include <vector>

namespace tovrel {

class DisabledTaskWindows {
 public:
  /// Disables every shown, enabled top-level window of this thread but `keep`.
  explicit DisabledTaskWindows(HWND keep = nullptr);
  ~DisabledTaskWindows() { Restore(); }
  DisabledTaskWindows(const DisabledTaskWindows&) = delete;
  DisabledTaskWindows& operator=(const DisabledTaskWindows&) = delete;

  /// Enables them again and gives the activation back; later calls do nothing.
  void Restore();

 private:
  std::vector<HWND> windows_;
  HWND active_ = nullptr;
  bool restored_ = false;
};

}  // namespace tovrel
