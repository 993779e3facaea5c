#pragma once
// What both windows are built from: a top-level window with its own window
// procedure, its controls placed by a layout in pixels at 96 pixels per inch
// and scaled to the window's, the layout's fonts by their point sizes,
// subclassed controls whose messages the form sees first, and a message-based
// timer.

#include <windows.h>

#include <cstddef>
#include <utility>
#include <vector>

#include "ui/common/corner_placement.h"

namespace tovrel {

/// A font of the layout: its size in points, bold or not.
struct LayoutFont {
  int points;
  bool bold;
};

/// The layout's face: "Microsoft Sans Serif", or "MS Sans Serif" where it is missing.
const wchar_t* LayoutFace();
/// The layout's face at its point size for a screen of `dpi` pixels per inch.
HFONT CreateLayoutFont(const LayoutFont& font, int dpi);

/// Registers a window class of the program, once: the arrow cursor, the
/// background brush given, no icon.
void RegisterWindowClass(const wchar_t* className, WNDPROC procedure, HBRUSH background);

class Form {
 public:
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  HWND Handle() const { return handle_; }
  /// The pixels per inch the layout is scaled to.
  int Dpi() const { return dpi_; }

 protected:
  /// A form whose controls use these fonts, numbered in this order.
  explicit Form(std::vector<LayoutFont> fonts) : fonts_(std::move(fonts)) {}

  /// Registers the window class of a form (once per class).
  static void RegisterFormClass(const wchar_t* className, HBRUSH background);
  /// Creates the window, hidden, with the outer rectangle given, and makes the
  /// layout's fonts for the pixels per inch of its screen.
  void CreateHandle(const wchar_t* className, const wchar_t* caption, DWORD style, DWORD exStyle,
                    const Rect& outer, HWND owner);
  /// Destroys the window and its controls; a form's destructor calls it before
  /// its own members go.
  void DestroyHandle();
  /// Creates a control of the system's class, visible, at its layout place
  /// scaled to the window's pixels per inch, in the layout font numbered `font`.
  HWND CreateControl(const wchar_t* className, const wchar_t* text, DWORD style, DWORD exStyle,
                     const Rect& layout, int id, int font);
  /// Places a child window made elsewhere by the layout too.
  void AddToLayout(HWND child, const Rect& layout);
  /// Scales every control's place and the fonts to `dpi`; the window's own size
  /// is the form's to set.
  void ScaleLayout(int dpi);
  HFONT Font(int font) const { return fontHandles_[static_cast<std::size_t>(font)]; }
  /// Lets ControlProc see the control's messages before the control does.
  void Subclass(HWND control);

  /// Every message of the window; the default processing for the rest.
  virtual LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam);
  /// Every message of a subclassed control; pass it on with DefaultControlProc.
  virtual LRESULT ControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT DefaultControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) const;

  /// Moves the focus to a control of this window, and remembers it for the
  /// window's next activation.
  void FocusControl(HWND control);
  /// Gives the focus back at an activation: to the control that had it, or to
  /// `first`; true in the latter case.
  bool RestoreFocus(HWND first);
  /// Remembers the focused control at a deactivation.
  void RememberFocus();

 private:
  struct Placed {
    HWND control;
    Rect layout;
    int font;  // -1: none of the layout's
  };
  struct Subclassed {
    HWND control;
    WNDPROC original;  // the control's own window procedure
  };

  static LRESULT CALLBACK StaticWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK StaticControlProc(HWND control, UINT message, WPARAM wParam,
                                            LPARAM lParam);
  WNDPROC OriginalProc(HWND control) const;
  void MakeFonts(int dpi);
  void DeleteFonts(std::vector<HFONT>& fonts);

  HWND handle_ = nullptr;
  HWND focused_ = nullptr;  // the control that had the focus when the window lost it
  int dpi_ = 96;
  std::vector<LayoutFont> fonts_;
  std::vector<HFONT> fontHandles_;
  std::vector<Placed> placed_;
  std::vector<Subclassed> subclassed_;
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
