/*
 * Measures the primary screen and a window's pixels per inch, and moves windows to the screen's
 * corner. Both placing functions gather the window's outer rectangle, the screen areas and the
 * scaled gaps, and leave the position itself to the shared corner arithmetic. The newer per-window
 * calls are tried first, with older ones to fall back on.
 */
#include "ui/win32/screen.h"

#include "ui/common/layout_scale.h"

namespace tovrel {
namespace {

// A RECT's right and bottom lie just outside it, so plain differences give the size: 10, 20, 110,
// 70 becomes left 10, top 20, width 100, height 50.
Rect FromRect(const RECT& r) {
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// Windows 10 1607 and later; looked up so that the program starts on older ones.
template <typename Function>
Function User32Function(const char* name) {
  const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  return user32 == nullptr ? nullptr
                           : reinterpret_cast<Function>(
                                 reinterpret_cast<void (*)()>(GetProcAddress(user32, name)));
}

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

void Place(HWND window, const Point& position) {
  SetWindowPos(window, nullptr, position.x, position.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

ScreenAreas PrimaryScreenAreas() {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  // The primary screen's top-left corner is the origin of the desktop's coordinates, so this point
  // finds it.
  const HMONITOR primary = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
  if (primary == nullptr || !GetMonitorInfoW(primary, &info)) {
    RECT workArea{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
    return {{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)},
            FromRect(workArea)};
  }
  return {FromRect(info.rcMonitor), FromRect(info.rcWork)};
}

int WindowDpi(HWND window) {
  static const auto getDpiForWindow = User32Function<GetDpiForWindowFunction>("GetDpiForWindow");
  if (getDpiForWindow != nullptr) {
    // Zero is the call's failure, as for an invalid handle; the device context is asked instead.
    if (const UINT dpi = getDpiForWindow(window); dpi != 0) return static_cast<int>(dpi);
  }
  HDC dc = GetDC(window);
  const int dpi = dc != nullptr ? GetDeviceCaps(dc, LOGPIXELSY) : 0;
  if (dc != nullptr) ReleaseDC(window, dc);
  return dpi > 0 ? dpi : kLayoutDpi;
}

SIZE OuterSize(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, int dpi) {
  static const auto adjustForDpi =
      User32Function<AdjustWindowRectExForDpiFunction>("AdjustWindowRectExForDpi");
  // The frame grows this rectangle outwards, so left and top go negative: a client of 200 by 100
  // that comes back as -8, -31, 208, 108 is 216 by 139 outside.
  RECT outer{0, 0, clientWidth, clientHeight};
  if (adjustForDpi == nullptr || !adjustForDpi(&outer, style, FALSE, exStyle, dpi)) {
    AdjustWindowRectEx(&outer, style, FALSE, exStyle);
  }
  return {outer.right - outer.left, outer.bottom - outer.top};
}

void PlaceAtCorner(HWND window, int rightGap, int bottomGap) {
  RECT outer;
  GetWindowRect(window, &outer);
  const ScreenAreas areas = PrimaryScreenAreas();
  const int dpi = WindowDpi(window);
  Place(window, CornerPosition(areas.screen, areas.workArea, outer.right - outer.left,
                               outer.bottom - outer.top, ScaleToDpi(rightGap, dpi),
                               ScaleToDpi(bottomGap, dpi)));
}

void KeepInWorkArea(HWND window, int rightGap, int bottomGap) {
  RECT outer;
  GetWindowRect(window, &outer);
  const ScreenAreas areas = PrimaryScreenAreas();
  const int dpi = WindowDpi(window);
  const Rect placed = FromRect(outer);
  const Point position = PositionAfterScreenChange(
      placed, areas.screen, areas.workArea, ScaleToDpi(rightGap, dpi), ScaleToDpi(bottomGap, dpi));
  if (position.x != placed.left || position.y != placed.top) Place(window, position);
}

}  // namespace tovrel
