#pragma once
// The primary screen and the windows' pixels per inch: where the two windows
// go, and how large their layout comes out. The program is aware of each
// screen's pixels per inch (its manifest says so): everything here is in the
// screen's own pixels.

#include <windows.h>

#include "ui/common/corner_placement.h"

namespace tovrel {

/// The primary screen and its work area, the part no taskbar covers.
struct ScreenAreas {
  Rect screen;
  Rect workArea;
};
ScreenAreas PrimaryScreenAreas();

/// The pixels per inch of the screen the window is on (96 at 100 %).
int WindowDpi(HWND window);

/// The outer size of a window of this style with the client size given, at `dpi`.
SIZE OuterSize(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, int dpi);

/// Moves a window, by its outer edges, to the bottom-right corner of the
/// primary screen; the gaps are in pixels at 96 dpi, scaled to the window's.
void PlaceAtCorner(HWND window, int rightGap, int bottomGap);

/// After a change of the primary screen: puts the window back at the corner if
/// it no longer lies wholly inside the work area.
void KeepInWorkArea(HWND window, int rightGap, int bottomGap);

}  // namespace tovrel
