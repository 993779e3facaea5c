#pragma once
// A window system that scales the program (a display scale of 150 % or 200 %)
// counts in pixels of its own, device pixels: `ratio` of them to a layout pixel
// (1.5, 2). Every region sent to it is in those, and where the layout and the
// device pixels do not line up (a ratio of 1.5) it is taken from what is drawn.
//
// A layout edge at x lies at device edge x * ratio rounded to the nearest, halves
// up, so that rectangles side by side stay side by side, with no gap and no
// overlap between them:
//   ratio 1:   edges 0 1 2 3 -> 0 1 2 3
//   ratio 1.5: edges 0 1 2 3 -> 0 2 3 5 (1.5 -> 2, 4.5 -> 5); 5 -> 8; 173 -> 260
//   ratio 2:   edges 0 1 2 3 -> 0 2 4 6
// The picture is scaled by nearest neighbour on those edges: source pixel x
// fills the device pixels from DeviceEdge(x) up to DeviceEdge(x + 1), each of
// its own colour, so that no colour is blended and its white stays pure white:
//   ratio 1.5, 4 source pixels -> 6 device pixels showing 0 0 1 2 2 3
//   ratio 2,   3 source pixels -> 6 device pixels showing 0 0 1 1 2 2

#include <vector>

#include "ui/common/corner_placement.h"

namespace tovrel {

/// The device edge of layout edge `layout`: layout * ratio, halves rounded up.
int DeviceEdge(int layout, double ratio);

/// A layout rectangle in device pixels, its four edges each by DeviceEdge.
Rect ToDevicePixels(const Rect& layout, double ratio);

/// The smallest device rectangle that holds every device pixel a layout
/// rectangle touches, even in part (what a repaint of it may draw).
Rect DeviceRectCovering(const Rect& layout, double ratio);

/// The smallest layout rectangle that holds every part of a device rectangle:
/// a compositor that takes regions in layout pixels (a Wayland surface's input
/// region) gets the pointer wherever any pixel is drawn.
Rect LayoutRectCovering(const Rect& device, double ratio);

/// For each device pixel of a picture `sourceLength` pixels long (wide or
/// high), the source pixel that it shows: DeviceEdge(sourceLength) entries.
std::vector<int> NearestSourcePixels(int sourceLength, double ratio);

}  // namespace tovrel
