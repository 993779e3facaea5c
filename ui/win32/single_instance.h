#pragma once
// One Tovrel per user session on Windows: a mutex named in the session's own
// namespace, and a message to the first's main window, which shows it as a
// press on its icon does. The system closes a killed program's handle, and
// with it the mutex.

#include <windows.h>

namespace tovrel {

/// The main window's class and caption, by which a second start and the
/// installer find it.
inline constexpr wchar_t kMainWindowClass[] = L"TForm1";
inline constexpr wchar_t kMainWindowCaption[] = L"Tovrel";

/// Asks the main window to show itself as a press on its icon does; the
/// window answers kShownAnswer, which no other program's window would.
UINT ShowRequestMessage();
inline constexpr LRESULT kShownAnswer = 0x546F76;

class SessionInstance {
 public:
  /// Claims the session's mutex, or has its holder show the window; first
  /// thing in the program.
  SessionInstance();
  /// The mutex goes with the last handle.
  ~SessionInstance();
  SessionInstance(const SessionInstance&) = delete;
  SessionInstance& operator=(const SessionInstance&) = delete;

  /// Another Tovrel of the session showed its window: this start ends with 0.
  bool ShownThere() const { return shownThere_; }

 private:
  HANDLE mutex_ = nullptr;
  bool shownThere_ = false;
};

}  // namespace tovrel
