#include "ui/win32/classic_button.h"

#include "ui/common/colour_key.h"
#include "ui/win32/window_text.h"

namespace tovrel {
namespace {

// One line of a 3-D edge on each side, then the rectangle within it.
void Edge(HDC dc, RECT& area, COLORREF topLeft, COLORREF bottomRight) {
  FillColour(dc, {area.left, area.top, area.right - 1, area.top + 1}, topLeft);
  FillColour(dc, {area.left, area.top, area.left + 1, area.bottom - 1}, topLeft);
  FillColour(dc, {area.left, area.bottom - 1, area.right, area.bottom}, bottomRight);
  FillColour(dc, {area.right - 1, area.top, area.right, area.bottom}, bottomRight);
  InflateRect(&area, -1, -1);
}

// The dotted focus rectangle, every other pixel in the caption's colour. (The
// system's own inverts the pixels below, which gives white on a black face.)
void DottedFrame(HDC dc, const RECT& area, COLORREF colour) {
  for (int x = area.left; x < area.right; x += 2) {
    SetPixelV(dc, x, area.top, colour);
    SetPixelV(dc, x, area.bottom - 1, colour);
  }
  for (int y = area.top; y < area.bottom; y += 2) {
    SetPixelV(dc, area.left, y, colour);
    SetPixelV(dc, area.right - 1, y, colour);
  }
}

}  // namespace

COLORREF DrawnSysColor(int index) {
  return AwayFromColourKey(GetSysColor(index));
}

void FillColour(HDC dc, const RECT& area, COLORREF colour) {
  SetDCBrushColor(dc, colour);
  FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void DrawClassicButton(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  RECT face = item.rcItem;
  const bool pushed = (item.itemState & ODS_SELECTED) != 0;
  const bool focused = (item.itemState & ODS_FOCUS) != 0;
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  // The focused button has the dark outline that Enter's button has.
  if (focused) Edge(dc, face, DrawnSysColor(COLOR_WINDOWFRAME), DrawnSysColor(COLOR_WINDOWFRAME));
  // Raised, or sunken while pressed: the classic push button's two edges.
  if (pushed) {
    Edge(dc, face, DrawnSysColor(COLOR_3DDKSHADOW), DrawnSysColor(COLOR_3DHIGHLIGHT));
    Edge(dc, face, DrawnSysColor(COLOR_3DSHADOW), DrawnSysColor(COLOR_3DLIGHT));
  } else {
    Edge(dc, face, DrawnSysColor(COLOR_3DHIGHLIGHT), DrawnSysColor(COLOR_3DDKSHADOW));
    Edge(dc, face, DrawnSysColor(COLOR_3DLIGHT), DrawnSysColor(COLOR_3DSHADOW));
  }
  FillColour(dc, face, DrawnSysColor(COLOR_BTNFACE));

  const std::wstring caption = WindowText(item.hwndItem);
  const auto font = reinterpret_cast<HFONT>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0));
  const HGDIOBJ oldFont = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  RECT text = face;
  if (pushed) OffsetRect(&text, 1, 1);
  const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
  if (disabled) {
    // Etched, as the system greys a disabled caption.
    RECT light = text;
    OffsetRect(&light, 1, 1);
    SetTextColor(dc, DrawnSysColor(COLOR_BTNHIGHLIGHT));
    DrawTextW(dc, caption.c_str(), -1, &light, format);
    SetTextColor(dc, DrawnSysColor(COLOR_BTNSHADOW));
  } else {
    SetTextColor(dc, DrawnSysColor(COLOR_BTNTEXT));
  }
  DrawTextW(dc, caption.c_str(), -1, &text, format);
  SelectObject(dc, oldFont);

  if (focused && (item.itemState & ODS_NOFOCUSRECT) == 0) {
    RECT mark = face;
    InflateRect(&mark, -1, -1);
    DottedFrame(dc, mark, DrawnSysColor(COLOR_BTNTEXT));
  }
}

}  // namespace tovrel
