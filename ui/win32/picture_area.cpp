#include "ui/win32/picture_area.h"

#include <utility>

#include "core/errors.h"
#include "core/win32_text.h"
#include "ui/common/accessible_names.h"
#include "ui/common/layout_scale.h"
#include "ui/win32/form.h"

namespace tovrel {
namespace {

constexpr wchar_t kWindowClass[] = L"TImage";

}  // namespace

void PictureArea::Create(HWND parent) {
  RegisterWindowClass(kWindowClass, WindowProc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  // Its text is its name for a screen reader; nothing shows it.
  handle_ =
      CreateWindowExW(0, kWindowClass, WideFromUtf8(kPictureName).c_str(), WS_CHILD | WS_VISIBLE, 0,
                      0, 0, 0, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (handle_ == nullptr) throw Exception("Error creating window");
  SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

void PictureArea::SetDpi(int dpi) {
  if (dpi == dpi_) return;
  dpi_ = dpi;
  InvalidateRect(handle_, nullptr, FALSE);
}

void PictureArea::SetPicture(Picture picture) {
  picture_ = std::move(picture);
  // Painted in one go, without erasing first: an erased moment would be
  // see-through white on the screen. A shown area is drawn at once: a paint
  // message ten times a second costs, under Wine, a round of server requests
  // of its own (the update region, the caret hidden and shown).
  if (!IsWindowVisible(handle_)) {
    InvalidateRect(handle_, nullptr, FALSE);
    return;
  }
  HDC dc = GetDC(handle_);
  if (dc == nullptr) {
    InvalidateRect(handle_, nullptr, FALSE);
    return;
  }
  Paint(dc);
  ReleaseDC(handle_, dc);
}

void PictureArea::Paint(HDC dc) const {
  if (!picture_.Empty()) {
    HDC source = CreateCompatibleDC(dc);
    const HGDIOBJ old = SelectObject(source, picture_.Bitmap());
    const int width = ScaleToDpi(picture_.Width(), dpi_);
    const int height = ScaleToDpi(picture_.Height(), dpi_);
    if (width == picture_.Width() && height == picture_.Height()) {
      BitBlt(dc, 0, 0, width, height, source, 0, 0, SRCCOPY);
    } else {
      // Whole pixels repeated or left out, never blended.
      const int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
      StretchBlt(dc, 0, 0, width, height, source, 0, 0, picture_.Width(), picture_.Height(),
                 SRCCOPY);
      SetStretchBltMode(dc, oldMode);
    }
    SelectObject(source, old);
    DeleteDC(source);
    ExcludeClipRect(dc, 0, 0, width, height);
  }
  RECT area;
  GetClientRect(handle_, &area);
  FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

LRESULT CALLBACK PictureArea::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto* area = reinterpret_cast<const PictureArea*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      if (area != nullptr) area->Paint(dc);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // the painting covers the whole area
    case WM_NCDESTROY:
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace tovrel
