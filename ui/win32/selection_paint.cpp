/*
 * Tells whether an edit is drawing a selection, and paints such an edit through a 32-bit bitmap in
 * memory. The edit prints itself there, each pixel is passed through the colour key's replacement,
 * and the result is copied to the window in one go.
 */
#include "ui/win32/selection_paint.h"

#include <cstddef>  // size_t
#include <cstdint>

#include "ui/common/colour_key.h"

namespace tovrel {

bool ShowsSelection(HWND edit) {
  if (GetFocus() != edit) return false;
  DWORD start = 0;
  DWORD end = 0;
  // The positions come through the pointers because the message's return value has only 16 bits
  // for each.
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return start != end;
}

void PaintAwayFromColourKey(HWND edit) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(edit, &paint);
  RECT client;
  GetClientRect(edit, &client);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = client.right;
  info.bmiHeader.biHeight = -client.bottom;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  // EndPaint is needed on this way out too: without it the painting that BeginPaint started is
  // never finished.
  if (bitmap == nullptr || client.right <= 0 || client.bottom <= 0) {
    if (bitmap != nullptr) DeleteObject(bitmap);
    EndPaint(edit, &paint);
    return;
  }
  HDC memory = CreateCompatibleDC(dc);
  const HGDIOBJ old = SelectObject(memory, bitmap);
  // The background first, from the window as the edit asks for it, in case
  // the edit's printing leaves it to the erasing.
  const UINT colours =
      (GetWindowLongW(edit, GWL_STYLE) & ES_READONLY) != 0 ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
  const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(
      GetParent(edit), colours, reinterpret_cast<WPARAM>(memory), reinterpret_cast<LPARAM>(edit)));
  if (brush != nullptr) FillRect(memory, &client, brush);
  SendMessageW(edit, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
  // GDI may still hold drawing calls in its batch; they must reach the bitmap before its memory is
  // read directly.
  GdiFlush();
  auto* pixel = static_cast<std::uint32_t*>(bits);
  // Rows of 32-bit pixels need no padding, so the whole bitmap is one unbroken run.
  const auto* const end = pixel + static_cast<std::size_t>(client.right) * client.bottom;
  for (; pixel != end; ++pixel) *pixel = AwayFromColourKey(*pixel);
  // BeginPaint has hidden the caret, which is drawn over these pixels.
  BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(bitmap);
  EndPaint(edit, &paint);
}

}  // namespace tovrel
