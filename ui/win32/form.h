#pragma once
// What both windows are built from: a top-level window with its own window
// procedure, its controls placed at pixels, the layout's fonts, subclassed
// controls whose messages the form sees first, and a message-based timer.

#include <windows.h>

namespace tovrel {

/// A control's place in its window's client area, in pixels.
struct ControlRect {
  int left;
  int top;
  int width;
  int height;
};

/// "MS Sans Serif" with the character height given in pixels, in the default character set.
HFONT CreateLayoutFont(int height, bool bold);

class Form {
 public:
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  HWND Handle() const { return handle_; }

 protected:
  Form() = default;

  /// Registers the window class of a form (once per class).
  static void RegisterFormClass(const wchar_t* className, HBRUSH background);
  /// Creates the window, hidden, with the outer rectangle given.
  void CreateHandle(const wchar_t* className, const wchar_t* caption, DWORD style, DWORD exStyle,
                    const ControlRect& outer, HWND owner);
  /// Destroys the window and its controls; a form's destructor calls it before
  /// its own members go.
  void DestroyHandle();
  /// Creates a control of the system's class at its place, visible, in this font.
  HWND CreateControl(const wchar_t* className, const wchar_t* text, DWORD style, DWORD exStyle,
                     const ControlRect& place, int id, HFONT font);
  /// Lets ControlProc see the control's messages before the control does.
  void Subclass(HWND control);

  /// Every message of the window; the default processing for the rest.
  virtual LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam);
  /// Every message of a subclassed control; pass it on with DefaultControlProc.
  virtual LRESULT ControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT DefaultControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam);

  /// Moves the focus to a control of this window, and remembers it for the
  /// window's next activation.
  void FocusControl(HWND control);
  /// Gives the focus back at an activation: to the control that had it, or to
  /// `first`; true in the latter case.
  bool RestoreFocus(HWND first);
  /// Remembers the focused control at a deactivation.
  void RememberFocus();

 private:
  static LRESULT CALLBACK StaticWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK StaticControlProc(HWND control, UINT message, WPARAM wParam,
                                            LPARAM lParam, UINT_PTR id, DWORD_PTR form);

  HWND handle_ = nullptr;
  HWND focused_ = nullptr;  // the control that had the focus when the window lost it
};

/// The message-based timer of a form: enabling it while it runs, or disabling
/// it while it is off, changes nothing; the running interval is not restarted.
class FormTimer {
 public:
  FormTimer(UINT_PTR id, UINT intervalMs) : id_(id), interval_(intervalMs) {}
  void SetEnabled(HWND window, bool enabled);
  bool Enabled() const { return enabled_; }
  UINT_PTR Id() const { return id_; }

 private:
  UINT_PTR id_;
  UINT interval_;
  bool enabled_ = false;
};

}  // namespace tovrel
