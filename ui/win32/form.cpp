/*
 * Gives the program's windows a common base that ties a window handle to a C++ object and scales
 * its layout. CreateHandle passes the object to the static window procedure, which forwards
 * messages to the virtual WndProc; subclassed controls reach ControlProc in a similar way. Each
 * placed control keeps its unscaled rectangle and font index, from which ScaleLayout works out
 * pixels for a new dpi. CreateHandle has to come before the controls, since it sets the dpi and
 * makes the fonts they use.
 */
#include "ui/win32/form.h"

#include "core/errors.h"
#include "ui/common/layout_scale.h"
#include "ui/win32/screen.h"

namespace tovrel {

const wchar_t* LayoutFace() {
  // "Microsoft Sans Serif", the TrueType twin of the raster "MS Sans Serif"
  // with its widths at 8 points: it holds every Slovak letter whatever the
  // system's code page (the raster face of a Western system has no "ť", "č",
  // "ľ" or "ň") and it scales with the pixels per inch. Windows has it since
  // 2000; where it is missing (Wine), the raster face, which the layout's
  // widths were taken from.
  static const wchar_t* const face = [] {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(wanted.lfFaceName, L"Microsoft Sans Serif", LF_FACESIZE);
    bool found = false;
    HDC dc = GetDC(nullptr);
    EnumFontFamiliesExW(
        dc, &wanted,
        [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) -> int {
          *reinterpret_cast<bool*>(found) = true;
          // One match is enough, so zero stops the enumeration. The outer lambda initialises a
          // static, so the search runs once and later calls reuse its answer.
          return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, dc);
    return found ? L"Microsoft Sans Serif" : L"MS Sans Serif";
  }();
  return face;
}

HFONT CreateLayoutFont(const LayoutFont& font, int dpi) {
  // A negative height asks for the height of the characters; a positive one would mean the whole
  // cell, with its internal leading, and give smaller letters.
  return CreateFontW(-FontPixelHeight(font.points, dpi), 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL,
                     FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                     DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, LayoutFace());
}

void RegisterWindowClass(const wchar_t* className, WNDPROC procedure, HBRUSH background) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  // A class already registered is left alone: a second call with the same name changes neither its
  // procedure nor its background.
  if (GetClassInfoExW(instance, className, &windowClass)) return;
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = background;
  windowClass.lpszClassName = className;
  RegisterClassExW(&windowClass);
}

Form::~Form() {
  // The window goes first, because its controls use the fonts until they are destroyed.
  DestroyHandle();
  DeleteFonts(fontHandles_);
}

void Form::DestroyHandle() {
  if (handle_ == nullptr) return;
  // Cutting the link first sends the window's last messages to DefWindowProcW. When the destructor
  // runs, the derived part of the object is already gone and must not be called.
  SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
  DestroyWindow(handle_);
  handle_ = nullptr;
  placed_.clear();
}

void Form::RegisterFormClass(const wchar_t* className, HBRUSH background) {
  RegisterWindowClass(className, StaticWndProc, background);
}

void Form::CreateHandle(const wchar_t* className, const wchar_t* caption, DWORD style,
                        DWORD exStyle, const Rect& outer, HWND owner) {
  // The last argument returns in WM_NCCREATE as lpCreateParams. WndProc already receives messages
  // during this call, before the dpi and the fonts below are set.
  handle_ = CreateWindowExW(exStyle, className, caption, style, outer.left, outer.top, outer.width,
                            outer.height, owner, nullptr, GetModuleHandleW(nullptr), this);
  if (handle_ == nullptr) throw Exception("Error creating window");
  dpi_ = WindowDpi(handle_);
  MakeFonts(dpi_);
}

HWND Form::CreateControl(const wchar_t* className, const wchar_t* text, DWORD style, DWORD exStyle,
                         const Rect& layout, int id, int font) {
  const Rect place = ScaleToDpi(layout, dpi_);
  HWND control = CreateWindowExW(exStyle, className, text, WS_CHILD | WS_VISIBLE | style,
                                 place.left, place.top, place.width, place.height, handle_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 GetModuleHandleW(nullptr), nullptr);
  if (control == nullptr) throw Exception("Error creating window");
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(Font(font)), FALSE);
  // The unscaled rectangle is stored, so repeated dpi changes each start from it and rounding
  // errors do not add up.
  placed_.push_back({control, layout, font});
  return control;
}

void Form::AddToLayout(HWND child, const Rect& layout) {
  const Rect place = ScaleToDpi(layout, dpi_);
  MoveWindow(child, place.left, place.top, place.width, place.height, FALSE);
  // Font index -1 marks a child whose font ScaleLayout leaves alone.
  placed_.push_back({child, layout, -1});
}

void Form::ScaleLayout(int dpi) {
  std::vector<HFONT> old;
  // The old fonts are set aside, not deleted, because the controls still draw with them. MakeFonts
  // then finds an empty list, and the old handles are freed only after the loop has handed out the
  // new ones.
  old.swap(fontHandles_);
  dpi_ = dpi;
  MakeFonts(dpi);
  for (const Placed& p : placed_) {
    const Rect place = ScaleToDpi(p.layout, dpi);
    MoveWindow(p.control, place.left, place.top, place.width, place.height, TRUE);
    if (p.font >= 0)
      SendMessageW(p.control, WM_SETFONT, reinterpret_cast<WPARAM>(Font(p.font)), TRUE);
  }
  DeleteFonts(old);
}

void Form::MakeFonts(int dpi) {
  DeleteFonts(fontHandles_);
  for (const LayoutFont& font : fonts_) fontHandles_.push_back(CreateLayoutFont(font, dpi));
}

void Form::DeleteFonts(std::vector<HFONT>& fonts) {
  for (HFONT font : fonts) DeleteObject(font);
  fonts.clear();
}

void Form::Subclass(HWND control) {
  // The window procedure replaced, the form kept in the control's user data:
  // both are read within the process. (The common controls' subclassing keeps
  // its record in a window property, which Wine reads through its server at
  // every message.)
  SetWindowLongPtrW(control, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  const auto original = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(StaticControlProc)));
  subclassed_.push_back({control, original});
}

WNDPROC Form::OriginalProc(HWND control) const {
  for (const Subclassed& s : subclassed_) {
    if (s.control == control) return s.original;
  }
  // A control without a record still gets default handling.
  return DefWindowProcW;
}

LRESULT Form::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(handle_, message, wParam, lParam);
}

LRESULT Form::ControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefaultControlProc(control, message, wParam, lParam);
}

LRESULT Form::DefaultControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) const {
  // CallWindowProcW is needed because the stored value may be a special handle instead of a plain
  // function address, as when the procedure converts between ANSI and Unicode.
  return CallWindowProcW(OriginalProc(control), control, message, wParam, lParam);
}

void Form::FocusControl(HWND control) {
  focused_ = control;
  SetFocus(control);
}

// Returns true when the focus went to `first`, which happens if no control was remembered or the
// remembered one is disabled.
bool Form::RestoreFocus(HWND first) {
  const bool toFirst = focused_ == nullptr || !IsWindowEnabled(focused_);
  SetFocus(toFirst ? first : focused_);
  return toFirst;
}

void Form::RememberFocus() {
  const HWND focus = GetFocus();
  // Focus outside this window is ignored, so the last control remembered here stays.
  if (focus != nullptr && IsChild(handle_, focus)) focused_ = focus;
}

LRESULT CALLBACK Form::StaticWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* form = static_cast<Form*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    // Set here because WndProc uses handle_ while CreateWindowExW has not yet returned. Messages
    // that come before WM_NCCREATE find no object and take the default path below.
    form->handle_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  auto* form = reinterpret_cast<Form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (form == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  return form->WndProc(message, wParam, lParam);
}

LRESULT CALLBACK Form::StaticControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* form = reinterpret_cast<Form*>(GetWindowLongPtrW(control, GWLP_USERDATA));
  if (form == nullptr) return DefWindowProcW(control, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    // The control's own procedure back, for its last message.
    const WNDPROC original = form->OriginalProc(control);
    SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    SetWindowLongPtrW(control, GWLP_USERDATA, 0);
    // The original procedure was looked up before its record is erased. A record left behind could
    // be matched by a later control that is given the same handle value.
    std::erase_if(form->subclassed_, [&](const Subclassed& s) { return s.control == control; });
    return CallWindowProcW(original, control, message, wParam, lParam);
  }
  return form->ControlProc(control, message, wParam, lParam);
}

void FormTimer::SetEnabled(HWND window, bool enabled) {
  // Enabling a running timer does nothing; calling SetTimer again would restart its interval.
  if (enabled == enabled_) return;
  if (enabled) {
    if (SetTimer(window, id_, interval_, nullptr) == 0) {
      throw Exception("Not enough timers available");
    }
  } else {
    KillTimer(window, id_);
  }
  // Reached only on success: if SetTimer fails, the exception leaves the timer marked as disabled
  // and a later call can try again.
  enabled_ = enabled;
}

}  // namespace tovrel
