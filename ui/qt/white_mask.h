#pragma once
// The see-through white of the main window: the window is drawn only where its
// rendered pixels are not pure white (red, green and blue all 255), so the
// desktop shows through the white ones and mouse clicks there reach the window
// below. Works without a compositor, through the window's shape.

#include <QRegion>

class QImage;

namespace tovrel {

/// The region of the pixels of `image` that are not pure white (alpha is ignored).
///   a 3 x 1 image white, grey, white -> the single rectangle (1, 0, 1 x 1)
QRegion NonWhiteRegion(const QImage& image);

}  // namespace tovrel
