#pragma once
// The main window's buttons, drawn by the window itself in the classic look:
// the system's button face and 3-D edges, whatever visual style is in force.
// A style may paint a button's face pure white (Wine's default theme does, for
// every program), and the main window lets pure white through, so the buttons
// would have no face and a click on one would reach the desktop below. For the
// same reason every system colour the button is drawn in that is pure white
// (the highlight edge of the classic scheme, a face or caption of a
// high-contrast one) is drawn one step off white.

#include <windows.h>

namespace tovrel {

/// The style of such a button: it sends WM_DRAWITEM to its window.
inline constexpr DWORD kClassicButtonStyle = BS_OWNERDRAW;

/// Draws one button for WM_DRAWITEM: face, edges, caption, and the focus marks.
void DrawClassicButton(const DRAWITEMSTRUCT& item);

/// A system colour (COLOR_...) as the main window draws it: never its see-through white.
COLORREF DrawnSysColor(int index);

/// Fills a rectangle with a colour.
void FillColour(HDC dc, const RECT& area, COLORREF colour);

}  // namespace tovrel
