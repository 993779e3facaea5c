#include "ui/win32/picture_area.h"

#include <utility>

#include "core/errors.h"

namespace tovrel {
namespace {

constexpr wchar_t kWindowClass[] = L"TImage";

}  // namespace

void PictureArea::Create(HWND parent, int left, int top, int width, int height) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  if (!GetClassInfoExW(instance, kWindowClass, &windowClass)) {
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = kWindowClass;
    RegisterClassExW(&windowClass);
  }
  handle_ = CreateWindowExW(0, kWindowClass, L"", WS_CHILD | WS_VISIBLE, left, top, width, height,
                            parent, nullptr, instance, nullptr);
  if (handle_ == nullptr) throw Exception("Error creating window");
  SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

void PictureArea::SetPicture(Picture picture) {
  picture_ = std::move(picture);
  // Painted in one go, without erasing first: an erased moment would be
  // see-through white on the screen.
  InvalidateRect(handle_, nullptr, FALSE);
}

void PictureArea::Paint(HDC dc) const {
  if (!picture_.Empty()) {
    HDC source = CreateCompatibleDC(dc);
    const HGDIOBJ old = SelectObject(source, picture_.Bitmap());
    BitBlt(dc, 0, 0, picture_.Width(), picture_.Height(), source, 0, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
    ExcludeClipRect(dc, 0, 0, picture_.Width(), picture_.Height());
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
