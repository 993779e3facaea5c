#pragma once
// An edit of the see-through main window draws its selected text in the
// system's highlight colours, which the program does not choose and which are
// pure white in most schemes (the highlight text): the selected letters would
// be holes. Such an edit is painted through a bitmap in which every pixel of
// the colour key becomes the nearest drawn colour.

#include <windows.h>

namespace tovrel {

/// Whether an edit draws a selection: it has the focus and some text selected.
bool ShowsSelection(HWND edit);

/// Paints the edit for WM_PAINT as it would paint itself, never in the colour key.
void PaintAwayFromColourKey(HWND edit);

}  // namespace tovrel
