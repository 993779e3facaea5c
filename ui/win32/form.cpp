#include "ui/win32/form.h"

#include <commctrl.h>  // SetWindowSubclass

#include "core/errors.h"

namespace tovrel {
namespace {

constexpr UINT_PTR kSubclassId = 1;

}  // namespace

HFONT CreateLayoutFont(int height, bool bold) {
  return CreateFontW(-height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                     DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");
}

Form::~Form() {
  DestroyHandle();
}

void Form::DestroyHandle() {
  if (handle_ == nullptr) return;
  SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
  DestroyWindow(handle_);
  handle_ = nullptr;
}

void Form::RegisterFormClass(const wchar_t* className, HBRUSH background) {
  WNDCLASSEXW windowClass{};
  if (GetClassInfoExW(GetModuleHandleW(nullptr), className, &windowClass)) return;
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = StaticWndProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = background;
  windowClass.lpszClassName = className;
  RegisterClassExW(&windowClass);
}

void Form::CreateHandle(const wchar_t* className, const wchar_t* caption, DWORD style,
                        DWORD exStyle, const ControlRect& outer, HWND owner) {
  handle_ = CreateWindowExW(exStyle, className, caption, style, outer.left, outer.top, outer.width,
                            outer.height, owner, nullptr, GetModuleHandleW(nullptr), this);
  if (handle_ == nullptr) throw Exception("Error creating window");
}

HWND Form::CreateControl(const wchar_t* className, const wchar_t* text, DWORD style, DWORD exStyle,
                         const ControlRect& place, int id, HFONT font) {
  HWND control = CreateWindowExW(exStyle, className, text, WS_CHILD | WS_VISIBLE | style,
                                 place.left, place.top, place.width, place.height, handle_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 GetModuleHandleW(nullptr), nullptr);
  if (control == nullptr) throw Exception("Error creating window");
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return control;
}

void Form::Subclass(HWND control) {
  SetWindowSubclass(control, StaticControlProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

LRESULT Form::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(handle_, message, wParam, lParam);
}

LRESULT Form::ControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefaultControlProc(control, message, wParam, lParam);
}

LRESULT Form::DefaultControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefSubclassProc(control, message, wParam, lParam);
}

void Form::FocusControl(HWND control) {
  focused_ = control;
  SetFocus(control);
}

bool Form::RestoreFocus(HWND first) {
  const bool toFirst = focused_ == nullptr || !IsWindowEnabled(focused_);
  SetFocus(toFirst ? first : focused_);
  return toFirst;
}

void Form::RememberFocus() {
  const HWND focus = GetFocus();
  if (focus != nullptr && IsChild(handle_, focus)) focused_ = focus;
}

LRESULT CALLBACK Form::StaticWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* form = static_cast<Form*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    form->handle_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  auto* form = reinterpret_cast<Form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (form == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  return form->WndProc(message, wParam, lParam);
}

LRESULT CALLBACK Form::StaticControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR /*id*/, DWORD_PTR form) {
  if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(control, StaticControlProc, kSubclassId);
    return DefSubclassProc(control, message, wParam, lParam);
  }
  return reinterpret_cast<Form*>(form)->ControlProc(control, message, wParam, lParam);
}

void FormTimer::SetEnabled(HWND window, bool enabled) {
  if (enabled == enabled_) return;
  if (enabled) {
    if (SetTimer(window, id_, interval_, nullptr) == 0) {
      throw Exception("Not enough timers available");
    }
  } else {
    KillTimer(window, id_);
  }
  enabled_ = enabled;
}

}  // namespace tovrel
