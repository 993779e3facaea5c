#pragma once
// The application object: the hidden application window that owns every window
// of the program, the application title and icon, the message loop, and the
// end of the session.

#include <windows.h>

#include <functional>
#include <string>

namespace tovrel {

class Application {
 public:
  /// Runs the program's exit processing when the session ends; the process ends after it.
  using ExitProcessing = void (*)();

  Application(HINSTANCE instance, ExitProcessing exitProcessing);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  HINSTANCE Instance() const { return instance_; }
  /// The application window: hidden, the owner of every other window.
  HWND Handle() const { return handle_; }
  /// Formed once from the executable's file name: the icon's tip, the boxes' caption.
  const std::wstring& Title() const { return title_; }
  /// The executable's MAINICON.
  HICON Icon() const { return icon_; }

  /// Runs the message loop until Terminate.
  void Run();
  /// Ends the message loop once the handler that asks for it has returned.
  void Terminate();
  /// Handles one message, waiting for it; false when the loop is to end, in
  /// which case the end is passed on to the loop below, if any.
  bool ProcessMessage();

  /// Sees each press of a mouse button or a key that the loop takes, before it is handled.
  void WatchInput(std::function<void(const MSG&)> watch) { inputWatch_ = std::move(watch); }

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HINSTANCE instance_;
  ExitProcessing exitProcessing_;
  std::wstring title_;
  HICON icon_ = nullptr;
  HWND handle_ = nullptr;
  std::function<void(const MSG&)> inputWatch_;
};

/// The program's one application object.
Application& App();

/// The title of the executable at a full path, as the application forms it.
std::wstring ApplicationTitleFromPath(std::wstring_view path);

}  // namespace tovrel
