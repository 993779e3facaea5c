#pragma once
// The window in device pixels, the pixels of a window system that scales it
// (ui/common/device_pixels.h gives the rules): Qt's rectangles and regions in
// them and back, and the picture scaled by nearest neighbour.

#include <QImage>
#include <QRect>
#include <QRegion>

namespace tovrel {

/// A layout rectangle in device pixels, its edges rounded as the common rules say.
QRect ToDevicePixels(const QRect& layout, qreal ratio);

/// The device pixels that a repaint of `layout` may draw: its bounding
/// rectangle, edges rounded outwards.
QRegion DeviceRegionCovering(const QRegion& layout, qreal ratio);

/// The layout pixels that hold every part of a device region, rectangle by rectangle.
QRegion LayoutRegionCovering(const QRegion& device, qreal ratio);

/// `picture` scaled to `ratio` device pixels a pixel by nearest neighbour: each
/// pixel becomes whole device pixels of its own colour (a block of 2 x 2 at a
/// ratio of 2), so that white stays pure white. The result's device pixel ratio is 1.
QImage ScaledByNearestNeighbour(const QImage& picture, qreal ratio);

}  // namespace tovrel
