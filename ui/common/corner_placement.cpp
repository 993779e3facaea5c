/*
 * Places a window in the bottom-right corner by its outer size, and after a screen change moves it
 * there again unless all four edges still fit the available area.
 */
#include "ui/common/corner_placement.h"

#include <algorithm>

namespace tovrel {

Point CornerPosition(const Rect& screen, const Rect& available, int width, int height, int rightGap,
                     int bottomGap) {
  const int x = screen.left + screen.width - width - rightGap;
  const int y = screen.top + screen.height - height - bottomGap;
  // With a 48-pixel panel on 768 rows, min(476, 720 - 262) gives 458; x is not limited by the
  // available area.
  return {x, std::min(y, available.Bottom() - height)};
}

Point PositionAfterScreenChange(const Rect& window, const Rect& screen, const Rect& available,
                                int rightGap, int bottomGap) {
  const bool whollyInside = window.left >= available.left && window.top >= available.top &&
                            window.Right() <= available.Right() &&
                            window.Bottom() <= available.Bottom();
  if (whollyInside) return {window.left, window.top};
  return CornerPosition(screen, available, window.width, window.height, rightGap, bottomGap);
}

}  // namespace tovrel
